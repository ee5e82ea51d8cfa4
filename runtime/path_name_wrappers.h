// Checked wrapper of GetFullPathNameA: a relative path made absolute against
// the current directory, as UTF-8.
#pragma once

#include <cstdint>

#include "runtime/failure_code.h"

inline constexpr FailureCode kTagGetFullPathName = 0xC7C6504E;  // G F P N, last error

// The full path of `path` into `destination` of `size` bytes; *written gets
// the bytes with terminator. Fails with kFailMeasureInvalidUtf8 for a text
// that is not valid UTF-8, kFailUtf16OutputFull for one longer than a path
// may be, a conversion code when it cannot be converted, kTagGetFullPathName
// when Windows gives no path, kFailReturnedTextTooLong for a full path of
// 0x400 ANSI bytes or more, a conversion code for one of 0x200 characters or
// more, and kFailUtf8OutputFull when the destination is too small.
FailureCode get_full_path_name_utf8(const char* path, char* destination, std::uint32_t size,
                                    std::uint32_t* written);
