#include "document/file_replacement.h"

#include <windows.h>

#include <cstring>

#include "document/document_failures.h"
#include "document/names_beside.h"
#include "runtime/file_attribute_wrappers.h"
#include "runtime/kernel_wrappers.h"
#include "runtime/paths.h"

namespace {

// Asked before anything moves: the moves through a backup name would rename
// a read-only file (its replacement lacking the attribute) or a folder with
// all it holds.
FailureCode check_target_replaceable(const char* target) {
  DWORD attributes = 0;
  const FailureCode code = call_get_file_attributes(target, &attributes);
  if (is_failure(code)) return call_get_last_error() == ERROR_FILE_NOT_FOUND ? kSuccess : code;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return kFailTargetIsFolder;
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return kFailTargetReadOnly;
  return kSuccess;
}

// The old file to a free backup name beside it. *backed_up stays false when
// there is no old file.
FailureCode move_to_backup(const FileReplaceCalls& calls, const char* target, char* backup, bool* backed_up) {
  *backed_up = false;
  const std::uint32_t first = call_get_tick_count();
  FailureCode code = kSuccess;
  for (std::uint32_t attempt = 0; attempt < kNameBesideTries; ++attempt) {
    code = make_name_beside(target, first + attempt, ".bak", backup);
    if (is_failure(code)) return code;
    code = calls.move_file(target, backup);
    if (!is_failure(code)) {
      *backed_up = true;
      return kSuccess;
    }
    const DWORD error = call_get_last_error();
    if (error == ERROR_FILE_NOT_FOUND) return kSuccess;
    // Either code may report a taken name.
    if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return code;
  }
  return code;
}

FailureCode replace_in_three_moves(const FileReplaceCalls& calls, const char* replacement, const char* target,
                                   char* stranded_backup) {
  char backup[kPathSize];
  bool backed_up = false;
  FailureCode code = move_to_backup(calls, target, backup, &backed_up);
  if (is_failure(code)) return code;
  code = calls.move_file(replacement, target);
  if (!backed_up) return code;
  if (is_failure(code)) {
    if (is_failure(calls.move_file(backup, target))) std::memcpy(stranded_backup, backup, kPathSize);
    return code;
  }
  call_delete_file(backup);  // the new file is in place whether or not the backup goes
  return kSuccess;
}

}  // namespace

FailureCode replace_file(const FileReplaceCalls& calls, const char* replacement, const char* target,
                         char* stranded_backup) {
  stranded_backup[0] = 0;
  const FailureCode refused = check_target_replaceable(target);
  if (is_failure(refused)) return refused;
  StdcallEntry move_file_ex = nullptr;
  if (!is_failure(calls.find_move_file_ex(&move_file_ex))) {
    const FailureCode code =
        call_move_file_ex(move_file_ex, replacement, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (code != kTagMoveFileEx || call_get_last_error() != ERROR_CALL_NOT_IMPLEMENTED) return code;
  }
  return replace_in_three_moves(calls, replacement, target, stranded_backup);
}
