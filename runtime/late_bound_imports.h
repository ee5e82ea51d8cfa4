// Late binding of KERNEL32 functions that the compiler's POSIX-thread
// runtime imports but Windows 95 or NT 4 do not export
// (runtime/late_bound_imports.cpp holds their import slots).
#pragma once

#include <windows.h>

// KERNEL32's function `name`, or `fallback` where this Windows has none.
template <typename Function>
Function kernel_function_or(const char* name, Function fallback) {
  const HMODULE kernel = GetModuleHandleA("KERNEL32.DLL");
  const FARPROC found = kernel == nullptr ? nullptr : GetProcAddress(kernel, name);
  return found == nullptr ? fallback : reinterpret_cast<Function>(found);
}

using TryEnterCriticalSectionFunction = BOOL(WINAPI*)(LPCRITICAL_SECTION);

// The TryEnterCriticalSection that the runtime's import slot binds to on a
// system whose GetVersion answers `version`: KERNEL32's on Windows NT, the
// fallback that enters the section on Windows 95, 98 and Me (high bit set),
// whatever their KERNEL32 exports.
TryEnterCriticalSectionFunction try_enter_critical_section_for(DWORD version);
