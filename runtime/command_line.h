// Command-line arguments: separated by blanks and tabs; a double quote
// anywhere in an argument switches quoting on or off (blanks and tabs then
// belong to the argument) and is dropped; a backslash is an ordinary
// character; an unclosed quote runs to the end of the text. Argument 0 is
// the program name.
#pragma once

#include <cstdint>

#include "runtime/failure_code.h"

// Destination size of an argument: at most 0x5FF bytes plus the NUL.
inline constexpr std::uint32_t kCommandLineArgumentSize = 0x600;

std::uint32_t count_command_line_args(const char* command_line);

// Copies argument `index` without its quotes into `destination` of
// kCommandLineArgumentSize bytes; *stored gets its length plus 1.
// kFailArgumentMissing when there is no such argument (the destination is
// untouched), kFailArgumentTooLong when it has 0x600 bytes or more.
FailureCode get_command_line_arg(const char* command_line, std::uint32_t index, char* destination,
                                 std::uint32_t* stored);
