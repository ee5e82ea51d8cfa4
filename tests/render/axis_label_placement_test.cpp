// Where an axis label stands: D off its edge, on the side away from the
// centre of the drawing area, with the text's near corner at that point:
// its width taken off when the offset points left, the font height when it
// points up. The frame is flat and parallel, so that the plot point
// (a, y, b) lands on the pixel (cx + a, cy - b) whatever y (its depth).
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "picture_support.h"
#include "render/box_axes.h"
#include "render/projection.h"
#include "render/render_frame.h"
#include "runtime/gdi_wrappers.h"

namespace {

constexpr std::int32_t kOffset = 18;  // D; ends that meet give D * sqrt(0.5) = 12.7 along both axes
constexpr float kFlatMatrix[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0.5f, 0};
// Far wider than high, so that a width and a height cannot pass for each other.
constexpr double kNumber = -12345.678;
constexpr char kNumberText[] = "-12345.678";

class AxisLabelPlacement : public picture_test::Picture {
 protected:
  RenderFrame frame{};

  void SetUp() override {
    ASSERT_TRUE(start_offscreen_program(state, {picture_test::kWidth, picture_test::kHeight, depth()}));
    frame.state = state;
    frame.matrix = kFlatMatrix;
    frame.projector = transform_vertices_parallel;
    frame.slot_world_fields[0] = &ScreenVertex::world_x;
    frame.slot_world_fields[1] = &ScreenVertex::world_y;
    frame.slot_world_fields[2] = &ScreenVertex::world_z;
    for (double& scale : frame.scale) scale = 1;
    frame.label_font_size = kOffset;
  }
};

TEST_P(AxisLabelPlacement, TextStandsAwayFromTheCentreWithItsNearCornerAtTheOffsetPoint) {
  struct Case {
    const char* what;
    double ends[6];   // a, y, b of each end
    int end;          // the number's end, or -1 for the letter at the middle
    int x, y;         // the offset point from the centre, in pixels
    bool left, up;    // the text's width, the font height taken off
  };
  const Case cases[] = {
      {"letter above the centre", {-100, 0, 100, 100, 0, 100}, -1, 0, -118, false, true},
      {"number below the centre, near the second end", {-100, 0, -100, 100, 0, -100}, 1, 80, 118, false, false},
      {"left of the centre", {-100, 0, -100, -100, 0, 100}, 0, -118, 80, true, false},
      {"right of the centre", {100, 0, -100, 100, 0, 100}, 0, 118, 80, false, false},
      {"upper left", {-150, 0, 50, -50, 0, 150}, 0, -153, -73, true, true},
      {"lower right", {150, 0, -50, 50, 0, -150}, 0, 153, 73, false, false},
      {"level with the centre: an offset square to it turns up", {50, 0, 0, 150, 0, 0}, 0, 60, -18, false, true},
      {"ends that meet, upper left", {-100, -0.2, 100, -100, 0.2, 100}, -1, -113, -113, true, true},
      {"ends that meet, lower right", {100, -0.2, -100, 100, 0.2, -100}, 0, 113, 113, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare_offscreen_frame(state);
    const bool letter = c.end < 0;
    if (letter) {
      draw_axis_letter(&frame, c.ends, 'x');
    } else {
      draw_axis_number(&frame, c.ends, c.end, kNumber);
    }
    const char* text = letter ? "x" : kNumberText;
    SIZE size{};
    ASSERT_FALSE(is_failure(try_get_text_extent_point(state->backbuffer_dc, text,
                                                      static_cast<std::uint32_t>(std::strlen(text)), &size)));
    const std::int32_t left = static_cast<std::int32_t>(state->screen_centre.x) + c.x - (c.left ? size.cx : 0);
    const std::int32_t top = static_cast<std::int32_t>(state->screen_centre.y) + c.y -
                             (c.up ? state->backbuffer_font_height : 0);
    // The ink lies in the text's cell, within a pixel.
    const picture_test::Bounds ink = drawn();
    ASSERT_GT(ink.pixels, 10u);
    EXPECT_GE(ink.left, left - 1);
    EXPECT_LE(ink.right, left + size.cx);
    EXPECT_GE(ink.top, top - 1);
    EXPECT_LE(ink.bottom, top + size.cy);
  }
}

INSTANTIATE_TEST_SUITE_P(BothDepths, AxisLabelPlacement, ::testing::Values(8, 32), picture_test::depth_name);

}  // namespace
