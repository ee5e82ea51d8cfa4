// Span writers of the pixel routines: each paints columns first..last
// (inclusive, already clipped) of one back-buffer row.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

struct PaletteSpan {
  std::uint8_t index;
  void operator()(std::uint8_t* row, std::int32_t first, std::int32_t last) const {
    std::memset(row + first, index, static_cast<std::size_t>(last - first + 1));
  }
};

struct TrueColourSpan {
  std::uint32_t pixel;
  void operator()(std::uint8_t* row, std::int32_t first, std::int32_t last) const {
    std::uint32_t* start = reinterpret_cast<std::uint32_t*>(row) + first;
    std::fill(start, start + (last - first + 1), pixel);
  }
};

// Transparency: per colour byte, blend_new[colour] + blend_old[pixel there].
// The new colour's part is looked up once; the two tables' entries at i add
// up to i, so no byte carries into the next.
struct BlendedSpan {
  std::uint32_t new_part;
  const std::uint8_t* blend_old;

  BlendedSpan(std::uint32_t pixel, const std::uint8_t* old_table, const std::uint8_t* new_table)
      : new_part(std::uint32_t{new_table[pixel & 0xFF]} | std::uint32_t{new_table[(pixel >> 8) & 0xFF]} << 8 |
                 std::uint32_t{new_table[(pixel >> 16) & 0xFF]} << 16),
        blend_old(old_table) {}

  void operator()(std::uint8_t* row, std::int32_t first, std::int32_t last) const {
    std::uint32_t* pixel = reinterpret_cast<std::uint32_t*>(row) + first;
    std::uint32_t* const end = reinterpret_cast<std::uint32_t*>(row) + last + 1;
    for (; pixel != end; ++pixel) {
      const std::uint32_t old = *pixel;
      *pixel = new_part + (std::uint32_t{blend_old[old & 0xFF]} | std::uint32_t{blend_old[(old >> 8) & 0xFF]} << 8 |
                           std::uint32_t{blend_old[(old >> 16) & 0xFF]} << 16);
    }
  }
};
