/*
 * Runs one Windows call with UTF-8 text arguments by rewriting each text slot in place. First each
 * slot is pointed at a UTF-16 copy. Then either the wide function is called, or a stub is tried
 * and, if it reports not implemented, each copy is converted again to ANSI and the slot is
 * repointed. The copied flags record which slots were repointed; only those take part in the ANSI
 * pass.
 */
#include "runtime/wide_first.h"

#include <cstring>

#include "runtime/ansi_conversion.h"
#include "runtime/result_checks.h"
#include "runtime/scratch_heap.h"
#include "runtime/utf8_codec.h"

namespace {

// memcpy lets a slot that is a structure field sit at any alignment.
CallWord read_slot(const void* slot) {
  CallWord value;
  std::memcpy(&value, slot, sizeof value);
  return value;
}

void write_slot(void* slot, CallWord value) { std::memcpy(slot, &value, sizeof value); }

void* count_slot(const TextArgument& text) { return static_cast<std::uint8_t*>(text.slot) + sizeof(CallWord); }

// Null texts, ids and empty counted texts are passed on as they are.
bool needs_copy(const TextArgument& text) {
  const CallWord value = read_slot(text.slot);
  switch (text.kind) {
    case TextKind::kText:
      return value != 0;
    case TextKind::kNameOrId:
      return value > 0xFFFF;
    case TextKind::kCounted:
      return value != 0 && read_slot(count_slot(text)) != 0;
  }
  return false;
}

FailureCode measure_as_utf16(const TextArgument& text, std::uint32_t* size) {
  const auto* utf8 = from_word<const char*>(read_slot(text.slot));
  if (text.kind == TextKind::kCounted) return measure_utf8_counted(utf8, read_slot(count_slot(text)), size);
  return measure_utf8_as_utf16(utf8, size);
}

void decode_as_utf16(const TextArgument& text, std::uint32_t size, wchar_t* copy) {
  const auto* utf8 = from_word<const char*>(read_slot(text.slot));
  if (text.kind == TextKind::kCounted) {
    decode_utf8_counted(utf8, read_slot(count_slot(text)), copy);
    // The count becomes units: E2 82 AC measures 2 bytes, so the count 3 is rewritten to 1.
    write_slot(count_slot(text), size / 2);
  } else {
    decode_utf8(utf8, copy);
  }
  // Repointed last, after both reads of the slot's UTF-8 address.
  write_slot(text.slot, as_word(copy));
}

// For example, 6 bytes reserve 8.
std::uint32_t round_up_4(std::uint32_t size) { return (size + 3) & ~3u; }

FailureCode apply_check(const WindowsCall& call, CallWord result) {
  return call.check == nullptr ? kSuccess : call.check(result, call.tag);
}

}  // namespace

// The copies are reserved with alloca in this frame, so every Windows call of
// the scheme is made from here; MinGW's alloca probes each page it reserves.
FailureCode call_with_text(const WideFallbackStubTable& stubs, const WindowsCall& call,
                           std::span<CallWord> words, std::span<const TextArgument> texts,
                           CallWord* result) {
  *result = 0;
  // Too many texts or words fail with the call's tag before anything is copied.
  if (texts.size() > kMostTextArguments || words.size() > kMostCallWords) return call.tag;
  ScratchHeap heap;
  bool copied[kMostTextArguments] = {};

  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!needs_copy(texts[i])) continue;
    std::uint32_t size = 0;
    FailureCode code = measure_as_utf16(texts[i], &size);
    if (is_failure(code)) return code;
    const std::uint32_t reserved = round_up_4(size);
    void* copy = nullptr;
    if (reserved > kLargestStackCopy) {
      code = heap.take(reserved, &copy);
      if (is_failure(code)) return code;
    } else {
      copy = __builtin_alloca(reserved);
    }
    decode_as_utf16(texts[i], size, static_cast<wchar_t*>(copy));
    copied[i] = true;
  }

  if (call.form == CallForm::kWideDirect) {
    *result = invoke_stdcall(call.function, words);
    return apply_check(call, *result);
  }

  if (call.check == check_result_nonzero_or_no_error) clear_last_error();
  // The stub is chosen by the number of words; with no stub for that count the ANSI pass follows
  // at once.
  const StdcallEntry wide = find_wide_stub(stubs, static_cast<std::uint32_t>(words.size()));
  if (wide != nullptr) {
    *result = invoke_stdcall(wide, words);
    // Any other stub result is the call's result, and the ANSI function is skipped.
    if (!is_not_implemented(*result)) return apply_check(call, *result);
  }

  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!copied[i]) continue;
    // The slot now holds the UTF-16 copy made above, which stays in place until return.
    const auto* utf16 = from_word<const wchar_t*>(read_slot(texts[i].slot));
    std::uint32_t size = 0;
    FailureCode code = measure_utf16_as_ansi(utf16, &size);
    if (is_failure(code)) return code;
    const std::uint32_t reserved = round_up_4(size);
    void* copy = nullptr;
    if (reserved > kLargestStackCopy) {
      code = heap.take(reserved, &copy);
      if (is_failure(code)) return code;
    } else {
      copy = __builtin_alloca(reserved);
    }
    std::uint32_t written = 0;
    code = utf16_to_ansi_bounded(utf16, static_cast<char*>(copy), size, &written);
    if (is_failure(code)) return code;
    write_slot(texts[i].slot, as_word(copy));
  }

  clear_last_error();
  *result = invoke_stdcall(call.function, words);
  return apply_check(call, *result);
}
