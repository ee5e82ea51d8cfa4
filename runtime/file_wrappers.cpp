/*
 * Wraps the KERNEL32 copy, move, delete and flush calls, and each of them except
 * call_get_last_error fails with its tag on a zero result. Copying and moving go through one
 * helper that marks the first two words as texts for call_program. MoveFileExA is not called by
 * name: find_move_file_ex must first look its entry up, and the caller then passes that entry to
 * call_move_file_ex.
 */
#include "runtime/file_wrappers.h"

#include "runtime/kernel_wrappers.h"
#include "runtime/module_wrappers.h"
#include "runtime/program_calls.h"
#include "runtime/result_checks.h"

namespace {

// A wide-first call whose first two arguments are paths (copying and
// moving, for the graphing program and the setup side alike).
FailureCode call_with_two_paths(StdcallEntry function, FailureCode tag, std::span<CallWord> words) {
  // Only the first two words are converted as texts; a third word, such as CopyFileA's
  // fail_if_exists or MoveFileExA's flags, passes through unchanged.
  const TextArgument texts[] = {{&words[0], TextKind::kText}, {&words[1], TextKind::kText}};
  CallWord value = 0;
  return call_program({function, CallForm::kWideFirst, check_result_nonzero, tag}, words, texts, &value);
}

}  // namespace

FailureCode call_flush_file_buffers(HANDLE file) {
  return check_result_nonzero(FlushFileBuffers(file), kTagFlushFileBuffers);
}

FailureCode call_copy_file(const char* existing, const char* destination, BOOL fail_if_exists) {
  CallWord words[] = {as_word(existing), as_word(destination), as_word(fail_if_exists)};
  return call_with_two_paths(entry_of(&CopyFileA), kTagCopyFile, words);
}

FailureCode call_move_file(const char* existing, const char* destination) {
  CallWord words[] = {as_word(existing), as_word(destination)};
  return call_with_two_paths(entry_of(&MoveFileA), kTagMoveFile, words);
}

FailureCode call_delete_file(const char* path) {
  CallWord words[] = {as_word(path)};
  const TextArgument texts[] = {{&words[0], TextKind::kText}};
  CallWord value = 0;
  return call_program({entry_of(&DeleteFileA), CallForm::kWideFirst, check_result_nonzero, kTagDeleteFile}, words,
                      texts, &value);
}

// The entry is set to null before the lookup, so a failed lookup leaves the caller with null
// rather than a stale value.
FailureCode find_move_file_ex(StdcallEntry* move_file_ex) {
  *move_file_ex = nullptr;
  HMODULE kernel = nullptr;
  // GetModuleHandle only finds a module that is already loaded, so nothing is loaded here and no
  // reference needs releasing.
  const FailureCode code = try_get_module_handle("KERNEL32", &kernel);
  if (is_failure(code)) return code;
  return call_get_proc_address(kernel, "MoveFileExA", move_file_ex);
}

FailureCode call_move_file_ex(StdcallEntry move_file_ex, const char* existing, const char* replacement,
                              DWORD flags) {
  CallWord words[] = {as_word(existing), as_word(replacement), flags};
  return call_with_two_paths(move_file_ex, kTagMoveFileEx, words);
}

DWORD call_get_last_error() { return GetLastError(); }
