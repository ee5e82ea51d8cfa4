// The pixel writers: lines of every kind, clipped exactly, and the trapezoid
// fill with its clipping, continuation and blending, in both depths. Every
// test also checks that nothing was written outside the buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <set>
#include <utility>

#include "render/effect_bits.h"
#include "render/plot_settings.h"
#include "render/projection.h"
#include "render_test_support.h"

namespace {

using render_test::GuardedBackbuffer;
using PixelSet = std::set<std::pair<int, int>>;

// Every test clears to this value and finds drawn pixels as those that differ from it, so the ink
// must never equal it in either depth.
constexpr std::uint32_t kBackground = 0;
constexpr std::uint32_t kInk = 0x00ABCDEF;  // low byte 0xEF in 8-bit mode

// An 8-bit pixel is one byte, so the ink is cut to its low byte; comparing at() with ink(depth)
// then matches what the writer can store in each depth.
std::uint32_t ink(int depth) { return depth == 8 ? kInk & 0xFF : kInk; }

// changed() lists pixels row by row, and a set ignores that order, so expected pixels can be
// written in any order.
PixelSet to_set(const std::vector<std::pair<int, int>>& pixels) { return PixelSet(pixels.begin(), pixels.end()); }

// The vertices get their out-codes from the clip in force when this runs, and the edge is prepared
// from them, so set_clip must come before draw_line. The line goes through whatever writer the
// state holds in draw_line_hook.
void draw_line(GuardedBackbuffer& buffer, int x1, int y1, int x2, int y2, int depth) {
  StateBlock* state = buffer.state();
  ScreenVertex a = render_test::screen_point(state, x1, y1);
  ScreenVertex b = render_test::screen_point(state, x2, y2);
  const EdgeRecord edge = render_test::edge_between(state, &a, &b, ink(depth));
  state->draw_line_hook(state, &edge);
}

// Pixels of a line drawn with no clipping at all: in a buffer large enough to
// hold it, shifted so that its ends lie inside.
PixelSet unclipped_line(int x1, int y1, int x2, int y2, int depth) {
  // The ends used here, for example x in -60..95 and y in -60..85, land at 40..195 and 40..185
  // after the shift, well inside the 300 x 300 buffer.
  constexpr int kShift = 100;
  // Built once per depth and reused by every call, hence the clear first; a returned set stays
  // valid, but the buffer is overwritten by the next call.
  static GuardedBackbuffer big_8(300, 300, 8);
  static GuardedBackbuffer big_32(300, 300, 32);
  GuardedBackbuffer& big = depth == 8 ? big_8 : big_32;
  big.clear(kBackground);
  draw_line(big, x1 + kShift, y1 + kShift, x2 + kShift, y2 + kShift, depth);
  PixelSet result;
  // Shifting back gives the line's own coordinates, which may be negative or lie beyond the
  // caller's buffer; callers filter them.
  for (const auto& [x, y] : big.changed(kBackground)) result.emplace(x - kShift, y - kShift);
  return result;
}

class Lines : public ::testing::TestWithParam<int> {};

// Each case lists every pixel of the line, so the set comparison checks both that these pixels are
// drawn and that no others are.
TEST_P(Lines, KindsDrawTheirRunsPixelByPixel) {
  const int depth = GetParam();
  struct Case {
    int x1, y1, x2, y2;
    PixelSet pixels;
  } cases[] = {
      // Shallow right: runs 10-11, 12-13, 14 and 10-11, 12-14, 15-16.
      {10, 10, 14, 12, {{10, 10}, {11, 10}, {12, 11}, {13, 11}, {14, 12}}},
      {10, 10, 16, 12, {{10, 10}, {11, 10}, {12, 11}, {13, 11}, {14, 11}, {15, 12}, {16, 12}}},
      // Shallow left: 14, 13-12, 11-10.
      {14, 10, 10, 12, {{14, 10}, {13, 11}, {12, 11}, {11, 12}, {10, 12}}},
      // Steep right: columns 10, 10, 11, 11, 11; steep left mirrors it.
      {10, 10, 11, 14, {{10, 10}, {10, 11}, {11, 12}, {11, 13}, {11, 14}}},
      {11, 10, 10, 14, {{11, 10}, {11, 11}, {10, 12}, {10, 13}, {10, 14}}},
      // Either end may come first.
      {11, 14, 10, 10, {{10, 10}, {10, 11}, {11, 12}, {11, 13}, {11, 14}}},
      // Horizontal, vertical, a single pixel.
      {9, 5, 3, 5, {{3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}}},
      {4, 2, 4, 5, {{4, 2}, {4, 3}, {4, 4}, {4, 5}}},
      {7, 7, 7, 7, {{7, 7}}},
      // 45 degrees: one pixel per row either way.
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
  };
  for (const Case& c : cases) {
    // A fresh buffer per case keeps one case's pixels from counting in the next.
    GuardedBackbuffer buffer(20, 20, depth);
    draw_line(buffer, c.x1, c.y1, c.x2, c.y2, depth);
    EXPECT_EQ(to_set(buffer.changed(kBackground)), c.pixels) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    // changed() only shows that a pixel differs from the background; this checks that it holds
    // exactly the ink.
    for (const auto& [x, y] : c.pixels) EXPECT_EQ(buffer.at(x, y), ink(depth));
    EXPECT_TRUE(buffer.guards_intact());
  }
}

TEST_P(Lines, ClippedLinesDrawExactlyTheirInsidePixels) {
  const int depth = GetParam();
  // Drawing area columns 5..34, rows 4..25 of a 40 x 30 buffer; ends range
  // over a wide margin on every side.
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> x_of(-60, 95);
  std::uniform_int_distribution<int> y_of(-60, 85);
  int drawn = 0;
  GuardedBackbuffer buffer(40, 30, depth);
  buffer.set_clip(5, 34, 4, 25);
  // The fixed seed repeats the same 400 lines on every run, and a failure prints the ends so the
  // line can be drawn again by hand.
  for (int i = 0; i < 400; ++i) {
    const int x1 = x_of(random), y1 = y_of(random), x2 = x_of(random), y2 = y_of(random);
    buffer.clear(kBackground);
    draw_line(buffer, x1, y1, x2, y2, depth);
    PixelSet expected;
    // The expected set is the unclipped line cut to the area, so clipping must not move any pixel:
    // starting a line at its first inside pixel must reach exactly the columns the full line does.
    for (const auto& [x, y] : unclipped_line(x1, y1, x2, y2, depth)) {
      if (x >= 5 && x <= 34 && y >= 4 && y <= 25) expected.emplace(x, y);
    }
    // ASSERT stops at the first bad line instead of reporting hundreds of failures for one fault.
    ASSERT_EQ(to_set(buffer.changed(kBackground)), expected) << x1 << "," << y1 << " " << x2 << "," << y2;
    ASSERT_TRUE(buffer.guards_intact());
    // Counts only lines with at least one pixel inside the area, so a sample that misses it cannot
    // pass unnoticed.
    drawn += expected.empty() ? 0 : 1;
  }
  EXPECT_GT(drawn, 100);  // the sample really crosses the area
}

TEST_P(Lines, EdgeCasesOfClipping) {
  const int depth = GetParam();
  GuardedBackbuffer buffer(40, 30, depth);
  buffer.set_clip(5, 34, 4, 25);
  // Both ends right of the area: nothing, however steep.
  draw_line(buffer, 35, 0, 39, 29, depth);
  draw_line(buffer, 36, 0, 36, 29, depth);
  EXPECT_TRUE(buffer.changed(kBackground).empty());

  // A shallow line cut at the bottom ends with the last pixel of the bottom row.
  draw_line(buffer, 5, 22, 25, 27, depth);
  int last_in_bottom_row = -1;
  for (const auto& [x, y] : buffer.changed(kBackground)) {
    EXPECT_LE(y, 25);
    if (y == 25) last_in_bottom_row = std::max(last_in_bottom_row, x);
  }
  PixelSet unclipped = unclipped_line(5, 22, 25, 27, depth);
  int expected_last = -1;
  for (const auto& [x, y] : unclipped) {
    if (y == 25) expected_last = std::max(expected_last, x);
  }
  EXPECT_EQ(last_in_bottom_row, expected_last);
  EXPECT_TRUE(buffer.guards_intact());
}

TEST_P(Lines, HugeAndUndefinedEndsNeverWriteOutside) {
  const int depth = GetParam();
  GuardedBackbuffer buffer(37, 23, depth);
  // reach is used both as a large positive and as a large negative coordinate, so ends lie far
  // outside on every side.
  const int reach = kScreenLimit;
  const int cases[][4] = {
      {-reach, -reach, reach, reach}, {reach, -reach, -reach, reach}, {-reach, 10, reach, 11},
      {10, -reach, 11, reach},        {-reach, -reach, 5, 5},         {5, 5, reach, 7},
      {-reach, reach, reach, -reach}, {0, -reach, 36, reach},
  };
  // All eight lines go into the same buffer without clearing; the next check only needs at least
  // one of them to leave a pixel.
  for (const auto& c : cases) draw_line(buffer, c[0], c[1], c[2], c[3], depth);
  EXPECT_FALSE(buffer.changed(kBackground).empty());
  EXPECT_TRUE(buffer.guards_intact());

  // Records with any contents at all: clipped to the area, never outside.
  std::mt19937 random(99);
  for (int i = 0; i < 2000; ++i) {
    // Fields are filled straight from random bits without prepare_edge, so step, dx and rows need
    // not agree. About half the time first_x lies in -20..59 and first_y in -20..39, starting near
    // the buffer; rows is a raw 32-bit value one time in three, otherwise 0..63.
    EdgeRecord edge{};
    // A 64-bit value built from two 32-bit generator outputs, high word first.
    edge.step = static_cast<Fixed>(std::uint64_t{random()} << 32 | random());
    edge.dx = static_cast<std::int32_t>(random());
    edge.rows = static_cast<std::int32_t>(random() % 3 == 0 ? random() : random() % 64);
    edge.first_x = static_cast<std::int32_t>(random() % 2 ? random() : random() % 80) - 20;
    edge.first_y = static_cast<std::int32_t>(random() % 2 ? random() : random() % 60) - 20;
    edge.colour = ink(depth);
    buffer.state()->draw_line_hook(buffer.state(), &edge);
  }
  EXPECT_TRUE(buffer.guards_intact());
}

TEST_P(Lines, EmptyDrawingAreaDrawsNothing) {
  const int depth = GetParam();
  GuardedBackbuffer buffer(20, 20, depth);
  // Each of these clips has an empty range on one axis, and neither line may draw.
  buffer.set_clip(0, 19, 5, 4);  // bottom above top
  draw_line(buffer, 0, 0, 19, 19, depth);
  buffer.set_clip(10, 9, 0, 19);  // right left of left
  draw_line(buffer, 0, 0, 19, 19, depth);
  EXPECT_TRUE(buffer.changed(kBackground).empty());
  EXPECT_TRUE(buffer.guards_intact());
}

// Each Lines test runs once with 8-bit and once with 32-bit pixels.
INSTANTIATE_TEST_SUITE_P(BothDepths, Lines, ::testing::Values(8, 32));

class Trapezoids : public ::testing::TestWithParam<int> {
 protected:
  // A trapezoid from row y: `rows` rows, boundaries at whole columns.
  static void set(StateBlock* state, int y, std::uint32_t rows, int left, Fixed left_step, int right, Fixed right_step,
                  std::uint32_t colour) {
    TrapezoidFillParams& t = state->trapezoid_params;
    t.y = y;
    t.rows = rows;
    t.left_x = fixed_from_int(left);
    t.left_step = left_step;
    t.right_x = fixed_from_int(right);
    t.right_step = right_step;
    t.colour = colour;
  }
};

TEST_P(Trapezoids, PaintsRowsBetweenTheBoundariesAndAdvances) {
  const int depth = GetParam();
  GuardedBackbuffer buffer(20, 12, depth);
  StateBlock* state = buffer.state();
  set(state, 2, 4, 5, kFixedOne, 6, 2 * kFixedOne, ink(depth));
  state->fill_trapezoid_hook(state);
  PixelSet expected;
  for (int row = 0; row < 4; ++row) {
    for (int x = 5 + row; x <= 6 + 2 * row; ++x) expected.emplace(x, 2 + row);
  }
  EXPECT_EQ(to_set(buffer.changed(kBackground)), expected);
  const TrapezoidFillParams& t = state->trapezoid_params;
  EXPECT_EQ(t.y, 6);
  EXPECT_EQ(t.rows, 0u);
  EXPECT_EQ(t.left_x, fixed_from_int(9));
  EXPECT_EQ(t.right_x, fixed_from_int(14));

  // The continue entry carries y and the left boundary over.
  state->trapezoid_params.rows = 2;
  state->trapezoid_params.right_x = fixed_from_int(10);
  state->trapezoid_params.right_step = 0;
  state->fill_trapezoid_next_hook(state);
  for (int x = 9; x <= 10; ++x) EXPECT_EQ(buffer.at(x, 6), ink(depth));
  EXPECT_EQ(buffer.at(10, 7), ink(depth));
  EXPECT_EQ(buffer.at(9, 7), kBackground);  // left is at 10 by then
  EXPECT_EQ(state->trapezoid_params.y, 8);
  EXPECT_TRUE(buffer.guards_intact());
}

TEST_P(Trapezoids, ClipsToTheDrawingArea) {
  const int depth = GetParam();
  GuardedBackbuffer buffer(20, 12, depth);
  StateBlock* state = buffer.state();
  buffer.set_clip(3, 15, 2, 9);

  // Starting below the bottom: nothing changes.
  set(state, 10, 5, 0, 0, 19, 0, ink(depth));
  const TrapezoidFillParams before = state->trapezoid_params;
  state->fill_trapezoid_hook(state);
  EXPECT_EQ(state->trapezoid_params.y, before.y);
  EXPECT_EQ(state->trapezoid_params.rows, before.rows);

  // Ending above the top: only y and both boundaries advance.
  set(state, -3, 4, 1, kFixedOne, 2, -kFixedOne, ink(depth));
  state->fill_trapezoid_hook(state);
  EXPECT_EQ(state->trapezoid_params.y, 1);
  EXPECT_EQ(state->trapezoid_params.rows, 0u);
  EXPECT_EQ(state->trapezoid_params.left_x, fixed_from_int(5));
  EXPECT_EQ(state->trapezoid_params.right_x, fixed_from_int(-2));
  EXPECT_TRUE(buffer.changed(kBackground).empty());

  // Across all four edges: exactly the area.
  set(state, -5, 100, -50, 0, 70, 0, ink(depth));
  state->fill_trapezoid_hook(state);
  PixelSet area;
  for (int y = 2; y <= 9; ++y) {
    for (int x = 3; x <= 15; ++x) area.emplace(x, y);
  }
  EXPECT_EQ(to_set(buffer.changed(kBackground)), area);
  EXPECT_EQ(state->trapezoid_params.y, 10);

  // A row whose left boundary lies right of its right one paints nothing.
  buffer.clear(kBackground);
  set(state, 4, 3, 9, -kFixedOne, 7, kFixedOne, ink(depth));
  state->fill_trapezoid_hook(state);
  EXPECT_EQ(to_set(buffer.changed(kBackground)), (PixelSet{{8, 5}, {7, 6}, {8, 6}, {9, 6}}));
  EXPECT_EQ(state->trapezoid_params.left_x, fixed_from_int(6));
  EXPECT_TRUE(buffer.guards_intact());
}

TEST_P(Trapezoids, WildRecordsAndEmptyAreasNeverWriteOutside) {
  const int depth = GetParam();
  GuardedBackbuffer buffer(21, 13, depth);
  StateBlock* state = buffer.state();
  std::mt19937 random(7);
  for (int i = 0; i < 3000; ++i) {
    TrapezoidFillParams& t = state->trapezoid_params;
    // About half the time y and rows are small enough that some rows fall near the buffer; the
    // boundaries and steps are raw 64-bit values.
    t.y = static_cast<std::int32_t>(random() % 2 ? random() : random() % 40) - 10;
    t.rows = random() % 2 ? random() : random() % 40;
    t.left_x = static_cast<Fixed>(std::uint64_t{random()} << 32 | random());
    t.right_x = static_cast<Fixed>(std::uint64_t{random()} << 32 | random());
    t.left_step = static_cast<Fixed>(std::uint64_t{random()} << 32 | random());
    t.right_step = static_cast<Fixed>(std::uint64_t{random()} << 32 | random());
    t.colour = ink(depth);
    state->fill_trapezoid_hook(state);
  }
  EXPECT_TRUE(buffer.guards_intact());

  buffer.clear(kBackground);
  // clip_rect is assigned directly, not through set_clip, so the braces follow ClipRect's own
  // field order; with each of the three rectangles neither the trapezoid fill nor
  // fill_drawing_area may paint.
  for (const ClipRect clip : {ClipRect{0, 20, 5, 6}, ClipRect{11, 10, 12, 0}, ClipRect{0, -1, -20, 0}}) {
    state->clip_rect = clip;
    set(state, 0, 13, 0, 0, 20, 0, ink(depth));
    state->fill_trapezoid_hook(state);
    fill_drawing_area(state, ink(depth));
  }
  EXPECT_TRUE(buffer.changed(kBackground).empty());
  EXPECT_TRUE(buffer.guards_intact());
}

TEST_P(Trapezoids, FillsTheDrawingArea) {
  const int depth = GetParam();
  GuardedBackbuffer buffer(9, 7, depth);
  // Columns 1..7 and rows 2..6, both inclusive, make 7 by 5 = 35 pixels; the two checked corners
  // show the bounds are inclusive.
  buffer.set_clip(1, 7, 2, 6);
  fill_drawing_area(buffer.state(), ink(depth));
  EXPECT_EQ(buffer.changed(kBackground).size(), 7u * 5u);
  EXPECT_EQ(buffer.at(1, 2), ink(depth));
  EXPECT_EQ(buffer.at(7, 6), ink(depth));
  EXPECT_TRUE(buffer.guards_intact());
}

INSTANTIATE_TEST_SUITE_P(BothDepths, Trapezoids, ::testing::Values(8, 32));

TEST(TrueColourFill, BlendsWithTheBlendTables) {
  constexpr std::uint32_t kOld = 0x00204060;
  constexpr std::uint32_t kColour = 0x00FF8000;
  struct Case {
    double transparency;
    bool effect_on;
    std::uint32_t result;
  } cases[] = {
      {0.5, true, 0x00906030},  // red 128 + 16, green 64 + 32, blue 0 + 48
      {0.0, true, kColour},     // opaque
      {1.0, true, kOld},        // leaves the buffer as it was
      {0.5, false, kColour},    // effect bit clear: no blending
  };
  for (const Case& c : cases) {
    // The last constructor argument fills every pixel with kOld before the state is touched.
    GuardedBackbuffer buffer(6, 3, 32, kOld);
    StateBlock* state = buffer.state();
    apply_transparency(state, c.transparency);
    // Only the effect bit is cleared; whatever apply_transparency set up is left alone, so the
    // fill must look at the bit itself.
    if (!c.effect_on) state->flags = static_cast<std::uint8_t>(state->flags & ~kEffectTransparency);
    fill_drawing_area(state, kColour);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 6; ++x) ASSERT_EQ(buffer.at(x, y), c.result) << c.transparency;
    }
    EXPECT_TRUE(buffer.guards_intact());
  }
}

TEST(TrueColourFill, NoChannelCarriesIntoTheNext) {
  GuardedBackbuffer buffer(16, 16, 32);
  StateBlock* state = buffer.state();
  for (double t : {0.1, 1.0 / 3, 0.5, 0.9}) {
    apply_transparency(state, t);
    for (int y = 0; y < 16; ++y) {
      // Subtracting x * 0x0F0F01 + y from white never borrows across bytes: at x 15 and y 15 it is
      // 0xE1E11E, leaving 0x1E1EE1, so every channel gets its own value.
      for (int x = 0; x < 16; ++x) buffer.set(x, y, 0x00FFFFFF - static_cast<std::uint32_t>(x * 0x0F0F01 + y));
    }
    fill_drawing_area(state, 0x00FFFFFF);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const std::uint32_t old = 0x00FFFFFF - static_cast<std::uint32_t>(x * 0x0F0F01 + y);
        for (int shift = 0; shift < 24; shift += 8) {
          // Each channel must equal the table sum for its own byte alone; since the compared byte
          // cannot exceed 255, a sum above 255 or a carry from a lower channel would fail here.
          const int expected = state->blend_new[255] + state->blend_old[(old >> shift) & 0xFF];
          ASSERT_EQ(static_cast<int>((buffer.at(x, y) >> shift) & 0xFF), expected);
        }
        ASSERT_EQ(buffer.at(x, y) >> 24, 0u);
      }
    }
  }
}

}  // namespace
