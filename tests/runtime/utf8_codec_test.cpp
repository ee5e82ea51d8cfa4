/*
 * Tests the UTF-8 to UTF-16 codec. A shared table of sequences is run through the measuring,
 * bounded and unchecked decoders, which must accept and refuse the same ones and yield the same
 * units. Further tests cover empty and null input, a round trip of every nonzero unit, partial
 * output into a full buffer, the bounded encoder, counted texts and lists of texts.
 */
#include "runtime/utf8_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct SequenceCase {
  const char* name;
  std::string bytes;
  bool accepted;
  std::vector<wchar_t> units;  // without terminator, when accepted
};

// Accepted forms are one to three bytes long, including a three-byte lone surrogate. Overlong,
// four-byte, stray, broken and cut-off sequences are refused.
const SequenceCase kSequences[] = {
    {"ascii", "abc", true, {L'a', L'b', L'c'}},
    {"two-byte e-acute", "\xC3\xA9", true, {0x00E9}},
    {"three-byte euro", "\xE2\x82\xAC", true, {0x20AC}},
    {"lone high surrogate", "\xED\xA0\x80", true, {0xD800}},
    {"overlong C0 80", "\xC0\x80", false, {}},
    {"overlong C1 BF", "\xC1\xBF", false, {}},
    {"overlong E0 9F BF", "\xE0\x9F\xBF", false, {}},
    {"four-byte F0 9F 98 80", "\xF0\x9F\x98\x80", false, {}},
    {"lone continuation 80", "\x80", false, {}},
    {"C3 then ASCII", "\xC3\x41", false, {}},
    {"cut three-byte at end", "a\xE2\x82", false, {}},
};

TEST(Utf8Codec, MeasureAndDecodeAgreeOnEverySequence) {
  for (const auto& c : kSequences) {
    SCOPED_TRACE(c.name);
    std::uint32_t size = 99;
    const FailureCode measured = measure_utf8_as_utf16(c.bytes.c_str(), &size);
    wchar_t out[16] = {};
    std::uint32_t written = 0;
    const FailureCode bounded = decode_utf8_bounded(c.bytes.c_str(), out, sizeof out, &written);
    if (!c.accepted) {
      EXPECT_EQ(measured, kFailMeasureInvalidUtf8);
      EXPECT_EQ(bounded, kFailInvalidUtf8);
      continue;
    }
    ASSERT_EQ(measured, kSuccess);
    // Sizes are bytes of UTF-16 with the terminator: "abc" measures 2 * (3 + 1) = 8, which the
    // bounded decoder must also report as written.
    EXPECT_EQ(size, 2 * (c.units.size() + 1));
    ASSERT_EQ(bounded, kSuccess);
    EXPECT_EQ(written, size);
    wchar_t unchecked[16] = {};
    decode_utf8(c.bytes.c_str(), unchecked);
    for (std::size_t i = 0; i < c.units.size(); ++i) {
      EXPECT_EQ(out[i], c.units[i]);
      EXPECT_EQ(unchecked[i], c.units[i]);
    }
    EXPECT_EQ(out[c.units.size()], 0);
  }
}

TEST(Utf8Codec, EmptyAndNullTexts) {
  std::uint32_t size = 99;
  EXPECT_EQ(measure_utf8_as_utf16("", &size), kSuccess);
  EXPECT_EQ(size, 2u);
  EXPECT_EQ(measure_utf8_as_utf16(nullptr, &size), kSuccess);
  // A null text measures 0, leaving no room even for a terminator, while the empty text measures
  // 2.
  EXPECT_EQ(size, 0u);
}

TEST(Utf8Codec, EveryUtf16UnitRoundTrips) {
  // Unit 0 is skipped because it would end the text at once. Every other unit, surrogates
  // included, needs at most three bytes plus a terminator, hence the four-byte buffer.
  for (std::uint32_t unit = 1; unit <= 0xFFFF; ++unit) {
    const wchar_t text[2] = {static_cast<wchar_t>(unit), 0};
    char utf8[4];
    std::uint32_t written = 0;
    ASSERT_EQ(encode_utf16_to_utf8_bounded(text, utf8, sizeof utf8, &written), kSuccess) << unit;
    wchar_t back[2];
    std::uint32_t back_written = 0;
    ASSERT_EQ(decode_utf8_bounded(utf8, back, sizeof back, &back_written), kSuccess) << unit;
    ASSERT_EQ(static_cast<std::uint32_t>(back[0]), unit);
    ASSERT_EQ(back_written, 4u);
  }
}

TEST(Utf8Codec, BoundedDecodeFailsAfterWritingWhatFits) {
  struct Case {
    std::uint32_t size;
    FailureCode expected;
    std::uint32_t units_written;
  };
  // "abc" needs 8 bytes with its terminator. At 7 or 6 only three whole units fit, and at 1 or 0
  // none do. The units that did fit stay written on failure.
  const Case cases[] = {{8, kSuccess, 4}, {7, kFailUtf16OutputFull, 3}, {6, kFailUtf16OutputFull, 3},
                        {1, kFailUtf16OutputFull, 0}, {0, kFailUtf16OutputFull, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    wchar_t out[8] = {L'#', L'#', L'#', L'#', L'#', L'#', L'#', L'#'};
    std::uint32_t written = 0;
    EXPECT_EQ(decode_utf8_bounded("abc", out, c.size, &written), c.expected);
    const wchar_t expected[] = {L'a', L'b', L'c', 0};
    for (std::uint32_t i = 0; i < c.units_written; ++i) EXPECT_EQ(out[i], expected[i]);
    EXPECT_EQ(out[c.units_written], L'#');  // nothing past what fitted
  }
}

TEST(Utf8Codec, BoundedEncodeOfEuro) {
  const wchar_t euro[] = {0x20AC, 0};
  char out[4] = {};
  std::uint32_t written = 0;
  ASSERT_EQ(encode_utf16_to_utf8_bounded(euro, out, 4, &written), kSuccess);
  EXPECT_EQ(written, 4u);
  EXPECT_EQ(std::memcmp(out, "\xE2\x82\xAC", 4), 0);
  EXPECT_EQ(encode_utf16_to_utf8_bounded(euro, out, 3, &written), kFailUtf8OutputFull);
}

TEST(Utf8Codec, CountedTexts) {
  std::uint32_t size = 0;
  EXPECT_EQ(measure_utf8_counted("\xE2\x82", 2, &size), kFailMeasureInvalidUtf8);
  ASSERT_EQ(measure_utf8_counted("a\0b", 3, &size), kSuccess);
  EXPECT_EQ(size, 6u);
  wchar_t out[3];
  decode_utf8_counted("a\0b", 3, out);
  EXPECT_EQ(out[0], L'a');
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(out[2], L'b');
}

TEST(Utf8Codec, ListDecodeEndsWithOneExtraUnit) {
  const char list[] = "ab\0\xC3\xA9\0";  // "ab", "é", then the empty text
  wchar_t out[8];
  std::uint32_t written = 0;
  ASSERT_EQ(decode_utf8_list_bounded(list, out, sizeof out, &written), kSuccess);
  // Twelve bytes hold the six units a, b, 0, e-acute, 0 and the closing 0; ten bytes cannot hold
  // the last one.
  EXPECT_EQ(written, 12u);
  const wchar_t expected[] = {L'a', L'b', 0, 0x00E9, 0, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i], expected[i]);
  EXPECT_EQ(decode_utf8_list_bounded(list, out, 10, &written), kFailUtf16OutputFull);
}

}  // namespace
