#include "render/plot_axes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The default cube: every axis from -3 to 3 in 21 samples.
constexpr PlotAxisRange kCube = {-3, 3, -3, 3, 1, 21};

struct OrderCase {
  const char* what;
  float depth[3];
  std::uint8_t slot_axes[3];
  std::int32_t parity;
  bool ascending[3];  // per slot: swept from the smaller value to the larger
};

const OrderCase kOrderCases[] = {
    // Azimuth 0, elevation 0: only the y axis has depth; slots 2 and 3 swap.
    {"front view", {0, 1, 0}, {0, 2, 1}, 0xFF, {false, false, false}},
    // Azimuth 0.5, elevation -0.62: (-sin a cos e, cos a cos e, sin e).
    {"standard view", {-0.390f, 0.714f, -0.581f}, {0, 2, 1}, 0xFF, {true, true, false}},
    // Elevation -pi/2: only z has depth, and it points at the eye.
    {"top view", {0, 0, -1}, {0, 1, 2}, 0xFF, {false, false, true}},
    // Azimuth pi/2: x has depth, pointing at the eye.
    {"side view", {-1, 0, 0}, {1, 2, 0}, 0xFF, {false, false, true}},
    // c < a <= b gives x, z, y, not z, x, y.
    {"c below a below b", {0.5f, 0.6f, 0.1f}, {0, 2, 1}, 0xFF, {false, false, false}},
    // b < a and c < a: three swaps.
    {"x deepest", {0.9f, 0.3f, 0.2f}, {2, 1, 0}, 0xFF, {false, false, false}},
};

TEST(PlotAxes, SlotsRunAlongTheDeepestAxisOutermostAndFromFarToNear) {
  const PlotAxisRange axes[3] = {kCube, kCube, kCube};
  for (const OrderCase& c : kOrderCases) {
    SCOPED_TRACE(c.what);
    RenderFrame frame{};
    order_plot_axes(&frame, c.depth, axes, 1, true);
    EXPECT_EQ(frame.parity, c.parity);
    for (int slot = 0; slot < 3; ++slot) {
      SCOPED_TRACE(slot);
      EXPECT_EQ(frame.slot_axes[slot], c.slot_axes[slot]);
      EXPECT_EQ(frame.sweep_start[slot], c.ascending[slot] ? -3 : 3);
      EXPECT_EQ(frame.sweep_end[slot], c.ascending[slot] ? 3 : -3);
      EXPECT_EQ(frame.box_far[slot], frame.sweep_start[slot]);
      EXPECT_EQ(frame.box_near[slot], frame.sweep_end[slot]);
      // The far end is never nearer than the near end.
      const float d = c.depth[frame.slot_axes[slot]];
      EXPECT_GE(d * frame.sweep_start[slot], d * frame.sweep_end[slot]);
    }
  }
}

TEST(PlotAxes, ScalesCentresStepsAndClipBox) {
  const PlotAxisRange axes[3] = {{-3, 3, -3, 3, 1, 21}, {0, 2, 0, 2, 1.0 / 3, 11}, {-1, 5, -1, 5, 1, 7}};
  const float depth[3] = {0, 1, 0};  // slots x, z, y
  RenderFrame frame{};
  order_plot_axes(&frame, depth, axes, 2, true);
  // 0.09 * zoom * axis scale / half range.
  EXPECT_DOUBLE_EQ(frame.scale[0], 0.09 * 2 / 3);
  EXPECT_DOUBLE_EQ(frame.scale[2], 0.09 * 2 * (1.0 / 3) / 1);
  EXPECT_DOUBLE_EQ(frame.scale[1], 0.09 * 2 / 3);
  EXPECT_EQ(frame.centre[0], 0);
  EXPECT_EQ(frame.centre[1], 2);
  EXPECT_EQ(frame.centre[2], 1);
  EXPECT_EQ(frame.counts_less_one[0], 20);
  EXPECT_EQ(frame.counts_less_one[1], 6);
  EXPECT_EQ(frame.counts_less_one[2], 10);
  EXPECT_DOUBLE_EQ(frame.double_step[0], 0.6);
  EXPECT_DOUBLE_EQ(frame.double_step[1], 2.0);
  EXPECT_DOUBLE_EQ(frame.double_step[2], 0.4);
  EXPECT_DOUBLE_EQ(frame.clip_box[1][0], -2);
  EXPECT_DOUBLE_EQ(frame.clip_box[1][1], 6);
  EXPECT_DOUBLE_EQ(frame.clip_box[2][0], -0.2);
  EXPECT_DOUBLE_EQ(frame.clip_box[2][1], 2.2);

  RenderFrame parallel{};
  order_plot_axes(&parallel, depth, axes, 2, false);
  for (int slot = 0; slot < 3; ++slot) EXPECT_DOUBLE_EQ(parallel.scale[slot], frame.scale[slot] / 11);
}

// A minimum above its maximum sweeps exactly like the ordered range.
TEST(PlotAxes, MinimumAboveMaximumStillSweepsFarToNear) {
  const PlotAxisRange ordered[3] = {kCube, kCube, {-1, 2, -1, 2, 0.5, 11}};
  const PlotAxisRange reversed[3] = {{3, -3, 3, -3, 1, 21}, kCube, {2, -1, 2, -1, 0.5, 11}};
  for (const OrderCase& c : kOrderCases) {
    SCOPED_TRACE(c.what);
    RenderFrame a{}, b{};
    order_plot_axes(&a, c.depth, ordered, 1, true);
    order_plot_axes(&b, c.depth, reversed, 1, true);
    EXPECT_EQ(a.parity, b.parity);
    for (int slot = 0; slot < 3; ++slot) {
      EXPECT_EQ(a.sweep_start[slot], b.sweep_start[slot]);
      EXPECT_EQ(a.sweep_end[slot], b.sweep_end[slot]);
      EXPECT_EQ(a.box_far[slot], b.box_far[slot]);
      EXPECT_EQ(a.scale[slot], b.scale[slot]);
      EXPECT_EQ(a.centre[slot], b.centre[slot]);
    }
  }
}

TEST(PlotAxes, EmptyOrInfiniteRangesGiveScaleZeroAndNoSweep) {
  const float depth[3] = {-0.390f, 0.714f, -0.581f};
  struct Case {
    const char* what;
    PlotAxisRange x;
    PlotAxisRange others;
  };
  const double infinity = HUGE_VAL;
  const Case cases[] = {
      {"x empty", {3, 3, 3, 3, 0, 2}, kCube},
      {"all empty", {3, 3, 3, 3, NAN, 2}, {1, 1, 1, 1, NAN, 2}},
      {"x infinite", {-infinity, 3, -infinity, 3, 1, 21}, kCube},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PlotAxisRange axes[3] = {c.x, c.others, c.others};
    RenderFrame frame{};
    order_plot_axes(&frame, depth, axes, 1, true);
    for (int slot = 0; slot < 3; ++slot) {
      EXPECT_TRUE(std::isfinite(frame.scale[slot]));
      EXPECT_TRUE(std::isfinite(frame.centre[slot]));
      if (frame.slot_axes[slot] == 0) {
        EXPECT_EQ(frame.scale[slot], 0);
      }
    }
    EXPECT_FALSE(sweep_ranges_usable(&frame));
  }
  const PlotAxisRange cube[3] = {kCube, kCube, kCube};
  RenderFrame frame{};
  order_plot_axes(&frame, depth, cube, 1, true);
  EXPECT_TRUE(sweep_ranges_usable(&frame));
}

}  // namespace
