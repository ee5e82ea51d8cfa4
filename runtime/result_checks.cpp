/*
 * Maps raw Windows results to kSuccess or the given tag, and reads or sets the thread's last error
 * for the wide-first calls.
 */
#include "runtime/result_checks.h"

#include <windows.h>

FailureCode check_result_nonzero(std::uint32_t result, FailureCode tag) {
  return result == 0 ? tag : kSuccess;
}

FailureCode check_result_not_invalid(std::uint32_t result, FailureCode tag) {
  return result == 0xFFFFFFFFu ? tag : kSuccess;
}

FailureCode check_result_not_invalid_or_zero(std::uint32_t result, FailureCode tag) {
  return result == 0 || result == 0xFFFFFFFFu ? tag : kSuccess;
}

// A zero result fails only when the last error is nonzero, which is why the caller must clear it
// first.
FailureCode check_result_nonzero_or_no_error(std::uint32_t result, FailureCode tag) {
  return result == 0 && GetLastError() != 0 ? tag : kSuccess;
}

void clear_last_error() { SetLastError(0); }

bool is_not_implemented(std::uint32_t result) {
  return result == 0 && GetLastError() == ERROR_CALL_NOT_IMPLEMENTED;
}

void fail_not_implemented() { SetLastError(ERROR_CALL_NOT_IMPLEMENTED); }
