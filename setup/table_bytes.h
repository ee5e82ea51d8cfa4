// Reading the setup programs' byte tables (archive, registry, shortcut and
// removal tables): a tag byte whose low two bits give the record kind, then
// the record's fields, with no padding.
#pragma once

#include <cstdint>
#include <cstring>

inline constexpr std::uint8_t kRecordEnd = 0;     // ends the current level
inline constexpr std::uint8_t kRecordFolder = 3;  // a folder or key; children and an end follow

// The record kind of a tag: kRecordEnd, kRecordFolder, or 1 or 2 for a file,
// value or link.
inline std::uint8_t record_kind(std::uint8_t tag) { return tag & 3; }

inline std::uint8_t read_table_byte(const std::uint8_t** read) { return *(*read)++; }

// A little-endian 32-bit field.
inline std::uint32_t read_table_u32(const std::uint8_t** read) {
  std::uint8_t bytes[4];
  std::memcpy(bytes, *read, 4);
  *read += 4;
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}
