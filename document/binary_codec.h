// The binary document form: header, character codes and the keystream that
// scrambles every packed byte.
//
// File: 1A 'Q' 'X' 00, a seed byte, then the packed bit stream (most
// significant bit first, the last byte padded with zero bits), each byte
// scrambled. Codes: 0x60..0x7F take 6 bits (0, then c - 0x60 in 5 bits);
// 0x20..0x5F take 8 bits (1 0, then c AND 0x3F in 6 bits); every other byte
// takes 10 bits (1 1, then c in 8 bits). The 10-bit code of 0x7A is the end
// code: text never produces it, since 0x7A itself packs in 6 bits.
#pragma once

#include <cstdint>

inline constexpr std::uint8_t kBinaryHeader[4] = {0x1A, 0x51, 0x58, 0x00};
inline constexpr std::uint8_t kEndCodeByte = 0x7A;

// A character's code: `width` bits, right-aligned in `bits`.
struct PackedCode {
  std::uint16_t bits;
  std::uint8_t width;
};

PackedCode code_of_char(std::uint8_t c);
inline constexpr PackedCode kEndCode = {0x37A, 10};

// The keystream: a running key and a table of seven earlier keys.
struct KeyStream {
  std::uint8_t running;
  std::uint8_t table[7];
};

// next(x) = (x * 0x59 + 0x93) mod 256.
std::uint8_t next_keystream_byte(std::uint8_t x);

// table[j] = next applied j + 1 times to the seed; running = table[6].
KeyStream key_stream_from_seed(std::uint8_t seed);

// Advances the running key, swaps it into the table and gives the key byte
// that it replaced there.
std::uint8_t shuffle_key_byte(KeyStream* key);

// Stored byte = rotate-left-by-3(packed) + key byte; the reverse undoes it.
// Each call takes the next key byte, so both sides must go byte by byte.
std::uint8_t scramble_next_byte(KeyStream* key, std::uint8_t packed);
std::uint8_t descramble_next_byte(KeyStream* key, std::uint8_t stored);
