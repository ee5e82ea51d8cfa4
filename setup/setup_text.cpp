/*
 * Text helpers for the setup messages: a fixed eight-digit hexadecimal formatter and a bounded
 * concatenation.
 */
#include "setup/setup_text.h"

#include "runtime/copy_then_append.h"

void format_hex8(std::uint32_t value, char* destination) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  // Digit i takes bits 31-4i down to 28-4i; e.g. 0x1A yields "0000001A".
  for (int i = 0; i < 8; ++i) destination[i] = kDigits[(value >> (28 - 4 * i)) & 0xF];
  destination[8] = 0;
}

FailureCode concat_strings(const char* first, const char* second, char* destination) {
  return copy_then_append(first, second, destination);
}
