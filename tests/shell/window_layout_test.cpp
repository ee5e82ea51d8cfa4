// The drawing area as the window's size sets it, and frames over an empty one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "document/document_loads.h"
#include "render/backbuffer.h"
#include "render/raster.h"
#include "shell/frame_step.h"
#include "shell/main_window.h"
#include "shell/point_size.h"
#include "shell/state_block.h"
#include "window_test_support.h"

namespace {

constexpr std::int32_t kStatusBarHeight = 22;

TEST(DrawingAreaLayout, FollowsTheClientAreaWithinTheBuffer) {
  struct Case {
    const char* name;
    std::int32_t right, bottom;  // the client area's edges
    bool empty;
    std::int32_t clip_right, clip_bottom;
  };
  const Case cases[] = {
      {"ordinary", 800, 600, false, 799, 600 - kStatusBarHeight},
      {"minimised: 0 x 0", 0, 0, true, 0, 0},
      {"shorter than the status bar", 800, kStatusBarHeight - 5, true, 0, 0},
      {"larger than the screen", 1400, 1000, false, 1023, 767},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StateBlock* state = make_windowed_state();
    state->window_dc = GetDC(state->main_window);
    create_memory_backbuffer(state, 1024, 768, 32);
    state->status_bar_height = kStatusBarHeight;
    lay_out_drawing_area(state, c.right, c.bottom);
    const ClipRect& clip = state->clip_rect;
    EXPECT_EQ(is_empty_area(clip), c.empty);
    if (!c.empty) {
      EXPECT_EQ(clip.right, c.clip_right);
      EXPECT_EQ(clip.bottom, c.clip_bottom);
      EXPECT_GT(state->pixel_scale.x, 0.0f);
      EXPECT_GT(state->pixel_scale.y, 0.0f);
    }
    EXPECT_TRUE(std::isfinite(state->pixel_scale.x) && std::isfinite(state->pixel_scale.y));
    DestroyWindow(state->main_window);
  }
}

// WM_SIZE comes before the back buffer and the window DC exist.
TEST(DrawingAreaLayout, BeforeTheBackBufferTheAreaIsEmpty) {
  StateBlock* state = make_windowed_state();
  lay_out_drawing_area(state, 1024, 700);
  EXPECT_TRUE(is_empty_area(state->clip_rect));
  EXPECT_TRUE(std::isfinite(state->pixel_scale.x) && std::isfinite(state->pixel_scale.y));
  DestroyWindow(state->main_window);
}

// A frame over an empty drawing area draws nothing, neither the scene nor
// the welcome screen, and still keeps the animation going.
TEST(DrawingAreaLayout, FrameOverAnEmptyAreaDrawsNothing) {
  StateBlock* state = make_windowed_state();
  create_memory_backbuffer(state, 64, 48, 32);
  const std::vector<std::uint8_t> before(state->dib_bits, state->dib_bits + 64 * 48 * 4);
  state->status_bar_height = kStatusBarHeight;
  lay_out_drawing_area(state, 0, 0);
  state->uses_time = 0xFF;
  run_frame(state);
  EXPECT_EQ(std::memcmp(before.data(), state->dib_bits, before.size()), 0);
  EXPECT_NE(state->flags & kFlagRedraw, 0);
  DestroyWindow(state->main_window);
}

// Fonts and the status bar's least height: halves round up.
TEST(PointSizes, BecomePixelsWithHalvesRoundedUp) {
  struct Case {
    std::int32_t points, pixels_per_inch, pixels;
  };
  const Case cases[] = {
      {12, 96, 16}, {14, 96, 19}, {36, 96, 48}, {12, 120, 20}, {1, 36, 1}, {1, 35, 0}, {36, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(points_to_pixels(c.points, c.pixels_per_inch), c.pixels) << c.points << " at " << c.pixels_per_inch;
  }
}

// The animated default document draws frame after frame from the records
// that earlier frames gave back: no fresh pool memory after the first few.
TEST(FrameMemory, ThousandsOfFramesTakeNoNewPoolMemory) {
  StateBlock* state = make_windowed_state();
  create_memory_backbuffer(state, 640, 480, 32);
  lay_out_drawing_area(state, 640, 480);
  state->extra_flags |= kExtraWelcomeDismissed;
  load_default_document(state);
  ASSERT_NE(state->uses_time, 0);
  for (int frame = 0; frame < 50; ++frame) run_frame(state);
  const std::uint8_t* next = state->pool_next;
  const std::uint32_t left = state->pool_bytes_left;
  for (int frame = 0; frame < 2000; ++frame) run_frame(state);
  EXPECT_EQ(state->pool_next, next);
  EXPECT_EQ(state->pool_bytes_left, left);
  DestroyWindow(state->main_window);
}

}  // namespace
