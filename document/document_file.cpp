/*
 * Reads a whole document file into a line list and keeps nothing if the open, read or close fails;
 * a read failure is reported ahead of a close failure.
 */
#include "document/document_file.h"

#include "document/document_reader.h"
#include "document/line_node.h"

FailureCode read_document_file(StateBlock* state, const char* path, LineNode** head) {
  *head = nullptr;
  HANDLE file = nullptr;
  const FailureCode opened = open_document_for_read(path, &file);
  if (is_failure(opened)) return opened;
  const FailureCode loaded = load_document_lines(state, file, head);
  const FailureCode closed = close_document_file(file);
  if (!is_failure(loaded) && !is_failure(closed)) return kSuccess;
  release_line_list(state, *head);
  *head = nullptr;
  return is_failure(loaded) ? loaded : closed;
}
