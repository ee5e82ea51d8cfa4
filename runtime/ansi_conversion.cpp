/*
 * Converts between UTF-16 and the ANSI code page with WideCharToMultiByte and MultiByteToWideChar,
 * always passing length -1 so each call also converts the terminator and counts it in its result.
 * utf16_to_ansi measures first and then converts into exactly that size. The list form repeats the
 * bounded conversion per string and adds a closing NUL.
 */
#include "runtime/ansi_conversion.h"

#include <windows.h>

namespace {

constexpr char kDefaultCharacter[] = "_";

// Must run straight after the failing call, before anything else can change the thread's last
// error.
FailureCode system_failure() { return kFailSystemConversion + GetLastError(); }

}  // namespace

FailureCode measure_utf16_as_ansi(const wchar_t* text, std::uint32_t* size) {
  *size = 0;
  if (text == nullptr) return kSuccess;
  const int result = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, kDefaultCharacter, nullptr);
  if (result == 0) return system_failure();
  *size = static_cast<std::uint32_t>(result);
  return kSuccess;
}

FailureCode utf16_to_ansi(const wchar_t* text, char* destination) {
  std::uint32_t size = 0;
  const FailureCode code = measure_utf16_as_ansi(text, &size);
  if (is_failure(code)) return code;
  std::uint32_t written = 0;
  return utf16_to_ansi_bounded(text, destination, size, &written);
}

FailureCode utf16_to_ansi_bounded(const wchar_t* text, char* destination, std::uint32_t size,
                                  std::uint32_t* written) {
  *written = 0;
  // A zero size would make WideCharToMultiByte return the needed size instead of converting, so it
  // is refused first.
  if (size == 0) return kFailAnsiOutputFull;
  const int result = WideCharToMultiByte(CP_ACP, 0, text, -1, destination, static_cast<int>(size),
                                         kDefaultCharacter, nullptr);
  if (result == 0) return system_failure();
  *written = static_cast<std::uint32_t>(result);
  return kSuccess;
}

FailureCode utf16_list_to_ansi_bounded(const wchar_t* list, char* destination, std::uint32_t size,
                                       std::uint32_t* written) {
  *written = 0;
  std::uint32_t total = 0;
  // Each string is written with its own NUL: "ab\0c\0\0" gives parts of 3 and 2, a total of 5, a
  // closing NUL at 5 and *written 6; no room left makes the next part fail with
  // kFailAnsiOutputFull.
  while (*list != 0) {
    std::uint32_t part = 0;
    const FailureCode code = utf16_to_ansi_bounded(list, destination + total, size - total, &part);
    if (is_failure(code)) return code;
    total += part;
    while (*list != 0) ++list;
    ++list;
  }
  if (total >= size) return kFailAnsiOutputFull;
  destination[total] = 0;
  *written = total + 1;
  return kSuccess;
}

FailureCode ansi_to_utf16_bounded(const char* text, wchar_t* destination, std::uint32_t size,
                                  std::uint32_t* written) {
  *written = 0;
  // size counts bytes and room counts UTF-16 units: 0x400 bytes give 0x200 units, and 5 units
  // written report 10.
  const int room = static_cast<int>(size / 2);
  if (room == 0) return kFailAnsiToUtf16TooSmall;
  const int result = MultiByteToWideChar(CP_ACP, 0, text, -1, destination, room);
  if (result == 0) return system_failure();
  *written = static_cast<std::uint32_t>(result) * 2;
  return kSuccess;
}

FailureCode ansi_to_utf16_dialog_text(const char* text, wchar_t* destination, std::uint32_t* written) {
  return ansi_to_utf16_bounded(text, destination, kDialogTextBufferSize, written);
}

FailureCode ansi_to_utf16_path(const char* text, wchar_t* destination, std::uint32_t* written) {
  return ansi_to_utf16_bounded(text, destination, kPathBufferSize, written);
}
