/*
 * Converts a UTF-8 text to UTF-16 in the struct's own buffer and then, when asked, from that copy
 * to ANSI, so both forms of one argument exist for a wide-first sequence.
 */
#include "runtime/fixed_text_copy.h"

#include "runtime/ansi_conversion.h"
#include "runtime/utf8_codec.h"

FailureCode widen_text_copy(const char* text, FixedTextCopy* copy) {
  if (text == nullptr) return kSuccess;
  std::uint32_t size = 0;
  const FailureCode code = measure_utf8_as_utf16(text, &size);
  if (is_failure(code)) return code;
  // The text is measured before decoding because decode_utf8 is given no bound on the buffer.
  if (size > sizeof copy->wide_buffer) return kFailUtf16OutputFull;
  decode_utf8(text, copy->wide_buffer);
  copy->wide = copy->wide_buffer;
  return kSuccess;
}

FailureCode narrow_text_copy(FixedTextCopy* copy) {
  if (copy->wide == nullptr) return kSuccess;
  std::uint32_t written = 0;
  const FailureCode code = utf16_to_ansi_bounded(copy->wide, copy->ansi_buffer, sizeof copy->ansi_buffer, &written);
  if (is_failure(code)) return code;
  copy->ansi = copy->ansi_buffer;
  return kSuccess;
}
