/*
 * Tests the UTF-16 to ANSI conversion helpers: measuring, converting with a substitute for
 * unmappable characters, the failure codes of the bounded forms, and lists of null-terminated
 * strings.
 */
#include "runtime/ansi_conversion.h"

#include <gtest/gtest.h>

#include <string>

// The test prefix runs with ANSI code page 1252.

TEST(AnsiConversion, MappableAndUnmappableCharacters) {
  const wchar_t text[] = {L'a', 0x00E9, 0x4E2D, L'b', 0};
  std::uint32_t size = 0;
  ASSERT_EQ(measure_utf16_as_ansi(text, &size), kSuccess);
  // The size counts the terminator: four characters plus one.
  EXPECT_EQ(size, 5u);
  char out[8] = {};
  ASSERT_EQ(utf16_to_ansi(text, out), kSuccess);
  // 0x4E2D has no mapping here and becomes '_', while é maps to the byte 0xE9.
  EXPECT_STREQ(out, "a\xE9_b");
}

TEST(AnsiConversion, NullMeasuresZero) {
  std::uint32_t size = 99;
  EXPECT_EQ(measure_utf16_as_ansi(nullptr, &size), kSuccess);
  EXPECT_EQ(size, 0u);
}

TEST(AnsiConversion, BoundedFailures) {
  const wchar_t text[] = L"abcd";
  char out[8];
  std::uint32_t written = 0;
  EXPECT_EQ(utf16_to_ansi_bounded(text, out, 0, &written), kFailAnsiOutputFull);
  // Too small a destination is the system's insufficient-buffer error 122.
  EXPECT_EQ(utf16_to_ansi_bounded(text, out, 3, &written), kFailSystemConversion + 122);
  wchar_t wide[8];
  // A one-unit destination gets its own failure code rather than the system error.
  EXPECT_EQ(ansi_to_utf16_bounded("x", wide, 1, &written), kFailAnsiToUtf16TooSmall);
  EXPECT_EQ(ansi_to_utf16_bounded("abcd", wide, 6, &written), kFailSystemConversion + 122);
  ASSERT_EQ(ansi_to_utf16_bounded("a\xE9", wide, 6, &written), kSuccess);
  // The count is in bytes: "a", "é" and the terminator are three UTF-16 units, six bytes, so
  // "abcd" needs ten and cannot fit in six.
  EXPECT_EQ(written, 6u);
  EXPECT_EQ(wide[1], 0x00E9);
}

TEST(AnsiConversion, ListEndsWithOneExtraByte) {
  const wchar_t list[] = L"ab\0c\0";
  char out[8];
  std::uint32_t written = 0;
  ASSERT_EQ(utf16_list_to_ansi_bounded(list, out, sizeof out, &written), kSuccess);
  // "ab" and "c" with their nulls take five bytes, plus the final null, six; a five-byte buffer
  // therefore reports full.
  EXPECT_EQ(written, 6u);
  EXPECT_EQ(std::string(out, 6), std::string("ab\0c\0\0", 6));
  EXPECT_EQ(utf16_list_to_ansi_bounded(list, out, 5, &written), kFailAnsiOutputFull);
}
