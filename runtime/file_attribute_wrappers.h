// Checked wrapper of GetFileAttributesA, which asks after a file without
// opening it, so that a file another process holds open still counts: the
// setup programs look for an installed program with it, and saving a
// document looks at the file it would replace.
#pragma once

#include <windows.h>

#include "runtime/failure_code.h"

inline constexpr FailureCode kTagGetFileAttributes = 0xC7C64141;  // G F A A, last error

// The path is UTF-8; INVALID_FILE_ATTRIBUTES fails with the tag.
FailureCode call_get_file_attributes(const char* path, DWORD* attributes);
