/*
 * Packs characters into variable-width codes and runs the seeded keystream that scrambles each
 * packed byte. A writer and a reader must build their KeyStream from the same seed. They must then
 * call scramble_next_byte and descramble_next_byte once per stored byte, in the same order,
 * because every call moves the running key and the table on.
 */
#include "document/binary_codec.h"

PackedCode code_of_char(std::uint8_t c) {
  if (c >= 0x60 && c <= 0x7F) return {static_cast<std::uint16_t>(c - 0x60), 6};
  // The mask keeps the low six bits. For example, 'A' (0x41) gives 0x80 | 0x01 = 0x81, which is
  // read as 1 0 000001.
  if (c >= 0x20 && c <= 0x5F) return {static_cast<std::uint16_t>(0x80 | (c & 0x3F)), 8};
  return {static_cast<std::uint16_t>(0x300 | c), 10};
}

std::uint8_t next_keystream_byte(std::uint8_t x) { return static_cast<std::uint8_t>(x * 0x59 + 0x93); }

KeyStream key_stream_from_seed(std::uint8_t seed) {
  KeyStream key;
  std::uint8_t x = seed;
  for (std::uint8_t& entry : key.table) {
    x = next_keystream_byte(x);
    entry = x;
  }
  key.running = x;
  return key;
}

std::uint8_t shuffle_key_byte(KeyStream* key) {
  key->running = next_keystream_byte(key->running);
  // running % 7 picks one of the seven slots, 0 to 6. The key given out is the one that slot held
  // before this call.
  std::uint8_t& slot = key->table[key->running % 7];
  const std::uint8_t replaced = slot;
  slot = key->running;
  return replaced;
}

std::uint8_t scramble_next_byte(KeyStream* key, std::uint8_t packed) {
  const std::uint8_t rotated = static_cast<std::uint8_t>((packed << 3) | (packed >> 5));
  return static_cast<std::uint8_t>(rotated + shuffle_key_byte(key));
}

std::uint8_t descramble_next_byte(KeyStream* key, std::uint8_t stored) {
  const std::uint8_t rotated = static_cast<std::uint8_t>(stored - shuffle_key_byte(key));
  return static_cast<std::uint8_t>((rotated >> 3) | (rotated << 5));
}
