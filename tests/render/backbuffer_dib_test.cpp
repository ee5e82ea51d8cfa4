// The back buffer as a real DIB section on a window of the Xvfb display, in
// both depths, the logical palette, the copy to the window, and the state a
// failed set-up leaves.
#include <gtest/gtest.h>

#include <windows.h>

#include "render/backbuffer.h"
#include "render/palette.h"
#include "render/palette_table.h"
#include "render/pixel_format.h"
#include "render/plot_settings.h"
#include "render/projection.h"
#include "render/triangle_fill.h"
#include "runtime/failure_code.h"
#include "runtime/gdi_wrappers.h"
#include "runtime/pool_allocator.h"
#include "runtime/user_wrappers.h"
#include "shell/state_block.h"

namespace {

// The status bar height is taken off the bottom of the drawing area: with a 480-pixel window the
// clip rectangle ends at row 480 - 20 = 460.
constexpr int kStatusBarHeight = 20;
constexpr char kClassName[] = "qlx_render_test";

class DibBackbuffer : public ::testing::Test {
 protected:
  // Registers the window class once for the whole suite; CS_OWNDC gives each window a private DC
  // that keeps its state for the window's life, so the DC fetched in SetUp stays usable without
  // being released.
  static void SetUpTestSuite() {
    WNDCLASSEXA window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.style = CS_OWNDC;
    window_class.lpfnWndProc = DefWindowProcA;
    window_class.hInstance = GetModuleHandleA(nullptr);
    window_class.lpszClassName = kClassName;
    call_register_class_ex(&window_class);
  }

  // Each test gets a fresh 640 by 480 visible popup window, and the state block's window and DC
  // point at it before any back buffer is made.
  void SetUp() override {
    window = call_create_window_ex(0, kClassName, "render test", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                                   nullptr, GetModuleHandleA(nullptr), nullptr);
    state->main_window = window;
    state->window_dc = call_get_dc(window);
  }

  void TearDown() override { DestroyWindow(window); }

  // COLORREF (0x00BBGGRR) of a 0x00RRGGBB value.
  static COLORREF colorref(std::uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

  HWND window = nullptr;
  StateBlock* state = create_state_block();
};

TEST_F(DibBackbuffer, CreatedInBothDepths) {
  // The DIB section spans the whole screen as the window DC reports it, not just the window.
  const int width = GetDeviceCaps(state->window_dc, HORZRES);
  const int height = GetDeviceCaps(state->window_dc, VERTRES);
  for (int depth : {8, 32}) {
    const FailureCode result = depth == 8 ? create_palettized_backbuffer(state, kStatusBarHeight)
                                          : create_truecolor_backbuffer(state, kStatusBarHeight);
    ASSERT_EQ(result, kSuccess) << depth;
    ASSERT_NE(state->dib_section, nullptr);
    ASSERT_NE(state->backbuffer_dc, nullptr);
    EXPECT_EQ(is_palette_mode(state), depth == 8);
    const BITMAPINFOHEADER& header = state->dib_header->bmiHeader;
    EXPECT_EQ(header.biWidth, width);
    // A negative height makes the DIB top-down, so row 0 is the top of the picture and the row
    // table below can step forward by the stride.
    EXPECT_EQ(header.biHeight, -height);
    EXPECT_EQ(header.biBitCount, depth);
    // Rows of an 8-bit DIB are padded to a multiple of four bytes, so a width of 1022 gives a
    // stride of 1024; 32-bit rows are already aligned at width * 4.
    EXPECT_EQ(state->dib_stride, depth == 8 ? (width + 3) & ~3 : width * 4);
    EXPECT_EQ(state->row_table[height - 1], state->dib_bits + (height - 1) * state->dib_stride);
    EXPECT_EQ(state->clip_rect.left, 0);
    EXPECT_EQ(state->clip_rect.top, 0);
    EXPECT_EQ(state->clip_rect.right, 639);
    EXPECT_EQ(state->clip_rect.bottom, 480 - kStatusBarHeight);
    // Both centre coordinates are (edge + 1) / 2 in whole pixels: (639 + 1) / 2 = 320 across.
    EXPECT_EQ(state->screen_centre.x, 320.0f);
    EXPECT_EQ(state->screen_centre.y, 230.0f);  // (460 + 1) / 2
    // Twelve points at the display's vertical dpi, rounded to the nearest pixel by adding half of
    // 72: at 96 dpi, (1152 + 36) / 72 = 16.
    EXPECT_EQ(state->backbuffer_font_height, (GetDeviceCaps(state->window_dc, LOGPIXELSY) * 12 + 36) / 72);
    EXPECT_EQ(state->fill_trapezoid_hook, depth == 8 ? fill_trapezoid_8bit : fill_trapezoid_32bit);
    EXPECT_EQ(state->draw_line_hook, depth == 8 ? draw_line_8bit : draw_line_32bit);
    EXPECT_EQ(state->present_hook, present_backbuffer);
    EXPECT_EQ(state->fill_triangle_hook, fill_triangle);
    EXPECT_EQ(state->fill_quad_hook, fill_quad);
    if (depth == 8) {
      for (std::uint32_t i = kFirstOwnColour; i <= kLastOwnColour; ++i) {
        const RGBQUAD& entry = state->dib_header->bmiColors[i];
        EXPECT_EQ(palette_rgb(i), std::uint32_t{entry.rgbRed} << 16 | entry.rgbGreen << 8 | entry.rgbBlue) << i;
      }
    }

    // Drawing reaches the section: the DC reads the colours back.
    fill_drawing_area(state, palette_pixel(state, 160));
    EXPECT_EQ(GetPixel(state->backbuffer_dc, 0, 0), RGB(0, 255, 255)) << depth;
    EXPECT_EQ(GetPixel(state->backbuffer_dc, 639, 460), RGB(0, 255, 255)) << depth;
    // The fill stops at the clip rectangle, so column 640, past its right edge at 639, keeps the
    // section's initial black.
    EXPECT_EQ(GetPixel(state->backbuffer_dc, 640, 0), RGB(0, 0, 0)) << depth;  // outside the area
    ScreenVertex a{}, b{};
    a.screen_x = 10;
    a.screen_y = 10;
    b.screen_x = 14;
    b.screen_y = 12;
    EdgeRecord edge{};
    edge.first_vertex = &a;
    edge.second_vertex = &b;
    edge.colour = palette_pixel(state, 74);
    // The edge must be prepared before the line hook draws it; (13, 11) lies on the line from (10,
    // 10) to (14, 12), and index 74 is pure red.
    prepare_edge(state, &edge);
    state->draw_line_hook(state, &edge);
    EXPECT_EQ(GetPixel(state->backbuffer_dc, 13, 11), RGB(255, 0, 0)) << depth;

    // The copy to the window.
    state->present_hook(state);
    // Flushes batched GDI calls so that the window's pixels are read after the copy has landed.
    GdiFlush();
    // On a display of 8 bits or fewer the colours read back depend on the realised palette, so the
    // window is only checked above that depth.
    if (GetDeviceCaps(state->window_dc, BITSPIXEL) > 8) {
      EXPECT_EQ(GetPixel(state->window_dc, 100, 100), RGB(0, 255, 255)) << depth;
      EXPECT_EQ(GetPixel(state->window_dc, 12, 11), RGB(255, 0, 0)) << depth;
    }

    // The background applier writes the text colour of the back-buffer DC.
    apply_background(state, 3.0);
    // A high byte of 0x02 marks a palette-relative RGB, so the text colour names white and then
    // black through the palette rather than as direct colours.
    EXPECT_EQ(GetTextColor(state->backbuffer_dc), 0x02FFFFFFu);
    apply_background(state, 5.0);
    EXPECT_EQ(GetTextColor(state->backbuffer_dc), 0x02000000u);
    EXPECT_EQ(GetBkMode(state->backbuffer_dc), TRANSPARENT);
  }
}

TEST_F(DibBackbuffer, DisplayDepthChoosesTheFormat) {
  ASSERT_EQ(create_backbuffer_for_display(state, kStatusBarHeight), kSuccess);
  EXPECT_EQ(is_palette_mode(state), GetDeviceCaps(state->window_dc, BITSPIXEL) <= 8);
}

TEST_F(DibBackbuffer, FailedSetUpLeavesSlotsThatDrawNothing) {
  // Without a DC the screen has no size, and the DIB section cannot be made.
  state->window_dc = nullptr;
  const FailureCode result = create_truecolor_backbuffer(state, kStatusBarHeight);
  // The flag that says the code carries the last error is cleared on both sides, so the check
  // holds whether or not the result has it set.
  EXPECT_EQ(result & ~kFailureReadsLastError, kTagCreateDibSection & ~kFailureReadsLastError);
  EXPECT_EQ(state->dib_section, nullptr);
  EXPECT_EQ(state->dib_header, nullptr);
  EXPECT_TRUE(is_empty_area(state->clip_rect));
  // The hooks stay set after the failure, and each call below must return without drawing into the
  // missing section; the test passes by not crashing.
  ASSERT_NE(state->fill_trapezoid_hook, nullptr);
  ASSERT_NE(state->draw_line_hook, nullptr);
  ASSERT_NE(state->present_hook, nullptr);

  fill_drawing_area(state, 0x00FFFFFF);
  state->trapezoid_params = TrapezoidFillParams{0, 0, 0, 0, 10, 1, 1, 0};
  state->fill_trapezoid_hook(state);
  state->fill_trapezoid_next_hook(state);
  EdgeRecord edge{};
  edge.rows = 5;
  state->draw_line_hook(state, &edge);
  state->present_hook(state);
  present_backbuffer(state);
}

TEST_F(DibBackbuffer, LogicalPaletteHoldsTheProgramsColours) {
  build_palette(state);
  ASSERT_NE(state->palette, nullptr);
  PALETTEENTRY entries[256];
  ASSERT_EQ(GetPaletteEntries(state->palette, 0, 256, entries), 256u);
  for (std::uint32_t i = kFirstOwnColour; i <= kLastOwnColour; ++i) {
    EXPECT_EQ(palette_rgb(i), std::uint32_t{entries[i].peRed} << 16 | entries[i].peGreen << 8 | entries[i].peBlue);
    // PC_NOCOLLAPSE asks for each colour to get an unused system palette entry instead of being
    // matched to an existing one.
    EXPECT_EQ(entries[i].peFlags, PC_NOCOLLAPSE);
  }
  PALETTEENTRY system[256];
  // GetSystemPaletteEntries reports fewer than 256 entries when the display has no system palette.
  if (GetSystemPaletteEntries(state->window_dc, 0, 256, system) != 256) {
    // No system palette to read (a true-colour display): black, not collapsed.
    for (int i : {0, 9, 246, 255}) {
      EXPECT_EQ(entries[i].peRed | entries[i].peGreen | entries[i].peBlue, 0) << i;
      EXPECT_EQ(entries[i].peFlags, PC_NOCOLLAPSE) << i;
    }
  } else {
    // The entries just outside the program's own range, at both ends of each system range, copy
    // the system palette.
    for (int i : {0, 9, 246, 255}) EXPECT_EQ(entries[i].peRed, system[i].peRed) << i;
  }
  // The window DC keeps its own palette selected.
  EXPECT_NE(GetCurrentObject(state->window_dc, OBJ_PAL), state->palette);
}

}  // namespace
