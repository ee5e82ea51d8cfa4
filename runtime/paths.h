// Paths: bounded copy and append within the 0x600-byte path limit (NUL
// included), and the current directory set to the program's folder or a
// file's folder. Paths are UTF-8.
#pragma once

#include <cstdint>

#include "runtime/failure_code.h"

inline constexpr std::uint32_t kPathSize = 0x600;

// `destination` has kPathSize bytes; *length_plus_one gets the length of the
// result plus 1. kFailPathTooLong when the result would not fit with its NUL
// (the destination then holds a cut, unterminated text);
// kFailPathUnterminated when the destination of an append has no NUL within
// kPathSize bytes.
FailureCode copy_string_bounded(char* destination, const char* source, std::uint32_t* length_plus_one);
FailureCode append_string_bounded(char* destination, const char* source, std::uint32_t* length_plus_one);

// Cuts a path at its last backslash, keeping the backslash of a root ("C:\",
// "\"); false, with the path unchanged, when it has no backslash.
bool cut_path_to_folder(char* path);

// Neither fails: a path that cannot be had, is too long or has no folder
// part leaves the current directory as it is, and so does a folder that
// SetCurrentDirectory refuses.
void set_directory_to_program_folder();
void set_directory_to_file_folder(const char* path);
