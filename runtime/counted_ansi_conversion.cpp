/*
 * Converts counted UTF-16 text to the ANSI code page in two steps. measure_utf16_counted_as_ansi
 * finds the byte size, and utf16_counted_to_ansi fills a buffer of that size. Because the length
 * is given, the result is terminated only when a NUL lies within the given units.
 */
#include "runtime/counted_ansi_conversion.h"

#include <windows.h>

namespace {

constexpr char kDefaultCharacter[] = "_";

}  // namespace

FailureCode measure_utf16_counted_as_ansi(const wchar_t* text, std::uint32_t units, std::uint32_t* size) {
  *size = 0;
  // Zero units return before the system call, because the system rejects a zero length.
  if (units == 0) return kSuccess;
  const int result =
      WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(units), nullptr, 0, kDefaultCharacter, nullptr);
  if (result == 0) return kFailSystemConversion + GetLastError();
  *size = static_cast<std::uint32_t>(result);
  return kSuccess;
}

FailureCode utf16_counted_to_ansi(const wchar_t* text, std::uint32_t units, char* destination,
                                  std::uint32_t size) {
  if (units == 0) return kSuccess;
  const int result = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(units), destination,
                                         static_cast<int>(size), kDefaultCharacter, nullptr);
  return result == 0 ? kFailSystemConversion + GetLastError() : kSuccess;
}
