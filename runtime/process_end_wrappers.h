// Checked wrappers of the KERNEL32 functions that end a process the
// uninstaller started and wait until it has ended.
#pragma once

#include <windows.h>

#include "runtime/failure_code.h"

inline constexpr FailureCode kTagTerminateProcess = 0xD4D02020;     // T P, last error
inline constexpr FailureCode kTagWaitForSingleObject = 0xD7C6534F;  // W F S O, last error

FailureCode call_terminate_process(HANDLE process, UINT exit_code);
// Only WAIT_FAILED fails: the callers wait without a time limit, so any
// other result means the object was signalled.
FailureCode call_wait_for_single_object(HANDLE object, DWORD milliseconds);
