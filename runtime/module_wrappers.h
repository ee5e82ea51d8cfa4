// Checked wrappers of the KERNEL32 functions that load a library and find a
// function in it, for the functions that some Windows versions lack: a
// program that imported such a function would not load there, so it looks
// the function up at run time instead. Texts are UTF-8.
//
// Only the soft entries call_<name>: a missing library or function is an
// answer, and the caller goes another way.
#pragma once

#include <windows.h>

#include "runtime/call_words.h"
#include "runtime/failure_code.h"

inline constexpr FailureCode kTagLoadLibrary = 0xCCCC4120;     // L L A, last error
inline constexpr FailureCode kTagGetProcAddress = 0xC7D04120;  // G P A, last error
inline constexpr FailureCode kTagFreeLibrary = 0xC6CC2020;     // F L, last error

FailureCode call_load_library(const char* name, HMODULE* result);
FailureCode call_free_library(HMODULE module);

// The function `name` (ASCII: GetProcAddress has no wide form) of `module`;
// *result is null when the module has none.
FailureCode call_get_proc_address(HMODULE module, const char* name, StdcallEntry* result);
