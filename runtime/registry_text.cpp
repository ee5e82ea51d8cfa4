/*
 * Reads and writes registry values whose names and string data arrive and leave as UTF-8. Each
 * call goes first to the wide RegQueryValueEx or RegSetValueEx entry of the caller's stub table,
 * with UTF-16 text. It falls back to the ANSI function when that entry is absent or reports not
 * implemented. query_wide_first carries one query down either road; reading asks the value type
 * first and then takes the string, direct or refused path. Writing converts string data to UTF-16
 * once and, only on fallback, from that UTF-16 to the system code page.
 */
#include "runtime/registry_text.h"

#include "runtime/ansi_conversion.h"
#include "runtime/counted_ansi_conversion.h"
#include "runtime/fixed_text_copy.h"
#include "runtime/result_checks.h"
#include "runtime/scratch_heap.h"
#include "runtime/setup_calls.h"
#include "runtime/setup_result_checks.h"
#include "runtime/utf8_codec.h"

namespace {

// String values are read through an intermediate buffer of this many bytes.
constexpr DWORD kStringBufferSize = 1024;

// These are the three string types, the only ones whose data is converted when a value is set.
bool is_string_type(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// One RegQueryValueEx, wide entry first; the wide and the ANSI call may read
// into different buffers. *wide tells which call was made.
FailureCode query_wide_first(const RegistryTextCall& call, FixedTextCopy* name, HKEY key, DWORD* reserved,
                             DWORD* type, void* wide_data, DWORD* wide_size, void* ansi_data, DWORD* ansi_size,
                             bool* wide) {
  // The words follow RegQueryValueEx's argument order; the wide road gets the UTF-16 name and the
  // wide buffer with its size.
  CallWord words[] = {as_word(key),  as_word(name->wide),  as_word(reserved),
                      as_word(type), as_word(wide_data),   as_word(wide_size)};
  CallWord status = 0;
  *wide = try_wide_entry(*call.stubs, words, &status);
  // There is no wide stub for six words, or it reported not implemented; the ANSI copy of the name
  // is made only now, when it is needed.
  if (!*wide) {
    const FailureCode code = narrow_text_copy(name);
    if (is_failure(code)) return code;
    CallWord ansi_words[] = {as_word(key),  as_word(name->ansi), as_word(reserved),
                             as_word(type), as_word(ansi_data),  as_word(ansi_size)};
    status = invoke_stdcall(call.ansi_function, ansi_words);
  }
  // Both roads end in the same status check, so a nonzero status fails with call.tag either way.
  return check_registry_status(status, call.tag);
}

// Reads a string value and writes it as UTF-8 into the caller's buffer.
FailureCode query_string_value(const RegistryTextCall& call, FixedTextCopy* name, HKEY key, DWORD* reserved,
                               BYTE* data, DWORD* size) {
  // Room for the text and a terminator on either road: up to 1024 ANSI
  // characters become as many UTF-16 units.
  wchar_t wide[kStringBufferSize + 1];
  char ansi[kStringBufferSize + 1];
  // Sizes are in bytes, so the wide road holds at most 512 UTF-16 units, and a longer value fails
  // in the status check.
  DWORD wide_size = kStringBufferSize;
  DWORD ansi_size = kStringBufferSize;
  DWORD type = 0;
  bool made_wide = false;
  FailureCode code =
      query_wide_first(call, name, key, reserved, &type, wide, &wide_size, ansi, &ansi_size, &made_wide);
  if (is_failure(code)) return code;

  // Exactly the bytes returned: a value stored without its terminator ends
  // where its data ends.
  if (made_wide) {
    // The byte count becomes units, one trailing zero is dropped, and the text is terminated: a
    // 6-byte "ab" with terminator gives 3 units, then 2, and wide[2] is set to 0.
    std::uint32_t units = wide_size / 2;
    if (units > 0 && wide[units - 1] == 0) --units;
    wide[units] = 0;
  } else {
    // The ANSI bytes are terminated the same way and then widened into the wide buffer, so both
    // roads reach the UTF-8 encoder as UTF-16.
    std::uint32_t bytes = ansi_size;
    if (bytes > 0 && ansi[bytes - 1] == 0) --bytes;
    ansi[bytes] = 0;
    std::uint32_t written = 0;
    code = ansi_to_utf16_bounded(ansi, wide, sizeof wide, &written);
    if (is_failure(code)) return code;
  }
  std::uint32_t written = 0;
  // The caller's *size bounds the output; on success it is replaced by the count the encoder
  // reports.
  code = encode_utf16_to_utf8_bounded(wide, reinterpret_cast<char*>(data), *size, &written);
  if (is_failure(code)) return code;
  *size = written;
  return kSuccess;
}

}  // namespace

FailureCode query_registry_value_utf8(const RegistryTextCall& call, HKEY key, const char* name, DWORD* reserved,
                                      DWORD* type, BYTE* data, DWORD* size) {
  // A data buffer without a size, or a size without a buffer, is refused before any registry call.
  if ((data == nullptr) != (size == nullptr)) return kFailRegistrySize;
  FixedTextCopy converted;
  FailureCode code = widen_text_copy(name, &converted);
  if (is_failure(code)) return code;

  DWORD value_type = 0;
  bool made_wide = false;
  // With null buffers and sizes, this first query only learns the value type.
  code = query_wide_first(call, &converted, key, reserved, &value_type, nullptr, nullptr, nullptr, nullptr,
                          &made_wide);
  if (is_failure(code)) return code;
  if (type != nullptr) *type = value_type;
  if (data == nullptr) return kSuccess;

  if (value_type == REG_SZ || value_type == REG_EXPAND_SZ) {
    return query_string_value(call, &converted, key, reserved, data, size);
  }
  // REG_MULTI_SZ is refused on read, though set_registry_value_utf8 converts it on write.
  if (value_type == REG_MULTI_SZ) return kFailRegistryType;
  // Any other type is read straight into data with *size on both roads, so binary and number data
  // are not converted.
  return query_wide_first(call, &converted, key, reserved, &value_type, data, size, data, size, &made_wide);
}

FailureCode set_registry_value_utf8(const RegistryTextCall& call, HKEY key, const char* name, DWORD reserved,
                                    DWORD type, const BYTE* data, DWORD size) {
  FixedTextCopy converted;
  FailureCode code = widen_text_copy(name, &converted);
  if (is_failure(code)) return code;

  // Data copies live in this frame, or on the process heap when large, as
  // in every wide-first call.
  ScratchHeap heap;
  const void* wide_data = data;
  std::uint32_t wide_size = size;
  // Empty data and non-string types pass as given, with no copy.
  if (is_string_type(type) && size != 0) {
    // wide_size becomes the UTF-16 byte size of the text, which is also the size passed to the
    // wide function.
    code = measure_utf8_counted(reinterpret_cast<const char*>(data), size, &wide_size);
    if (is_failure(code)) return code;
    void* copy = nullptr;
    if (wide_size > kLargestStackCopy) {
      code = heap.take(wide_size, &copy);
      if (is_failure(code)) return code;
    } else {
      // alloca memory lasts until this function returns, so it is taken here and not in a helper;
      // the size is rounded up to a multiple of 4, so 10 bytes takes 12.
      copy = __builtin_alloca((wide_size + 3) & ~3u);
    }
    decode_utf8_counted(reinterpret_cast<const char*>(data), size, static_cast<wchar_t*>(copy));
    wide_data = copy;
  }

  CallWord words[] = {as_word(key), as_word(converted.wide), reserved, type, as_word(wide_data), wide_size};
  CallWord status = 0;
  // A wide call that counts as made returns its status here; the ANSI name and data are built only
  // on fallback.
  if (try_wide_entry(*call.stubs, words, &status)) return check_registry_status(status, call.tag);

  code = narrow_text_copy(&converted);
  if (is_failure(code)) return code;
  const void* ansi_data = data;
  std::uint32_t ansi_size = size;
  if (is_string_type(type) && size != 0) {
    const auto* units = static_cast<const wchar_t*>(wide_data);
    // The ANSI data is measured and converted from the UTF-16 copy, whose unit count is wide_size
    // / 2, not from the original UTF-8; either conversion failing returns
    // kTagRegistryTextConversion.
    if (is_failure(measure_utf16_counted_as_ansi(units, wide_size / 2, &ansi_size))) {
      return kTagRegistryTextConversion;
    }
    void* copy = nullptr;
    if (ansi_size > kLargestStackCopy) {
      code = heap.take(ansi_size, &copy);
      if (is_failure(code)) return code;
    } else {
      copy = __builtin_alloca((ansi_size + 3) & ~3u);
    }
    if (is_failure(utf16_counted_to_ansi(units, wide_size / 2, static_cast<char*>(copy), ansi_size))) {
      return kTagRegistryTextConversion;
    }
    ansi_data = copy;
  }
  CallWord ansi_words[] = {as_word(key), as_word(converted.ansi), reserved, type, as_word(ansi_data), ansi_size};
  status = invoke_stdcall(call.ansi_function, ansi_words);
  return check_registry_status(status, call.tag);
}
