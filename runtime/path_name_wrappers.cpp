/*
 * Makes a UTF-8 path absolute. The path is decoded to UTF-16, then the wide call is tried through
 * try_program_wide_entry. Where that does not run, the path goes to ANSI, through GetFullPathNameA
 * and back to UTF-16. Either way the UTF-16 result is encoded into the caller's UTF-8 buffer.
 */
#include "runtime/path_name_wrappers.h"

#include <windows.h>

#include "runtime/ansi_conversion.h"
#include "runtime/paths.h"
#include "runtime/program_calls.h"
#include "runtime/utf8_codec.h"

FailureCode get_full_path_name_utf8(const char* path, char* destination, std::uint32_t size,
                                    std::uint32_t* written) {
  *written = 0;
  // The path in UTF-16: a path of kPathSize UTF-8 bytes has at most as many units.
  wchar_t wide_path[kPathSize];
  std::uint32_t wide_size = 0;
  FailureCode code = measure_utf8_as_utf16(path, &wide_size);
  if (is_failure(code)) return code;
  if (wide_size > sizeof wide_path) return kFailUtf16OutputFull;
  decode_utf8(path, wide_path);

  wchar_t utf16[kPathBufferSize / 2];
  // The call words are the wide path, the buffer size in units, the buffer and a null fourth
  // argument.
  CallWord words[] = {as_word(&wide_path[0]), kPathBufferSize / 2, as_word(&utf16[0]), 0};
  CallWord length = 0;
  if (try_program_wide_entry(words, &length)) {
    if (length == 0) return kTagGetFullPathName;
    // A length of the buffer size or more is the size the system would need, so the full path did
    // not fit.
    if (length >= kPathBufferSize / 2) return kFailReturnedTextTooLong;
  } else {
    // The double size lets each UTF-16 unit of the path become two ANSI bytes.
    char ansi_path[2 * kPathSize];  // two bytes per unit in a double-byte code page
    std::uint32_t ansi_size = 0;
    code = utf16_to_ansi_bounded(wide_path, ansi_path, sizeof ansi_path, &ansi_size);
    if (is_failure(code)) return code;
    char ansi[kPathBufferSize];
    // Cleared so that the last error read after a zero length comes from this call.
    clear_last_error();
    length = GetFullPathNameA(ansi_path, kPathBufferSize, ansi, nullptr);
    if (length == 0) return kTagGetFullPathName;
    if (length >= kPathBufferSize) return kFailReturnedTextTooLong;
    std::uint32_t converted = 0;
    code = ansi_to_utf16_path(ansi, utf16, &converted);
    if (is_failure(code)) return code;
  }
  return encode_utf16_to_utf8_bounded(utf16, destination, size, written);
}
