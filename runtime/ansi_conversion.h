// Conversion between UTF-16 and the system's ANSI code page, done by Windows.
// UTF-16 to ANSI always passes the default character "_", so a character with
// no ANSI form becomes "_". A failed system conversion gives
// kFailSystemConversion plus the thread's last error.
#pragma once

#include <cstdint>

#include "runtime/failure_code.h"

// ANSI size with terminator; a null text measures 0.
FailureCode measure_utf16_as_ansi(const wchar_t* text, std::uint32_t* size);
// Converts into a destination of exactly the measured size.
FailureCode utf16_to_ansi(const wchar_t* text, char* destination);
FailureCode utf16_to_ansi_bounded(const wchar_t* text, char* destination, std::uint32_t size,
                                  std::uint32_t* written);
FailureCode utf16_list_to_ansi_bounded(const wchar_t* list, char* destination, std::uint32_t size,
                                       std::uint32_t* written);
FailureCode ansi_to_utf16_bounded(const char* text, wchar_t* destination, std::uint32_t size,
                                  std::uint32_t* written);

inline constexpr std::uint32_t kDialogTextBufferSize = 0x6000;
inline constexpr std::uint32_t kPathBufferSize = 0x400;

FailureCode ansi_to_utf16_dialog_text(const char* text, wchar_t* destination, std::uint32_t* written);
FailureCode ansi_to_utf16_path(const char* text, wchar_t* destination, std::uint32_t* written);
