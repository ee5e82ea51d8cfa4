// Texts of the setup programs' messages.
#pragma once

#include <cstdint>

#include "runtime/failure_code.h"

inline constexpr std::uint32_t kHex8Size = 9;

// Eight upper-case hexadecimal digits, most significant first, and a NUL.
void format_hex8(std::uint32_t value, char* destination);

// `first` then `second` into `destination` of kPathSize bytes;
// kFailPathTooLong when they do not fit.
FailureCode concat_strings(const char* first, const char* second, char* destination);
