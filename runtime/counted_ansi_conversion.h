// Counted UTF-16 text to the ANSI code page, for data that may hold zero
// units (registry string data). As in runtime/ansi_conversion.h, a character
// with no ANSI form becomes "_" and a failed system conversion gives
// kFailSystemConversion plus the thread's last error.
#pragma once

#include <cstdint>

#include "runtime/failure_code.h"

// ANSI size of `units` UTF-16 units; 0 units measure 0.
FailureCode measure_utf16_counted_as_ansi(const wchar_t* text, std::uint32_t units, std::uint32_t* size);

// Converts into a destination of `size` bytes, the measured size.
FailureCode utf16_counted_to_ansi(const wchar_t* text, std::uint32_t units, char* destination, std::uint32_t size);
