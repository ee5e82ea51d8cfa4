// Checked wrappers of the KERNEL32 file functions that saving a document,
// the setup programs and the uninstaller share beyond reading and writing:
// flushing, copying, moving, replacing one file by another, deleting, and
// the thread's last error. Texts are UTF-8.
//
// Each has only the soft entry call_<name>: their callers report or recover.
#pragma once

#include <windows.h>

#include "runtime/call_words.h"
#include "runtime/failure_code.h"

inline constexpr FailureCode kTagCopyFile = 0xC3C62020;          // C F, last error
inline constexpr FailureCode kTagDeleteFile = 0xC4C62020;        // D F, last error
inline constexpr FailureCode kTagFlushFileBuffers = 0xC6C64220;  // F F B, last error
inline constexpr FailureCode kTagMoveFile = 0xCDC62020;          // M F, last error
inline constexpr FailureCode kTagMoveFileEx = 0xCDC64541;        // M F E A, last error

FailureCode call_flush_file_buffers(HANDLE file);
FailureCode call_copy_file(const char* existing, const char* destination, BOOL fail_if_exists);
FailureCode call_move_file(const char* existing, const char* destination);
FailureCode call_delete_file(const char* path);

// MoveFileExA is looked up at run time, never imported: Windows 95, 98 and
// Me do not implement it (their KERNEL32 lacks it or answers
// ERROR_CALL_NOT_IMPLEMENTED), and a missing import would keep the program
// from loading. find_move_file_ex looks it up in KERNEL32 (failing with the
// lookup's code where it is missing); call_move_file_ex calls the entry.
FailureCode find_move_file_ex(StdcallEntry* move_file_ex);
FailureCode call_move_file_ex(StdcallEntry move_file_ex, const char* existing, const char* replacement,
                              DWORD flags);

// The thread's last-error value; never fails, and keeps the value as it is.
DWORD call_get_last_error();
