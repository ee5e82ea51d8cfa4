/*
 * Saves the current document by writing it into a newly created temporary file beside the target,
 * then handing that file to replace_file. The target is touched only after the temporary file has
 * been written, flushed and closed without a fault. create_temporary_beside picks the name and
 * write_and_close runs the writer. save_current_document_with joins these steps and clears the
 * edited mark only when every step succeeds.
 */
#include "document/document_save.h"

#include "document/names_beside.h"
#include "runtime/file_wrappers.h"
#include "runtime/kernel_wrappers.h"
#include "runtime/paths.h"
#include "shell/state_block.h"

namespace {

// The temporary file written, flushed and closed; the handle is closed on
// every way out.
FailureCode write_and_close(const LineNode* head, HANDLE file, DocumentWriter writer) {
  FailureCode code = writer(head, file);
  if (!is_failure(code)) code = call_flush_file_buffers(file);
  // The handle is closed even after a failed write or flush, so it never leaks; a write or flush
  // failure outranks a close failure.
  const FailureCode closed = call_close_handle(file);
  return is_failure(code) ? code : closed;
}

}  // namespace

FailureCode create_temporary_beside(const char* path, char* temporary, HANDLE* file) {
  *file = INVALID_HANDLE_VALUE;
  const std::uint32_t first = call_get_tick_count();
  FailureCode code = kSuccess;
  // Names are numbered on from the tick count. Only ERROR_FILE_EXISTS from CREATE_NEW moves on to
  // the next number; any other failure returns at once. After kNameBesideTries taken names, the
  // last failure is returned.
  for (std::uint32_t attempt = 0; attempt < kNameBesideTries; ++attempt) {
    code = make_name_beside(path, first + attempt, ".tmp", temporary);
    if (is_failure(code)) return code;
    code = call_create_file(temporary, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr, file);
    if (!is_failure(code) || call_get_last_error() != ERROR_FILE_EXISTS) return code;
  }
  return code;
}

FailureCode save_current_document(StateBlock* state, const char* path, DocumentWriter writer,
                                  char* stranded_backup) {
  return save_current_document_with(kSystemFileReplaceCalls, state, path, writer, stranded_backup);
}

FailureCode save_current_document_with(const FileReplaceCalls& calls, StateBlock* state, const char* path,
                                       DocumentWriter writer, char* stranded_backup) {
  stranded_backup[0] = 0;
  char temporary[kPathSize];
  HANDLE file = INVALID_HANDLE_VALUE;
  FailureCode code = create_temporary_beside(path, temporary, &file);
  if (is_failure(code)) return code;
  code = write_and_close(state->document, file, writer);
  if (!is_failure(code)) code = replace_file(calls, temporary, path, stranded_backup);
  if (is_failure(code)) {
    // A failed write and a failed replacement both leave the temporary file behind, and
    // replace_file leaves it for the caller to delete.
    call_delete_file(temporary);
    return code;
  }
  // This is reached only after the move succeeds, so a failed save keeps the document marked as
  // edited.
  state->flags &= static_cast<std::uint8_t>(~kFlagEdited);
  return kSuccess;
}
