// FolderRefs inside table strings, and the paths built from them.
//
// A table string is UTF-8 ended by a zero byte, in which the two bytes 0xFF n
// stand for the path of FolderTable entry n (inserted without terminator and
// without a separator; the byte n is never a terminator). Expanded strings
// are written into path buffers of kPathSize bytes.
#pragma once

#include <cstdint>

#include "runtime/failure_code.h"
#include "setup/setup_state.h"

inline constexpr std::uint8_t kFolderRefEscape = 0xFF;

// A FolderRef to an entry that is not filled in.
inline constexpr FailureCode kFailUnknownFolderRef = 0x84000030;

// Expands the string at *read into `destination`; *read moves past the
// string's terminator. kFailPathTooLong when the result does not fit,
// kFailUnknownFolderRef for a reference to an empty entry.
FailureCode expand_folder_refs(const std::uint8_t** read, const FolderTable& folders, char* destination);

// `parent` + "\" + the expanded NAME at *read, or the expanded NAME alone
// when there is no parent; *read moves past NAME.
FailureCode join_path(const char* parent, const std::uint8_t** read, const FolderTable& folders,
                      char* destination);
