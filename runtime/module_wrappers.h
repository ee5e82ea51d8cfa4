// Checked wrapper of GetProcAddress, for the functions that some Windows
// versions lack: a program that imported such a function would not load
// there, so it looks the function up at run time instead.
//
// Only the soft entry call_<name>: a missing function is an answer, and the
// caller goes another way.
#pragma once

#include <windows.h>

#include "runtime/call_words.h"
#include "runtime/failure_code.h"

inline constexpr FailureCode kTagGetProcAddress = 0xC7D04120;  // G P A, last error

// The function `name` (ASCII: GetProcAddress has no wide form) of `module`;
// *result is null when the module has none.
FailureCode call_get_proc_address(HMODULE module, const char* name, StdcallEntry* result);
