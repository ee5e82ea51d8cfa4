#include "runtime/file_wrappers.h"

#include "runtime/program_calls.h"
#include "runtime/result_checks.h"

FailureCode call_flush_file_buffers(HANDLE file) {
  return check_result_nonzero(FlushFileBuffers(file), kTagFlushFileBuffers);
}

FailureCode call_move_file_ex(const char* existing, const char* replacement, DWORD flags) {
  CallWord words[] = {as_word(existing), as_word(replacement), flags};
  const TextArgument texts[] = {{&words[0], TextKind::kText}, {&words[1], TextKind::kText}};
  CallWord value = 0;
  return call_program({entry_of(&MoveFileExA), CallForm::kWideFirst, check_result_nonzero, kTagMoveFileEx}, words,
                      texts, &value);
}

FailureCode call_delete_file(const char* path) {
  CallWord words[] = {as_word(path)};
  const TextArgument texts[] = {{&words[0], TextKind::kText}};
  CallWord value = 0;
  return call_program({entry_of(&DeleteFileA), CallForm::kWideFirst, check_result_nonzero, kTagDeleteFile}, words,
                      texts, &value);
}

DWORD call_get_last_error() { return GetLastError(); }
