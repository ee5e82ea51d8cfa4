// The fail-fast stop: ends the process at once, with no message and no
// clean-up, at an illegal-instruction fault. At the fault EAX holds the
// FailureCode, EDX the address at which the failing call site would have
// resumed, and ECX the thread's last-error value when bit 23 of the code is
// set (0 otherwise). Under Windows the process's exit code is then
// STATUS_ILLEGAL_INSTRUCTION (0xC000001D).
#pragma once

#include "runtime/failure_code.h"

[[noreturn]] void fail_fast_stop(FailureCode code, const void* call_site);

// The pooled allocator's stop when the system refuses memory.
inline constexpr FailureCode kFailOutOfMemory = 0x8400009C;
