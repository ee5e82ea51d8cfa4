// The clipboard picture: the packed DIB against the back buffer it was made
// from, in both depths, and the metafile picture played back pixel for pixel.
#include "shell/clipboard_picture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <utility>

#include "render/backbuffer.h"
#include "render/drawing_area.h"
#include "render/palette.h"
#include "runtime/user_wrappers.h"
#include "shell/state_block.h"
#include "support/program_state.h"

namespace {

// Each test's window is made from this class, which SetUpTestSuite registers once for both depths;
// CS_OWNDC gives every window its own DC, so the DC stored in the state in SetUp keeps its
// settings for the window's life.
constexpr char kClassName[] = "qlx_clipboard_picture_test";
// 21 is no multiple of 4, so an 8-bit row of the full width gets padding: (21 + 3) & ~3 = 24
// bytes, three of them padding.
constexpr std::int32_t kBufferWidth = 21;
// More rows than the 7 packed or 6 played below, so those tests read only rows that exist.
constexpr std::int32_t kBufferHeight = 9;

// The parameter is the back buffer's depth in bits, 8 or 32, as the instantiation at the end gives
// it.
class ClipboardPicture : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    WNDCLASSEXA window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.style = CS_OWNDC;
    window_class.lpfnWndProc = DefWindowProcA;
    window_class.hInstance = GetModuleHandleA(nullptr);
    window_class.lpszClassName = kClassName;
    RegisterClassExA(&window_class);
  }

  void SetUp() override {
    window = call_create_window_ex(0, kClassName, "clipboard picture", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
    state->main_window = window;
    state->window_dc = call_get_dc(window);
    build_palette(state);
    // A memory back buffer with a pattern in every byte of every pixel.
    create_memory_backbuffer(state, kBufferWidth, kBufferHeight, depth());
    // Every byte up to dib_stride gets 7 * i + 31 * y + 1, kept to its low 8 bits: row 2, byte 3
    // holds 21 + 62 + 1 = 84, so a shifted or swapped row compares unequal.
    for (std::int32_t y = 0; y < kBufferHeight; ++y) {
      for (std::int32_t i = 0; i < state->dib_stride; ++i) {
        state->row_table[y][i] = static_cast<std::uint8_t>(7 * i + 31 * y + 1);
      }
    }
    if (depth() == 8) {
      // Distinct colours, so a wrong index shows as a wrong colour.
      for (int i = 0; i < 256; ++i) {
        const auto byte = static_cast<BYTE>(i);
        // RGBQUAD is blue, green, red, so index i gets blue i, green 255 - i and red 3i kept to 8
        // bits; blue alone differs for each index, e.g. 100 gives blue 100, green 155, red 44.
        state->dib_header->bmiColors[i] = {byte, static_cast<BYTE>(255 - byte), static_cast<BYTE>(3 * byte), 0};
      }
    }
  }

  // Only the window goes; the class stays registered for the next test.
  void TearDown() override { DestroyWindow(window); }

  int depth() const { return GetParam(); }

  // The back buffer's pixel (x, y) as 0x00RRGGBB.
  std::uint32_t shown_colour(std::int32_t x, std::int32_t y) const {
    const std::uint8_t* row = state->row_table[y];
    // A 32-bit pixel is bytes 4x to 4x + 3 read little-endian; the top byte holds pattern too, so
    // the mask drops it.
    if (depth() == 32) return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
    // An 8-bit pixel is an index into the colour table: index 100 gives red 44, green 155, blue
    // 100, which is 0x2C9B64.
    const RGBQUAD& c = state->dib_header->bmiColors[row[x]];
    return (std::uint32_t{c.rgbRed} << 16) | (std::uint32_t{c.rgbGreen} << 8) | c.rgbBlue;
  }

  HWND window = nullptr;
  // gtest builds the fixture anew for each test, so each test starts from a new program state.
  StateBlock* state = make_program_state();
};

TEST_P(ClipboardPicture, PackedDibHoldsTheDrawingAreaBottomUp) {
  // 13 is no multiple of 4: 8-bit rows get three bytes of padding.
  for (const std::int32_t width : {13, 16, 1, kBufferWidth}) {
    SCOPED_TRACE(width);
    const std::int32_t height = 7;
    HGLOBAL block = make_packed_dib(state->dib_header, state->dib_bits, width, height);
    // 8-bit rows round up to a multiple of 4 (13 gives 16); 32-bit rows are 4 bytes a pixel and
    // never need padding (13 gives 52).
    const std::uint32_t row_size = depth() == 8 ? (width + 3) & ~3 : 4 * width;
    // The 40-byte BITMAPINFOHEADER, then in 8-bit a table of 256 four-byte RGBQUADs.
    const std::uint32_t prefix = depth() == 8 ? 40 + 1024 : 40;
    // At least, not equal, as GlobalSize may report a block larger than asked for; 8-bit width 13
    // needs 1064 + 16 * 7 = 1176 bytes.
    ASSERT_GE(GlobalSize(block), prefix + row_size * height);
    // The block must come back unlocked, so the lock below is its only one and GlobalUnlock brings
    // it back to zero.
    EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, 0u) << "returned locked";
    const auto* packed = static_cast<const std::uint8_t*>(GlobalLock(block));
    BITMAPINFOHEADER header;
    std::memcpy(&header, packed, sizeof header);
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, width);
    EXPECT_EQ(header.biHeight, height);
    EXPECT_EQ(header.biPlanes, 1);
    EXPECT_EQ(header.biBitCount, depth());
    EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));
    // The image size counts the padding bytes of each row.
    EXPECT_EQ(header.biSizeImage, row_size * height);
    EXPECT_EQ(header.biClrUsed, depth() == 8 ? 256u : 0u);
    if (depth() == 8) {
      EXPECT_EQ(std::memcmp(packed + 40, state->dib_header->bmiColors, 1024), 0) << "colour table";
    }

    const std::uint32_t pixel_bytes = depth() == 8 ? width : 4 * width;
    for (std::int32_t y = 0; y < height; ++y) {
      // A positive biHeight stores the rows bottom-up, so the back buffer's row y sits at packed
      // row height - 1 - y: with height 7, row 0 is the last packed row.
      const std::uint8_t* row = packed + prefix + (height - 1 - y) * row_size;
      EXPECT_EQ(std::memcmp(row, state->row_table[y], pixel_bytes), 0) << "row " << y;
      // The back buffer holds pattern bytes past each row's pixels, so zero here shows the padding
      // was written as zeros, not copied.
      for (std::uint32_t i = pixel_bytes; i < row_size; ++i) EXPECT_EQ(row[i], 0) << "padding of row " << y;
    }
    GlobalUnlock(block);
    GlobalFree(block);
  }
}

// The picture played at the drawing area's size equals the drawing area.
TEST_P(ClipboardPicture, MetafilePictureDrawsTheDrawingArea) {
  const std::int32_t width = 13;
  const std::int32_t height = 6;
  // set_drawing_area takes the last pixel's column and row, so 12 and 5 give an area 13 by 6.
  set_drawing_area(state, width - 1, height - 1);
  HGLOBAL block = make_clipboard_metafile(state);
  ASSERT_NE(block, nullptr);
  // The header is copied out so the block can be unlocked at once; its metafile handle is used
  // below and deleted at the end.
  const METAFILEPICT picture = *static_cast<const METAFILEPICT*>(GlobalLock(block));
  GlobalUnlock(block);
  EXPECT_EQ(picture.mm, MM_ANISOTROPIC);

  // The extents: the area in 0.01 mm as the screen's MM_HIMETRIC gives it.
  HDC screen = GetDC(nullptr);
  // MM_HIMETRIC's y axis points up, so DPtoLP turns the pixel height into a negative count of 0.01
  // mm, and the picture's positive yExt is compared with -size.y.
  SetMapMode(screen, MM_HIMETRIC);
  POINT size = {width, height};
  DPtoLP(screen, &size, 1);
  SetMapMode(screen, MM_TEXT);
  EXPECT_EQ(picture.xExt, size.x);
  EXPECT_EQ(picture.yExt, -size.y);
  // HORZSIZE in millimetres over HORZRES in pixels, times 100, is 0.01 mm a pixel: 400 mm over
  // 1600 pixels gives 25, so 13 pixels should come to about 325.
  const double per_pixel_x = 100.0 * GetDeviceCaps(screen, HORZSIZE) / GetDeviceCaps(screen, HORZRES);
  EXPECT_NEAR(picture.xExt, width * per_pixel_x, 1.0);
  ReleaseDC(nullptr, screen);

  BITMAPINFO info{};
  // A negative height makes the DIB section top-down, so bits[y * width + x] is the pixel
  // shown_colour(x, y) reads.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  // Every pixel starts as one known colour, and each is then compared with the back buffer.
  std::fill_n(static_cast<std::uint32_t*>(bits), width * height, 0x00FEDCBAu);
  SetMapMode(dc, MM_ANISOTROPIC);
  // The viewport is the size to play at in pixels, as a program pasting the picture at that size
  // sets it.
  SetViewportExtEx(dc, width, height, nullptr);
  ASSERT_TRUE(PlayMetaFile(dc, picture.hMF));
  // GDI may batch drawing, so the flush comes before the bits are read.
  GdiFlush();
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      const std::uint32_t played = static_cast<const std::uint32_t*>(bits)[y * width + x] & 0xFFFFFF;
      EXPECT_EQ(played, shown_colour(x, y)) << "pixel (" << x << ", " << y << ")";
    }
  }
  // The old bitmap goes back into the DC before the DC and the section are deleted; the metafile
  // is freed apart from the block, which holds only its handle.
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(bitmap);
  DeleteMetaFile(picture.hMF);
  GlobalFree(block);
}

// A window shorter than its status bar leaves no drawing area: no picture,
// and nothing that could stop the program.
TEST_P(ClipboardPicture, NoPictureWithoutADrawingArea) {
  std::int32_t width = 0;
  std::int32_t height = 0;
  // A bottom below 0 leaves no rows and a right of -1 no columns.
  for (const auto& [right, bottom] : {std::pair{12, -1}, std::pair{12, -5}, std::pair{-1, 5}}) {
    set_drawing_area(state, right, bottom);
    EXPECT_FALSE(clipboard_picture_size(state, &width, &height)) << right << ", " << bottom;
    EXPECT_EQ(make_clipboard_metafile(state), nullptr) << right << ", " << bottom;
  }
  // With the last pixel at (12, 4) the size is 13 by 5.
  set_drawing_area(state, 12, 4);
  EXPECT_TRUE(clipboard_picture_size(state, &width, &height));
  EXPECT_EQ(width, 13);
  EXPECT_EQ(height, 5);
  // Even with a valid area, no back buffer means no size.
  state->dib_header = nullptr;  // no back buffer
  EXPECT_FALSE(clipboard_picture_size(state, &width, &height));
}

// Every TEST_P runs once for each depth.
INSTANTIATE_TEST_SUITE_P(Depths, ClipboardPicture, ::testing::Values(8, 32));

}  // namespace
