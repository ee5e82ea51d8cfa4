// Checked wrappers of the KERNEL32 file functions that saving a document
// needs beyond reading and writing: flushing, replacing one file by another,
// deleting, and the thread's last error. Texts are UTF-8. The setup programs
// and the uninstaller delete files and read the last error through these
// too.
//
// Each has only the soft entry call_<name>: their callers report or recover.
#pragma once

#include <windows.h>

#include "runtime/failure_code.h"

inline constexpr FailureCode kTagDeleteFile = 0xC4C62020;        // D F, last error
inline constexpr FailureCode kTagFlushFileBuffers = 0xC6C64220;  // F F B, last error
inline constexpr FailureCode kTagMoveFileEx = 0xCDC64541;        // M F E A, last error

FailureCode call_flush_file_buffers(HANDLE file);
FailureCode call_move_file_ex(const char* existing, const char* replacement, DWORD flags);
FailureCode call_delete_file(const char* path);

// The thread's last-error value; never fails, and keeps the value as it is.
DWORD call_get_last_error();
