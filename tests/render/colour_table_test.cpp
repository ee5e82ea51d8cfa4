// The palette's own colours, the colour codes and the per-cell colour rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/colour_codes.h"
#include "render/palette_table.h"
#include "render/pixel_format.h"
#include "render_test_support.h"

namespace {

struct PaletteCase {
  std::uint32_t index;
  std::uint8_t red, green, blue;
};

// Spot checks across the table, including neighbours on each side of the ramp's turning points.
TEST(PaletteColourTable, EntriesAtListedIndices) {
  const PaletteCase cases[] = {
      {10, 200, 200, 255}, {20, 0, 0, 0},      {22, 255, 255, 255}, {24, 196, 196, 196}, {30, 255, 128, 64},
      {48, 100, 0, 100},   {63, 255, 209, 255}, {70, 0, 0, 255},     {71, 255, 0, 0},     {72, 192, 0, 255},
      {73, 255, 0, 192},   {74, 255, 0, 0},     {75, 255, 43, 0},    {102, 255, 252, 0},  {103, 254, 255, 0},
      {131, 17, 255, 0},   {132, 0, 255, 31},   {160, 0, 255, 255},  {161, 0, 251, 255},  {188, 0, 31, 255},
      {189, 17, 0, 255},   {217, 254, 0, 255},  {218, 255, 0, 252},  {245, 255, 0, 43},
  };
  for (const PaletteCase& c : cases) {
    // The table starts at the first own colour, so an index is offset by kFirstOwnColour.
    const PaletteRgb& entry = kPaletteColourTable[c.index - kFirstOwnColour];
    EXPECT_EQ(entry.red, c.red) << c.index;
    EXPECT_EQ(entry.green, c.green) << c.index;
    EXPECT_EQ(entry.blue, c.blue) << c.index;
    EXPECT_EQ(palette_rgb(c.index), std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 | c.blue) << c.index;
  }
}

// Entry 160 + j has the red of 160 - j with green and blue swapped: j = 28 pairs 132 (0, 255, 31)
// with 188 (0, 31, 255). j up to 85 covers indices 75 to 245.
TEST(PaletteColourTable, SecondHalfMirrorsFirstAboutCyan) {
  for (std::uint32_t j = 1; j <= 85; ++j) {
    const PaletteRgb& below = kPaletteColourTable[160 - j - kFirstOwnColour];
    const PaletteRgb& above = kPaletteColourTable[160 + j - kFirstOwnColour];
    EXPECT_EQ(above.red, below.red) << j;
    EXPECT_EQ(above.green, below.blue) << j;
    EXPECT_EQ(above.blue, below.green) << j;
  }
}

TEST(PaletteColourTable, SystemEntriesHaveNoColourOfTheirOwn) {
  // Indices outside the program's own range, including one past the palette, give 0.
  for (std::uint32_t index : {0u, 9u, 246u, 255u, 1000u}) EXPECT_EQ(palette_rgb(index), 0u) << index;
}

TEST(ColourCodes, FixedCodesToPaletteIndices) {
  const std::uint32_t named[] = {20, 24, 22, 30, 74, 103, 131, 160, 189, 217};
  // The ten fixed codes map in code order onto the same ten indices for surfaces and vectors
  // alike.
  for (int n = 0; n < 10; ++n) {
    EXPECT_EQ(fixed_colour_index(kSurfaceBlack + n), named[n]) << n;
    EXPECT_EQ(fixed_colour_index(kVectorBlack + n), named[n]) << n;
  }
  // Codes that are not fixed colours, and codes out of range such as 126 or -1, fall back to
  // black.
  for (ColourCode code : {kSurfaceByHeight, kSurfaceBySteepness, kSurfaceByExpression, kVectorByHeight, 126, -1}) {
    EXPECT_EQ(fixed_colour_index(code), kPaletteBlack) << code;
  }
}

TEST(ColourCodes, PaletteIndexBecomesThePixelOfTheBuffersDepth) {
  render_test::GuardedBackbuffer palette(4, 4, 8);
  render_test::GuardedBackbuffer true_colour(4, 4, 32);
  const std::uint32_t cases[][2] = {{20, 0x000000}, {22, 0xFFFFFF}, {74, 0xFF0000}, {160, 0x00FFFF}, {189, 0x1100FF}};
  for (const auto& c : cases) {
    // An 8-bit buffer takes the index itself as its pixel; a 32-bit buffer takes the entry's
    // 0x00RRGGBB value, so 189 gives 0x1100FF.
    EXPECT_EQ(palette_pixel(palette.state(), c[0]), c[0]);
    EXPECT_EQ(palette_pixel(true_colour.state(), c[0]), c[1]) << c[0];
  }
}

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kInfinity = std::numeric_limits<long double>::infinity();

TEST(CellColours, SurfaceByHeight) {
  // Saved z range -1..1 with 21 samples: step 0.1, so the ramp runs from the
  // top cell's centre (0.95) to the bottom cell's centre (-0.95).
  struct Case {
    long double centre_z;
    std::uint32_t index;
  } cases[] = {
      {0.95L, 74},           // top cell: red
      {-0.95L, 74 + 114},    // bottom cell: blue end of the height span
      {0.0L, 74 + 57},       // middle
      {1.5L, 74 + 57},       // above the range: negative step
      {kNaN, 74 + 57},
      {-10.0L, 245},         // far below: kept on the ramp
  };
  // Every case shares the range and count, so only the centre moves the index along the 114 steps
  // from red at 74, with 74 + 57 as the middle.
  for (const Case& c : cases) EXPECT_EQ(surface_height_index(c.centre_z, -1.0L, 1.0L, 21), c.index);
}

TEST(CellColours, SurfaceByExpression) {
  struct Case {
    long double value;
    std::uint32_t index;
  } cases[] = {
      {3.0L, 74},              // whole numbers: 1 - 0 = 1 turns once round to red
      {0.5L, 74 + 86},         // half a turn
      {0.25L, 74 + 129},       // round(172 * 0.75)
      {-0.25L, 74 + 43},       // frac(-0.25) = 0.75
      {1e30L, 74},
      {kNaN, 74 + 57},
      {kInfinity, 74 + 57},
  };
  // A non-finite value lands on the middle of the ramp, 74 + 57, as it does for height.
  for (const Case& c : cases) EXPECT_EQ(surface_expression_index(c.value), c.index) << static_cast<double>(c.value);
}

TEST(CellColours, VectorRules) {
  // Heights map onto steps 0 to 114 from red, clamped at both ends, with the maximum giving red.
  EXPECT_EQ(vector_height_index(1.0L, -1.0L, 1.0L), 74u);
  EXPECT_EQ(vector_height_index(-1.0L, -1.0L, 1.0L), 74u + 114);
  EXPECT_EQ(vector_height_index(-5.0L, -1.0L, 1.0L), 74u + 114);  // above 114
  EXPECT_EQ(vector_height_index(5.0L, -1.0L, 1.0L), 74u);         // negative
  EXPECT_EQ(vector_height_index(kNaN, -1.0L, 1.0L), 74u + 57);

  // The ratio of the two arguments runs from 1 to -1 across the same 114 steps; a zero length
  // gives NaN and so the middle.
  EXPECT_EQ(vector_steepness_index(1.0L, 1.0L), 74u);        // straight up
  EXPECT_EQ(vector_steepness_index(0.0L, 1.0L), 74u + 57);   // level
  EXPECT_EQ(vector_steepness_index(-1.0L, 1.0L), 74u + 114); // straight down
  EXPECT_EQ(vector_steepness_index(0.0L, 0.0L), 74u + 57);   // zero length: NaN

  EXPECT_EQ(vector_expression_index(3.0L), 74u + 171);  // 172 is held at 171
  EXPECT_EQ(vector_expression_index(0.5L), 74u + 86);
  // Unlike the surface rule, NaN here gives 74 + 85.
  EXPECT_EQ(vector_expression_index(kNaN), 74u + 85);
}

}  // namespace
