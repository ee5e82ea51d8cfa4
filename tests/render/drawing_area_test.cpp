// The drawing area and pixel scales, and the back buffer as a BMP file.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "render/backbuffer.h"
#include "render/backbuffer_bmp.h"
#include "render/drawing_area.h"
#include "render/pixel_format.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

namespace {

// These tests drive a state block through the render calls and check the fields they leave behind.
// Each fixture test starts from a 1024 x 768, 32-bit memory back buffer made in SetUp.
// set_drawing_area clips the asked-for size to that buffer and derives the screen centre and
// centred bounds from it. set_pixel_scales then reads the drawing area, so it must be called after
// it. The last tests check the buffer's row layout, its palette and size checks, and the BMP file
// written from it.
class DrawingArea : public ::testing::Test {
 protected:
  void SetUp() override { create_memory_backbuffer(state, 1024, 768, 32); }
  StateBlock* state = create_state_block();
};

// The asked-for right and bottom are inclusive. For right 800 the area is 801 wide, the centre is
// its integer half 400, and the bounds run from -400 to 401.
TEST_F(DrawingArea, FollowsTheWindowInsideTheBuffer) {
  struct Case {
    int right, bottom;              // asked for
    ClipRect clip;                  // left, right, bottom, top
    float cx, cy;
    std::int32_t left, top, right_c, bottom_c;  // centred bounds
  } cases[] = {
      {799, 580, {0, 799, 580, 0}, 400, 290, -400, 290, 400, -291},
      {800, 581, {0, 800, 581, 0}, 400, 291, -400, 291, 401, -291},   // odd sizes: integer halves
      {2000, 5000, {0, 1023, 767, 0}, 512, 384, -512, 384, 512, -384},  // limited to the buffer
      {-1, 300, {0, -1, 300, 0}, 0, 0, 0, 0, 0, 0},                 // minimised: empty
      {799, -20, {0, 799, -20, 0}, 0, 0, 0, 0, 0, 0},               // shorter than the status bar
  };
  for (const Case& c : cases) {
    set_drawing_area(state, c.right, c.bottom);
    const ClipRect& clip = state->clip_rect;
    EXPECT_EQ(clip.left, c.clip.left);
    EXPECT_EQ(clip.right, c.clip.right) << c.right;
    EXPECT_EQ(clip.bottom, c.clip.bottom) << c.bottom;
    EXPECT_EQ(clip.top, c.clip.top);
    EXPECT_EQ(state->screen_centre.x, c.cx) << c.right;
    EXPECT_EQ(state->screen_centre.y, c.cy) << c.bottom;
    EXPECT_EQ(state->centred_bounds.left, c.left);
    EXPECT_EQ(state->centred_bounds.top, c.top);
    EXPECT_EQ(state->centred_bounds.right, c.right_c);
    EXPECT_EQ(state->centred_bounds.bottom, c.bottom_c);
  }
}

// A state block with no back buffer has nothing to clip against, so any asked-for size leaves an
// empty area.
TEST_F(DrawingArea, WithoutABackBufferItIsEmpty) {
  StateBlock* bare = create_state_block();
  set_drawing_area(bare, 799, 580);
  EXPECT_TRUE(is_empty_area(bare->clip_rect));
}

TEST_F(DrawingArea, PixelScalesKeepUnitsSquareOnScreen) {
  set_drawing_area(state, 799, 599);  // 800 x 600
  struct Case {
    int across, down, mm_across, mm_down;
    // The first case has 1024 x 768 pixels over 271 x 203 mm. Since 1024*203 is less than 768*271,
    // y takes the full 600 and x shrinks by that ratio. In the last case pixels are 0.1 mm wide
    // and 0.4 mm tall, so x takes the full 800 and y is 800*100/400 = 200.
    float x, y;
  } cases[] = {
      {1024, 768, 271, 203, 600.0f * 1024 * 203 / (768.0f * 271), 600.0f},  // a = 207872, b = 208128
      {1024, 768, 0, 0, 600.0f, 600.0f},                                    // no size: square pixels
      {1000, 1000, 100, 400, 800.0f, 200.0f},                               // tall pixels: limited by W
  };
  for (const Case& c : cases) {
    set_pixel_scales(state, c.across, c.down, c.mm_across, c.mm_down);
    EXPECT_FLOAT_EQ(state->pixel_scale.x, c.x) << c.mm_across;
    EXPECT_FLOAT_EQ(state->pixel_scale.y, c.y) << c.mm_across;
  }
  // An empty drawing area gives zero scales, whatever the screen size.
  set_drawing_area(state, -1, -1);
  set_pixel_scales(state, 1024, 768, 271, 203);
  EXPECT_EQ(state->pixel_scale.x, 0.0f);
  EXPECT_EQ(state->pixel_scale.y, 0.0f);
}

TEST(MemoryBackbuffer, DescribesItselfAndRefusesBadSizes) {
  StateBlock* state = create_state_block();
  create_memory_backbuffer(state, 1366, 3, 8);
  // 1366 one-byte pixels need 1366 bytes, and the next multiple of four is 1368.
  EXPECT_EQ(state->dib_stride, 1368);  // rounded up to four bytes
  EXPECT_TRUE(is_palette_mode(state));
  EXPECT_EQ(state->row_table[2], state->dib_bits + 2 * 1368);
  // A negative DIB height marks rows stored top-down, matching row_table order.
  EXPECT_EQ(state->dib_header->bmiHeader.biHeight, -3);
  EXPECT_EQ(state->dib_header->bmiColors[160].rgbGreen, 255);
  EXPECT_EQ(state->dib_header->bmiColors[160].rgbBlue, 255);
  EXPECT_EQ(state->dib_header->bmiColors[160].rgbRed, 0);

  // A buffer of more than 4096 rows has a row for each.
  create_memory_backbuffer(state, 4, 5000, 32);
  EXPECT_EQ(state->backbuffer_height, 5000);
  // Four 32-bit pixels make a 16-byte row, already a multiple of four.
  EXPECT_EQ(state->row_table[4999], state->dib_bits + 4999 * 16);
  EXPECT_EQ(state->clip_rect.bottom, 4999);

  // Rejected sizes are a zero width, a negative height, a 16-bit depth and a width of 20000. Each
  // one must also clear any buffer already held.
  for (const auto& size : {std::array<int, 3>{0, 10, 32}, {10, -1, 8}, {10, 10, 16}, {20000, 10, 8}}) {
    EXPECT_FALSE(is_valid_backbuffer_size(size[0], size[1], size[2]));
    create_memory_backbuffer(state, size[0], size[1], size[2]);
    EXPECT_EQ(state->dib_header, nullptr);
    EXPECT_TRUE(is_empty_area(state->clip_rect));
    fill_drawing_area(state, 1);  // nothing to draw on, nothing drawn
  }
}

// Reads a little-endian 32-bit value. The top byte is cast first so the shift by 24 is done
// unsigned.
std::uint32_t read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

TEST(BackbufferBmp, BottomUpFileOfEitherDepth) {
  for (int depth : {8, 32}) {
    StateBlock* state = create_state_block();
    // With no back buffer there is nothing to write, so the size is 0.
    EXPECT_EQ(backbuffer_bmp_size(state), 0u);
    create_memory_backbuffer(state, 5, 3, depth);
    fill_drawing_area(state, palette_pixel(state, 74));
    std::memset(state->row_table[0], depth == 8 ? 160 : 0, depth / 8);  // top-left pixel differs
    const std::uint32_t table = depth == 8 ? 1024 : 0;
    const std::uint32_t stride = depth == 8 ? 8 : 20;
    // The 54 header bytes are a 14-byte file header and a 40-byte info header. At 8 bits, 256
    // four-byte palette entries add 1024. Rows are padded to four bytes, so 5 bytes become 8 and
    // 20 bytes stay 20.
    ASSERT_EQ(backbuffer_bmp_size(state), 54 + table + 3 * stride);
    std::vector<std::uint8_t> file(backbuffer_bmp_size(state));
    write_backbuffer_bmp(state, file.data());
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(read32(file, 2), file.size());
    EXPECT_EQ(read32(file, 10), 54 + table);
    EXPECT_EQ(read32(file, 14), 40u);
    EXPECT_EQ(read32(file, 18), 5u);
    EXPECT_EQ(read32(file, 22), 3u);  // positive height: bottom-up rows
    EXPECT_EQ(file[28], depth);
    EXPECT_EQ(read32(file, 30), static_cast<std::uint32_t>(BI_RGB));
    const std::size_t pixels = 54 + table;
    // Bottom-up order puts buffer row 0 last, two strides past the start of the pixels.
    const std::size_t top_row = pixels + 2 * stride;  // the file's last row
    if (depth == 8) {
      // Palette entries are stored blue, green, red, reserved, so offset 2 is red.
      EXPECT_EQ(file[54 + 4 * 74 + 2], 255);  // red of colour 74
      EXPECT_EQ(file[top_row], 160);
      EXPECT_EQ(file[top_row + 1], 74);
      EXPECT_EQ(file[pixels], 74);
    } else {
      EXPECT_EQ(read32(file, top_row), 0u);
      EXPECT_EQ(read32(file, top_row + 4), 0x00FF0000u);
      EXPECT_EQ(read32(file, pixels), 0x00FF0000u);
    }
  }
}

}  // namespace
