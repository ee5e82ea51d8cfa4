/*
 * Copies first, then appends second using the copy's length plus one; a failed copy skips the
 * append.
 */
#include "runtime/copy_then_append.h"

#include "runtime/paths.h"

FailureCode copy_then_append(const char* first, const char* second, char* destination) {
  std::uint32_t length_plus_one = 0;
  const FailureCode code = copy_string_bounded(destination, first, &length_plus_one);
  if (is_failure(code)) return code;
  return append_string_bounded(destination, second, &length_plus_one);
}
