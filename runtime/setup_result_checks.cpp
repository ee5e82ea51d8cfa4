/*
 * Turns a COM or registry status into kSuccess when it is 0, else into the given tag.
 */
#include "runtime/setup_result_checks.h"

#include <windows.h>

FailureCode check_hresult(std::uint32_t result, FailureCode tag) { return result == 0 ? kSuccess : tag; }

FailureCode check_registry_status(std::uint32_t result, FailureCode tag) {
  if (result == 0) return kSuccess;
  SetLastError(result);
  return tag;
}
