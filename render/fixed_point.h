// Signed 32.32 fixed point: a 64-bit two's-complement value with 32 fraction
// bits, stored as the fraction dword followed by the integer dword. Sums and
// products wrap instead of overflowing, so that no record content, however
// wild, makes the arithmetic undefined; the pixel writers clip every result
// against the drawing area before it becomes an address.
#pragma once

#include <cstdint>

using Fixed = std::int64_t;

inline constexpr Fixed kFixedOne = Fixed{1} << 32;

inline constexpr Fixed fixed_from_int(std::int64_t value) {
  return static_cast<Fixed>(static_cast<std::uint64_t>(value) << 32);
}

// The pixel column (or row) of a position: its integer part, rounded down.
inline constexpr std::int64_t fixed_floor(Fixed value) { return value >> 32; }

inline constexpr std::uint32_t fixed_fraction(Fixed value) { return static_cast<std::uint32_t>(value); }

inline constexpr Fixed fixed_add(Fixed a, Fixed b) {
  return static_cast<Fixed>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

inline constexpr Fixed fixed_multiply(std::int64_t count, Fixed step) {
  return static_cast<Fixed>(static_cast<std::uint64_t>(count) * static_cast<std::uint64_t>(step));
}
