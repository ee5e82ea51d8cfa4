#include "document/document_save.h"

#include "runtime/file_wrappers.h"
#include "runtime/kernel_wrappers.h"
#include "runtime/paths.h"
#include "shell/state_block.h"

namespace {

// Names tried before giving up when every one is taken.
constexpr std::uint32_t kTemporaryNameTries = 0x100;

// Four upper-case hex digits of the low 16 bits, without a terminator.
void put_hex4(char* text, std::uint32_t value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) *text++ = kDigits[(value >> shift) & 0xF];
}

// The temporary file written, flushed and closed; the handle is closed on
// every way out.
FailureCode write_and_close(const LineNode* head, HANDLE file, DocumentWriter writer) {
  FailureCode code = writer(head, file);
  if (!is_failure(code)) code = call_flush_file_buffers(file);
  const FailureCode closed = call_close_handle(file);
  return is_failure(code) ? code : closed;
}

}  // namespace

FailureCode create_temporary_beside(const char* path, char* temporary, HANDLE* file) {
  *file = INVALID_HANDLE_VALUE;
  char folder[kPathSize];
  std::uint32_t length = 0;
  FailureCode code = copy_string_bounded(folder, path, &length);
  if (is_failure(code)) return code;
  if (!cut_path_to_folder(folder)) folder[0] = 0;  // a bare name: the current folder
  const std::uint32_t first = call_get_tick_count();
  for (std::uint32_t attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    char name[] = "~qlx0000.tmp";
    put_hex4(name + 4, first + attempt);
    code = copy_string_bounded(temporary, folder, &length);
    if (!is_failure(code) && length > 1 && temporary[length - 2] != '\\') {
      code = append_string_bounded(temporary, "\\", &length);
    }
    if (!is_failure(code)) code = append_string_bounded(temporary, name, &length);
    if (is_failure(code)) return code;
    code = call_create_file(temporary, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr, file);
    if (!is_failure(code) || call_get_last_error() != ERROR_FILE_EXISTS) return code;
  }
  return code;
}

FailureCode save_current_document(StateBlock* state, const char* path, DocumentWriter writer) {
  char temporary[kPathSize];
  HANDLE file = INVALID_HANDLE_VALUE;
  FailureCode code = create_temporary_beside(path, temporary, &file);
  if (is_failure(code)) return code;
  code = write_and_close(state->document, file, writer);
  if (!is_failure(code)) code = call_move_file_ex(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (is_failure(code)) {
    call_delete_file(temporary);
    return code;
  }
  state->flags &= static_cast<std::uint8_t>(~kFlagEdited);
  return kSuccess;
}
