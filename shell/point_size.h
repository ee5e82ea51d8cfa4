// Point sizes of fonts and heights in pixels of the display.
#pragma once

#include <cstdint>

// points * pixels per inch / 72, halves rounded up.
constexpr std::int32_t points_to_pixels(std::int32_t points, std::int32_t pixels_per_inch) {
  const std::int32_t product = points * pixels_per_inch;
  return product / 72 + (2 * (product % 72) >= 72 ? 1 : 0);
}
