// Checked wrappers of the KERNEL32 functions the graphing program calls
// (memory: runtime/memory_wrappers.h; clipboard memory:
// runtime/clipboard_wrappers.h). Text arguments are UTF-8.
//
// try_<name> returns the FailureCode (0 on success) and gives the result
// through its last argument; call_<name> returns the result and stops the
// process on failure. A wrapper with only a soft entry is call_<name> with
// the try_ shape; one without a check returns the result directly.
#pragma once

#include <windows.h>

#include <cstdint>

#include "runtime/failure_code.h"

inline constexpr FailureCode kTagCloseHandle = 0xC3C82020;          // C H, last error
inline constexpr FailureCode kTagCreateFile = 0xC3C66941;           // C F i A, last error
inline constexpr FailureCode kTagGetModuleHandle = 0xC7CD4841;      // G M H A, last error
inline constexpr FailureCode kTagReadFile = 0xD2C62020;             // R F, last error
inline constexpr FailureCode kTagSetCurrentDirectory = 0xD3C34441;  // S C D A, last error
inline constexpr FailureCode kTagSetThreadPriority = 0xD3D45020;    // S T P, last error
inline constexpr FailureCode kTagGetCommandLine = 0xC7434C41;       // G C L A
inline constexpr FailureCode kTagGetModuleFileName = 0xC7CD4641;    // G M F A, last error

FailureCode call_close_handle(HANDLE handle);
FailureCode call_create_file(const char* name, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security,
                             DWORD disposition, DWORD attributes, HANDLE template_file, HANDLE* result);
FailureCode try_get_module_handle(const char* name, HMODULE* result);
HMODULE call_get_module_handle(const char* name);
FailureCode call_read_file(HANDLE file, void* buffer, DWORD size, DWORD* read, OVERLAPPED* overlapped);
FailureCode call_set_current_directory(const char* path);
FailureCode try_set_thread_priority(HANDLE thread, int priority);
void call_set_thread_priority(HANDLE thread, int priority);

HANDLE call_get_current_thread();
DWORD call_get_tick_count();
[[noreturn]] void call_exit_process(UINT exit_code);

// The command line as UTF-8, in a process-heap block that is never freed
// (the program reads it once). Fails with kTagGetCommandLine when there is
// none, with a heap wrapper's tag, or with a conversion code (a command line
// of more than 0x1FF characters fails in its UTF-16 conversion, one of more
// than 0x5FF UTF-8 bytes with kFailUtf8OutputFull).
FailureCode get_command_line_utf8(const char** result);

// A module's file path as UTF-8 into `destination` of `size` bytes;
// *written gets the bytes with terminator. Fails with kTagGetModuleFileName
// when Windows gives none, kFailReturnedTextTooLong for a path of 0x3FE ANSI
// bytes or more, a conversion code for one of 0x200 characters or more, and
// kFailUtf8OutputFull when the destination is too small.
FailureCode get_module_file_name_utf8(HMODULE module, char* destination, std::uint32_t size,
                                      std::uint32_t* written);

#ifndef QLX_VIEWER
inline constexpr FailureCode kTagWriteFile = 0xD7C62020;  // W F, last error
FailureCode call_write_file(HANDLE file, const void* buffer, DWORD size, DWORD* written, OVERLAPPED* overlapped);
#endif
