/*
 * Builds a numbered name beside a path. The path is cut to its folder, a backslash is added where
 * needed, and then come "~qlx", four hex digits and the extension. Every step is bounded to
 * kPathSize.
 */
#include "document/names_beside.h"

#include <cstring>

#include "runtime/paths.h"

namespace {

// Four upper-case hex digits of the low 16 bits, without a terminator.
void put_hex4(char* text, std::uint32_t value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  // Example: 0x12345 gives "2345", because only the low 16 bits are used.
  for (int shift = 12; shift >= 0; shift -= 4) *text++ = kDigits[(value >> shift) & 0xF];
}

}  // namespace

FailureCode make_name_beside(const char* path, std::uint32_t number, const char* extension, char* result) {
  std::uint32_t length = 0;
  FailureCode code = copy_string_bounded(result, path, &length);
  if (is_failure(code)) return code;
  // With an empty result, the backslash step below is skipped and the name stays bare.
  if (!cut_path_to_folder(result)) result[0] = 0;  // a bare name: the current folder
  length = static_cast<std::uint32_t>(std::strlen(result)) + 1;
  // length counts the NUL, so result[length - 2] is the last character; a folder already ending in
  // a backslash gets no second one.
  if (length > 1 && result[length - 2] != '\\') code = append_string_bounded(result, "\\", &length);
  char name[] = "~qlx0000";
  put_hex4(name + 4, number);
  // Each append runs only if the earlier steps succeeded, so the first failure is the one
  // returned.
  if (!is_failure(code)) code = append_string_bounded(result, name, &length);
  if (!is_failure(code)) code = append_string_bounded(result, extension, &length);
  return code;
}
