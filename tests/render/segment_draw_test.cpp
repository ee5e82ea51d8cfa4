// Vector segments: placement and clipping, arrowheads, colours and shading,
// drawn through a recording line slot. The frame's plot units are its
// normalised coordinates (centre 0, scale 1); the parallel projection puts
// normalised (x, z) at screen (100 + 100 x, 100 - 100 z), depth y + 0.5.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "formula/node_kinds.h"
#include "render/colour_codes.h"
#include "render/palette_table.h"
#include "render/plot_settings.h"
#include "render/projection.h"
#include "render/render_frame.h"
#include "render/segment_draw.h"
#include "render_test_support.h"

namespace {

using render_test::GuardedBackbuffer;

struct Line {
  std::pair<int, int> a, b;  // upper (or left) end first
  std::uint32_t colour;
};

std::vector<Line>* g_lines = nullptr;

void record_line(StateBlock*, const EdgeRecord* edge) {
  g_lines->push_back({{edge->first_x, edge->first_y}, {edge->first_x + edge->dx, edge->first_y + edge->rows},
                      edge->colour});
}

constexpr std::uint8_t kTip = 1;
constexpr std::uint8_t kTail = 3;
constexpr std::uint8_t kCentre = 0;

class Segments : public ::testing::TestWithParam<int> {
 protected:
  GuardedBackbuffer buffer{200, 200, GetParam()};
  StateBlock* state = buffer.state();
  RenderFrame frame{};
  float matrix[12] = {100, 0, 0, 0, 1, 0, 0, 0, 100, 0, 0.5f, 0};
  double row = 0, slice = 0;
  SampleRecord column{};
  std::vector<Line> lines;

  Segments() {
    g_lines = &lines;
    state->draw_line_hook = record_line;
    state->vector_colour_mode = kVectorBlack + 4;  // red
    state->normal_scales[0] = state->normal_scales[1] = 100;
    apply_contrast(state, 0.5);
    frame.state = state;
    frame.projector = transform_vertices_parallel;
    frame.matrix = matrix;
    float ScreenVertex::* const fields[3] = {&ScreenVertex::world_x, &ScreenVertex::world_y, &ScreenVertex::world_z};
    for (int slot = 0; slot < 3; ++slot) {
      frame.slot_axes[slot] = static_cast<std::uint8_t>(slot);
      frame.slot_world_fields[slot] = fields[slot];
      frame.scale[slot] = 1;
      frame.clip_box[slot][0] = -0.5;
      frame.clip_box[slot][1] = 0.5;
    }
    frame.slot_values[1] = &row;
    frame.slot_values[2] = &slice;
    frame.arrowhead_sizes[0] = 0.1;
    frame.arrowhead_sizes[1] = 0.05;
  }
  ~Segments() override { g_lines = nullptr; }

  std::uint32_t pixel(std::uint32_t index) const { return GetParam() == 8 ? index : palette_rgb(index); }

  // Draws one vector at position p with the given alignment.
  std::vector<Line> draw(std::uint8_t alignment, bool arrowheads, const double p[3], const long double v[3]) {
    lines.clear();
    frame.vector_alignment = alignment;
    frame.flags = arrowheads ? kPlotFlagArrowheads : 0;
    column.coordinate = p[0];
    row = p[1];
    slice = p[2];
    draw_segment(&frame, nullptr, &column, v);
    return lines;
  }

  static std::set<std::pair<int, int>> ends(const Line& line) { return {line.a, line.b}; }
};

TEST_P(Segments, PlacementClippingAndArrowheads) {
  struct Case {
    const char* name;
    std::uint8_t alignment;
    double position[3];
    long double vector[3];
    std::pair<int, int> from, to;  // the shaft, S to E
    bool barbs;
  };
  const Case cases[] = {
      {"tail inside", kTail, {0, 0, 0}, {0.3L, 0, 0}, {100, 100}, {130, 100}, true},
      {"tip inside", kTip, {0, 0, 0}, {0.3L, 0, 0}, {70, 100}, {100, 100}, true},
      {"centre inside", kCentre, {0, 0, 0}, {0.3L, 0, 0.2L}, {85, 110}, {115, 90}, true},
      {"tip with the tail outside keeps its arrowhead", kTip, {-0.4, 0, 0}, {0.3L, 0, 0}, {50, 100}, {60, 100}, true},
      {"tail with the tip outside loses it", kTail, {0.4, 0, 0}, {0.3L, 0, 0}, {140, 100}, {150, 100}, false},
      {"centre cut at both ends", kCentre, {0, 0, 0}, {0, 0, 1.6L}, {100, 150}, {100, 50}, false},
      {"cut on a later slot", kTail, {0.2, 0, 0.4}, {0.2L, 0, 0.2L}, {120, 60}, {130, 50}, false},
      {"zero vector", kTail, {0, 0, 0}, {0, 0, 0}, {100, 100}, {100, 100}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto drawn = draw(c.alignment, true, c.position, c.vector);
    ASSERT_EQ(drawn.size(), c.barbs ? 3u : 1u);
    EXPECT_EQ(ends(drawn[0]), (std::set<std::pair<int, int>>{c.from, c.to}));
    for (const Line& line : drawn) EXPECT_EQ(line.colour, pixel(74));
    if (c.barbs) {
      // Both barbs start at the tip and lie back along the shaft.
      for (int i = 1; i < 3; ++i) EXPECT_TRUE(ends(drawn[i]).count(c.to));
    }
    // Arrowheads off: the shaft alone.
    EXPECT_EQ(draw(c.alignment, false, c.position, c.vector).size(), 1u);
  }
}

// A vector along y (the depth) is a point on the screen; its barbs stand
// off along x, one to either side.
TEST_P(Segments, BarbsOfAVectorAlongYStandOffAlongX) {
  const double origin[3] = {0, 0, 0};
  for (long double dy : {0.3L, -0.3L}) {
    const long double vector[3] = {0, dy, 0};
    const auto drawn = draw(kTail, true, origin, vector);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(ends(drawn[1]), (std::set<std::pair<int, int>>{{95, 100}, {100, 100}}));
    EXPECT_EQ(ends(drawn[2]), (std::set<std::pair<int, int>>{{100, 100}, {105, 100}}));
  }
}

// Barbs lie in the plane of the shaft and the y direction, k0 back from the
// tip and k1 to either side.
TEST_P(Segments, BarbsOfAVectorAcrossY) {
  const double origin[3] = {0, 0, 0};
  const long double vector[3] = {0, 0, 0.4L};
  const auto drawn = draw(kTail, true, origin, vector);
  ASSERT_EQ(drawn.size(), 3u);
  // Tip at screen (100, 60); the barbs' base 10 pixels back, at (100, 70),
  // and they run off along y, the depth: on the screen both end there.
  EXPECT_EQ(ends(drawn[1]), (std::set<std::pair<int, int>>{{100, 60}, {100, 70}}));
  EXPECT_EQ(ends(drawn[2]), (std::set<std::pair<int, int>>{{100, 60}, {100, 70}}));
}

TEST_P(Segments, UndefinedCoordinatesDropTheSegment) {
  const double origin[3] = {0, 0, 0};
  const double nowhere[3] = {0, std::nan(""), 0};
  const long double nan = std::nanl("");
  const long double undefined[3] = {0.1L, nan, 0};
  const long double infinite[3] = {0.1L, 0, 1.0L / 0.0L};
  const long double fine[3] = {0.1L, 0, 0};
  EXPECT_TRUE(draw(kTail, true, origin, undefined).empty());
  EXPECT_TRUE(draw(kCentre, true, origin, infinite).empty());
  EXPECT_TRUE(draw(kTail, true, nowhere, fine).empty());
}

// Shading and highlight change a vector's colour by its direction in true
// colour only; with both at 0 the colour stays as it is.
TEST_P(Segments, ShadingOnlyInTrueColour) {
  const double origin[3] = {0, 0, 0};
  const long double vector[3] = {0.3L, 0, 0.1L};
  state->vector_shading = 1;
  state->vector_highlight = 0.5f;
  const std::uint32_t shaded = draw(kTail, false, origin, vector)[0].colour;
  if (GetParam() == 8) {
    EXPECT_EQ(shaded, 74u);
  } else {
    EXPECT_NE(shaded, palette_rgb(74));
  }
  state->vector_shading = 0;
  state->vector_highlight = 0;
  EXPECT_EQ(draw(kTail, false, origin, vector)[0].colour, pixel(74));
}

INSTANTIATE_TEST_SUITE_P(BothDepths, Segments, ::testing::Values(8, 32),
                         [](const testing::TestParamInfo<int>& depth) { return std::to_string(depth.param) + "bit"; });

// The shading rule itself: F = round(256 (1 + shading (s - 1))) up to 255,
// H = round(255 highlight s2^32), each byte x to C[min(255, H + (Q[x] F + 255) / 256)].
TEST(VectorShading, FactorsFollowTheDirection) {
  GuardedBackbuffer buffer(4, 4, 32);
  StateBlock* state = buffer.state();
  apply_contrast(state, 1);  // identity tables
  // Along the diffuse light (g = 1, s = 0): full shading turns it black.
  const long double along_light[3] = {-1, 0, 1};
  state->vector_shading = 1;
  state->vector_highlight = 0;
  EXPECT_EQ(shade_vector_colour(state, along_light, 0x00FF8040), 0u);
  // Across it (g = 0, s = 1): F = 255, unchanged.
  const long double across_light[3] = {0, 1, 0};
  EXPECT_EQ(shade_vector_colour(state, across_light, 0x00FF8040), 0x00FF8040u);
  // Half shading along it: F = 128.
  state->vector_shading = 0.5f;
  EXPECT_EQ(shade_vector_colour(state, along_light, 0x00FF8040), 0x00804020u);
  // Highlight across the highlight direction (g2 = 0): H = 255, white.
  state->vector_shading = 0;
  state->vector_highlight = 1;
  const long double across_highlight[3] = {1, 0, 1};
  EXPECT_EQ(shade_vector_colour(state, across_highlight, 0x00102030), 0x00FFFFFFu);
}

// The vector colour codes, for a segment from S to E in plot units.
TEST(VectorColours, EachCodeGivesItsIndex) {
  GuardedBackbuffer buffer(4, 4, 8);
  StateBlock* state = buffer.state();
  RenderFrame frame{};
  frame.state = state;
  for (int slot = 0; slot < 3; ++slot) {
    frame.slot_axes[slot] = static_cast<std::uint8_t>(2 - slot);  // z on slot 1
    frame.clip_box[slot][0] = -1;
    frame.clip_box[slot][1] = 1;
  }
  double slot1_value = 0;
  frame.slot_values[0] = &slot1_value;
  SampleRecord column{};
  column.coordinate = 0.25;
  struct Case {
    const char* name;
    ColourCode code;
    const ExprNode* expression;
    long double start_z, end_z, end_x;  // slot 1 carries z, slot 3 x
    std::uint32_t index;
  };
  const Case cases[] = {
      {"by height at the top", kVectorByHeight, nullptr, 0, 1, 0, 74},
      {"by height at the bottom", kVectorByHeight, nullptr, 0, -1, 0, 74 + 114},
      {"by height in the middle", kVectorByHeight, nullptr, 0, 0, 0.5L, 74 + 57},
      {"by steepness, straight up", kVectorBySteepness, nullptr, 0, 1, 0, 74},
      {"by steepness, level", kVectorBySteepness, nullptr, 0, 0, 1, 74 + 57},
      {"by steepness, straight down", kVectorBySteepness, nullptr, 0, -1, 0, 74 + 114},
      {"by steepness, no length", kVectorBySteepness, nullptr, 0, 0, 0, 74 + 57},
      {"an expression of whole value", kVectorByExpression, &ConstantTrue, 0, 1, 0, 74 + 171},
      {"the constant red as expression", kVectorByExpression, &ColourRecords[kColourRed], 0, 1, 0, 74},
      {"the by-expression constant, evaluated", kVectorByExpression, &ColourRecords[kColourByExpression], 0, 1, 0,
       74 + 171},
      {"fixed blue", kVectorBlack + 8, nullptr, 0, 1, 0, 189},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state->vector_colour_mode = c.code;
    state->vector_colour_expression = c.expression;
    const long double start[3] = {c.start_z, 0, 0};
    const long double end[3] = {c.end_z, 0, c.end_x};
    EXPECT_EQ(vector_colour_index(&frame, start, end, &column), c.index);
  }
  EXPECT_EQ(slot1_value, 0.25);  // the expression saw the column's coordinate on slot 1
}

}  // namespace
