// Saving the current document so that a failed save cannot cost the file it
// would replace: the document goes into a new temporary file in the target's
// folder, and only a temporary file written, flushed and closed without a
// fault replaces the target.
#pragma once

#include <windows.h>

#include "document/file_replacement.h"
#include "runtime/failure_code.h"

struct LineNode;
struct StateBlock;

// write_ascii_document and write_binary_document have this form.
using DocumentWriter = FailureCode (*)(const LineNode* head, HANDLE file);

// Writes StateBlock.document with `writer` and moves the result over `path`
// (replace_file: an existing file is replaced, written through where the
// system can; a read-only file or a folder is refused), then clears the
// edited mark. On failure the temporary file is deleted, the edited mark
// stays as it was and `path` keeps its old bytes, unless `stranded_backup`
// (kPathSize bytes, empty otherwise) names the file that now holds them.
FailureCode save_current_document(StateBlock* state, const char* path, DocumentWriter writer,
                                  char* stranded_backup);
// The same, with the lookup and the moves of `calls`.
FailureCode save_current_document_with(const FileReplaceCalls& calls, StateBlock* state, const char* path,
                                       DocumentWriter writer, char* stranded_backup);

// Creates a file of a new name "~qlxNNNN.tmp" (NNNN four hex digits) in the
// folder of `path` for writing, with no sharing; `temporary` (kPathSize
// bytes) gets its path.
FailureCode create_temporary_beside(const char* path, char* temporary, HANDLE* file);
