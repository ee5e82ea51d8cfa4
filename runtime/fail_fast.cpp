#include "runtime/fail_fast.h"

#include <windows.h>

void fail_fast_stop(FailureCode code, const void* call_site) {
  const DWORD last_error = (code & kFailureReadsLastError) ? GetLastError() : 0;
  // ud2 raises the illegal-instruction fault with the three values in registers.
  asm volatile("ud2" : : "a"(code), "c"(last_error), "d"(call_site) : "memory");
  __builtin_unreachable();
}
