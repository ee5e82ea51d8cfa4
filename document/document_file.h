// A whole document file read at once: opened, its lines read, closed.
#pragma once

#include "runtime/failure_code.h"

struct LineNode;
struct StateBlock;

// The document at `path` (UTF-8), in either form, as a new line list (null
// head for an empty document). The first failure of the open, the read or
// the close is returned; after a failure nothing is kept and *head is null.
FailureCode read_document_file(StateBlock* state, const char* path, LineNode** head);
