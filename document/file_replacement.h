// Replacing a document file by a newly written file beside it, in steps
// that never leave the user without both: MoveFileExA replaces it in one
// step where the system implements it; elsewhere (Windows 95, 98 and Me)
// the old file moves to a backup name beside it, the new file moves to the
// target name, and the backup is deleted.
#pragma once

#include "runtime/call_words.h"
#include "runtime/failure_code.h"
#include "runtime/file_wrappers.h"

// The lookup of MoveFileExA and the moves that replace a file without it,
// as routines.
struct FileReplaceCalls {
  FailureCode (*find_move_file_ex)(StdcallEntry* move_file_ex);
  FailureCode (*move_file)(const char* existing, const char* destination);
};

inline constexpr FileReplaceCalls kSystemFileReplaceCalls = {find_move_file_ex, call_move_file};

// Moves `replacement` over `target`, written through with MoveFileExA. A
// target that is a folder (kFailTargetIsFolder) or a read-only file
// (kFailTargetReadOnly) is refused before anything moves, on every system;
// one that does not exist yet is created. A MoveFileExA that is missing or
// answers ERROR_CALL_NOT_IMPLEMENTED leaves it to the three steps, the first
// of which is skipped when `target` does not exist yet; when the second move
// fails, the backup moves back. `stranded_backup` (kPathSize bytes) gets an
// empty string, except when that move back fails too: the old file then
// stays under the backup name, which it gets. On failure `target` is
// otherwise as it was, `replacement` is left for the caller to delete, and
// the code is the failing step's.
FailureCode replace_file(const FileReplaceCalls& calls, const char* replacement, const char* target,
                         char* stranded_backup);
