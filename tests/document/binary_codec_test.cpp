/*
 * Tests the binary document codec: the variable-width character codes with their end code, and the
 * byte scrambling. The key stream is seeded, filled into a seven-byte table, and shuffled per
 * byte. Scrambling and descrambling from the same seed must round-trip.
 */
#include "document/binary_codec.h"

#include <gtest/gtest.h>

namespace {

TEST(BinaryCodec, CodeWidthsByCharacterClass) {
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    const PackedCode code = code_of_char(static_cast<std::uint8_t>(c));
    // Three widths, for example: 'a' (0x61) gives 6 bits 1, 'A' (0x41) gives 8 bits 0x81, and '\n'
    // (0x0A) gives 10 bits 0x30A.
    if (c >= 0x60 && c <= 0x7F) {
      EXPECT_EQ(code.width, 6);
      EXPECT_EQ(code.bits, c - 0x60);
    } else if (c >= 0x20 && c <= 0x5F) {
      EXPECT_EQ(code.width, 8);
      EXPECT_EQ(code.bits, 0x80 | (c & 0x3F));
    } else {
      EXPECT_EQ(code.width, 10);
      EXPECT_EQ(code.bits, 0x300 | c);
    }
    // No character may encode to the end code, or a reader would stop early.
    EXPECT_FALSE(code.width == kEndCode.width && code.bits == kEndCode.bits);
  }
  EXPECT_EQ(kEndCode.bits, 0x37A);
}

TEST(BinaryCodec, KeyStreamFromSeed) {
  EXPECT_EQ(next_keystream_byte(0x00), 0x93);
  // Each key byte is the previous one times 0x59 plus 0x93, mod 256.
  EXPECT_EQ(next_keystream_byte(0x93), static_cast<std::uint8_t>(0x93 * 0x59 + 0x93));
  const KeyStream key = key_stream_from_seed(0);
  std::uint8_t x = 0;
  // The table holds the first seven key bytes after the seed, and running holds the seventh.
  for (int j = 0; j < 7; ++j) {
    x = next_keystream_byte(x);
    EXPECT_EQ(key.table[j], x);
  }
  EXPECT_EQ(key.running, x);
}

TEST(BinaryCodec, ShuffleSwapsTheRunningKeyIntoTheTable) {
  KeyStream key = key_stream_from_seed(0x5A);
  const KeyStream before = key;
  const std::uint8_t running = next_keystream_byte(before.running);
  // The new running byte chooses a slot by value mod 7, that slot's old byte is returned, and the
  // new byte replaces it.
  const int slot = running % 7;
  EXPECT_EQ(shuffle_key_byte(&key), before.table[slot]);
  EXPECT_EQ(key.running, running);
  EXPECT_EQ(key.table[slot], running);
}

TEST(BinaryCodec, DescrambleUndoesScrambleForEverySeed) {
  for (int seed = 0; seed < 256; ++seed) {
    KeyStream writer = key_stream_from_seed(static_cast<std::uint8_t>(seed));
    KeyStream reader = writer;
    for (int b = 0; b < 256; ++b) {
      const std::uint8_t stored = scramble_next_byte(&writer, static_cast<std::uint8_t>(b));
      // Covers all 256 seeds with 256 bytes each, with writer and reader starting from identical
      // copies.
      ASSERT_EQ(descramble_next_byte(&reader, stored), b) << "seed " << seed;
    }
  }
}

}  // namespace
