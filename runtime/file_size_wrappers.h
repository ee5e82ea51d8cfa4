// Checked wrapper of the file-size query, for readers that must know how
// much a file can hold before they allocate for what it declares.
#pragma once

#include <windows.h>

#include "runtime/failure_code.h"

inline constexpr FailureCode kTagGetFileSize = 0xC7C65320;  // G F S, last error

// GetFileSize, which every Windows version has (GetFileSizeEx came with
// Windows 2000). *size gets the low 32 bits and *high_word, unless null, the
// high 32 bits. A low word of 0xFFFFFFFF fails only when the call set a last
// error, since it is also the low word of a file of that size.
FailureCode call_get_file_size(HANDLE file, DWORD* high_word, DWORD* size);
