// Import slots for the KERNEL32 functions that the compiler's POSIX-thread
// runtime (winpthreads, linked into every program) imports although Windows
// 95 or NT 4 lack them. The loader refuses a program whose import table
// names a function the system does not export, before its first
// instruction. Each slot here carries that import's own symbol
// (__imp__Name@N), so the linker binds the runtime's calls to the slot and
// writes no import-table entry for the function. On its first call a slot
// binds itself, through GetProcAddress, to the system's function or, where
// the system has none, to a fallback with the same arguments.
//
// The slots are this file's only mutable state: an import slot is the
// system's own kind of state (the loader writes the import table the same
// way). Two threads that bind one slot at the same time store the same
// address. The file stands in for the loader beneath the checked wrappers:
// the runtime calls the slots, some of them before the program starts, and
// the fallbacks call the system directly like the functions they replace.
#include "runtime/late_bound_imports.h"

namespace {

// GetTickCount64 (Windows Vista on): GetTickCount's count, which wraps after
// 49.7 days, where it is missing.
ULONGLONG WINAPI tick_count64_fallback() { return GetTickCount(); }

ULONGLONG WINAPI bind_tick_count64();

// Vectored exception handlers (Windows XP on) serve only thread naming under
// a debugger: where they are missing, none is added and none removed.
PVOID WINAPI add_vectored_exception_handler_fallback(ULONG, PVECTORED_EXCEPTION_HANDLER) { return nullptr; }
ULONG WINAPI remove_vectored_exception_handler_fallback(PVOID) { return 0; }

PVOID WINAPI bind_add_vectored_exception_handler(ULONG first, PVECTORED_EXCEPTION_HANDLER handler);
ULONG WINAPI bind_remove_vectored_exception_handler(PVOID handle);

// TryEnterCriticalSection (NT 4 on; Windows 95 lacks it, and Windows 98 and
// Me export a stub that always answers "not entered", which would make the
// runtime's condition-variable wait retry for ever): every program runs one
// thread, which always gets a critical section at once, so entering it
// answers as trying would.
BOOL WINAPI try_enter_critical_section_fallback(LPCRITICAL_SECTION section) {
  EnterCriticalSection(section);
  return TRUE;
}

BOOL WINAPI bind_try_enter_critical_section(LPCRITICAL_SECTION section);

// Handle information, debugger presence and processor affinity (NT only)
// serve only thread handles, thread naming and processor counts: where they
// are missing, they report failure, and no debugger.
BOOL WINAPI get_handle_information_fallback(HANDLE, LPDWORD) { return FALSE; }
BOOL WINAPI is_debugger_present_fallback() { return FALSE; }
BOOL WINAPI get_process_affinity_mask_fallback(HANDLE, PDWORD_PTR, PDWORD_PTR) { return FALSE; }
BOOL WINAPI set_process_affinity_mask_fallback(HANDLE, DWORD_PTR) { return FALSE; }

BOOL WINAPI bind_get_handle_information(HANDLE handle, LPDWORD flags);
BOOL WINAPI bind_is_debugger_present();
BOOL WINAPI bind_get_process_affinity_mask(HANDLE process, PDWORD_PTR process_mask, PDWORD_PTR system_mask);
BOOL WINAPI bind_set_process_affinity_mask(HANDLE process, DWORD_PTR mask);

}  // namespace

ULONGLONG(WINAPI* tick_count64_slot)() asm("__imp__GetTickCount64@0") = bind_tick_count64;
PVOID(WINAPI* add_vectored_exception_handler_slot)(ULONG, PVECTORED_EXCEPTION_HANDLER) asm(
    "__imp__AddVectoredExceptionHandler@8") = bind_add_vectored_exception_handler;
ULONG(WINAPI* remove_vectored_exception_handler_slot)(PVOID) asm("__imp__RemoveVectoredExceptionHandler@4") =
    bind_remove_vectored_exception_handler;
BOOL(WINAPI* try_enter_critical_section_slot)(LPCRITICAL_SECTION) asm("__imp__TryEnterCriticalSection@4") =
    bind_try_enter_critical_section;
BOOL(WINAPI* get_handle_information_slot)(HANDLE, LPDWORD) asm("__imp__GetHandleInformation@8") =
    bind_get_handle_information;
BOOL(WINAPI* is_debugger_present_slot)() asm("__imp__IsDebuggerPresent@0") = bind_is_debugger_present;
BOOL(WINAPI* get_process_affinity_mask_slot)(HANDLE, PDWORD_PTR, PDWORD_PTR) asm(
    "__imp__GetProcessAffinityMask@12") = bind_get_process_affinity_mask;
BOOL(WINAPI* set_process_affinity_mask_slot)(HANDLE, DWORD_PTR) asm("__imp__SetProcessAffinityMask@8") =
    bind_set_process_affinity_mask;

namespace {

ULONGLONG WINAPI bind_tick_count64() {
  tick_count64_slot = kernel_function_or("GetTickCount64", &tick_count64_fallback);
  return tick_count64_slot();
}

PVOID WINAPI bind_add_vectored_exception_handler(ULONG first, PVECTORED_EXCEPTION_HANDLER handler) {
  add_vectored_exception_handler_slot =
      kernel_function_or("AddVectoredExceptionHandler", &add_vectored_exception_handler_fallback);
  return add_vectored_exception_handler_slot(first, handler);
}

ULONG WINAPI bind_remove_vectored_exception_handler(PVOID handle) {
  remove_vectored_exception_handler_slot =
      kernel_function_or("RemoveVectoredExceptionHandler", &remove_vectored_exception_handler_fallback);
  return remove_vectored_exception_handler_slot(handle);
}

BOOL WINAPI bind_try_enter_critical_section(LPCRITICAL_SECTION section) {
  try_enter_critical_section_slot = try_enter_critical_section_for(GetVersion());
  return try_enter_critical_section_slot(section);
}

BOOL WINAPI bind_get_handle_information(HANDLE handle, LPDWORD flags) {
  get_handle_information_slot = kernel_function_or("GetHandleInformation", &get_handle_information_fallback);
  return get_handle_information_slot(handle, flags);
}

BOOL WINAPI bind_is_debugger_present() {
  is_debugger_present_slot = kernel_function_or("IsDebuggerPresent", &is_debugger_present_fallback);
  return is_debugger_present_slot();
}

BOOL WINAPI bind_get_process_affinity_mask(HANDLE process, PDWORD_PTR process_mask, PDWORD_PTR system_mask) {
  get_process_affinity_mask_slot = kernel_function_or("GetProcessAffinityMask", &get_process_affinity_mask_fallback);
  return get_process_affinity_mask_slot(process, process_mask, system_mask);
}

BOOL WINAPI bind_set_process_affinity_mask(HANDLE process, DWORD_PTR mask) {
  set_process_affinity_mask_slot = kernel_function_or("SetProcessAffinityMask", &set_process_affinity_mask_fallback);
  return set_process_affinity_mask_slot(process, mask);
}

}  // namespace

TryEnterCriticalSectionFunction try_enter_critical_section_for(DWORD version) {
  if ((version & 0x80000000u) != 0) return &try_enter_critical_section_fallback;  // Windows 95, 98 or Me
  return kernel_function_or("TryEnterCriticalSection", &try_enter_critical_section_fallback);
}
