// Checked wrapper of the file-size query, for readers that must know how
// much a file can hold before they allocate for what it declares.
#pragma once

#include <windows.h>

#include <cstdint>

#include "runtime/failure_code.h"

inline constexpr FailureCode kTagGetFileSizeEx = 0xC7C65345;  // G F S E, last error

FailureCode call_get_file_size_ex(HANDLE file, std::uint64_t* size);
