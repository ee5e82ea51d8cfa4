// PaletteColourTable: the program's own 236 colours, palette indices 10 to
// 245, and the ten named colours among them. In palette mode a pixel is the
// index itself; in true-colour mode the same entry gives its RGB value.
#pragma once

#include <array>
#include <cstdint>

struct PaletteRgb {
  std::uint8_t red, green, blue;
};
static_assert(sizeof(PaletteRgb) == 3);

inline constexpr std::uint32_t kFirstOwnColour = 10;
inline constexpr std::uint32_t kLastOwnColour = 245;
inline constexpr std::uint32_t kOwnColourCount = kLastOwnColour - kFirstOwnColour + 1;

// Entry k holds palette index k + 10.
extern const std::array<PaletteRgb, kOwnColourCount> kPaletteColourTable;

// Palette indices of black, gray, white, brown, red, yellow, green, cyan,
// blue and magenta, in the order of the colour codes.
inline constexpr std::uint8_t kNamedColourPaletteTable[10] = {20, 24, 22, 30, 74, 103, 131, 160, 189, 217};

// Landmarks of the table.
inline constexpr std::uint32_t kPaletteBlack = 20;
inline constexpr std::uint32_t kPaletteWhite = 22;
inline constexpr std::uint32_t kHueRampFirst = 74;  // red; the ramp turns once over 172 entries
inline constexpr std::uint32_t kHueRampLength = 172;

// 0x00RRGGBB of a palette index; black for the system's entries (0 to 9 and
// 246 to 255), which the program never draws with.
std::uint32_t palette_rgb(std::uint32_t index);
