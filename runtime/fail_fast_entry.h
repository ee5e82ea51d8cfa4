// Fail-fast entries of the wrappers: each runs its soft twin and stops the
// process when that fails. The call site handed on is the address at which
// the fail-fast entry's caller resumes (__builtin_return_address(0) taken in
// the entry itself).
#pragma once

#include "runtime/fail_fast.h"
#include "runtime/failure_code.h"

inline void stop_if_failed(FailureCode code, const void* call_site) {
  if (is_failure(code)) fail_fast_stop(code, call_site);
}
