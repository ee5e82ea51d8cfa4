/*
 * Builds and replaces the description of the back buffer the renderer draws into: a pool copy of
 * the bitmap header (with a 256-entry colour table for 8-bit buffers), the pixel pointer, stride,
 * size and a table of row start pointers. attach_backbuffer frees the old description, checks the
 * new size, then fills the renderer slots and sets the drawing area. When the pixels are null or
 * the size is rejected, it leaves the state empty, with skipping slots and a drawing area of -1,
 * -1. create_memory_backbuffer builds a top-down header and zeroed pool pixels and hands them to
 * attach_backbuffer.
 */
#include <cstring>

#include "render/backbuffer.h"
#include "render/drawing_area.h"
#include "render/palette_table.h"
#include "render/renderer_slots.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

namespace {

constexpr std::uint32_t kHeaderSize = sizeof(BITMAPINFOHEADER);
constexpr std::uint32_t kColourTableSize = 256 * sizeof(RGBQUAD);
// Pixel bytes are capped at 2^28, so a valid stride times height also fits the 32-bit sizes handed
// to alloc_rounded.
constexpr std::uint64_t kMaxPixelBytes = std::uint64_t{1} << 28;

// Allocation and release both size the header block with this function, so the two sizes match for
// the same bit count.
std::uint32_t header_size(std::int32_t bits_per_pixel) {
  return kHeaderSize + (bits_per_pixel == 8 ? kColourTableSize : 0);
}

// 8-bit rows are rounded up to a multiple of 4 bytes (width 101 gives 104); 32-bit rows are width
// * 4 and already aligned.
std::int32_t stride_of(std::int32_t width, std::int32_t bits_per_pixel) {
  return bits_per_pixel == 8 ? (width + 3) & ~3 : width * 4;
}

// Gives back the previous description's pool blocks.
void release_description(StateBlock* state) {
  if (state->dib_header != nullptr) {
    // The size is recomputed from the stored bit count, which is the same value that sized the
    // block in attach_backbuffer.
    free_rounded(state, state->dib_header, header_size(state->dib_header->bmiHeader.biBitCount));
  }
  if (state->row_table != nullptr) {
    // backbuffer_height must still hold the height the table was allocated with, so the fields are
    // cleared only after both frees.
    free_rounded(state, state->row_table, static_cast<std::uint32_t>(state->backbuffer_height) * sizeof(std::uint8_t*));
  }
  state->dib_header = nullptr;
  state->row_table = nullptr;
  state->dib_bits = nullptr;
  state->dib_stride = 0;
  state->backbuffer_width = 0;
  state->backbuffer_height = 0;
}

}  // namespace

bool is_valid_backbuffer_size(std::int32_t width, std::int32_t height, std::int32_t bits_per_pixel) {
  if (bits_per_pixel != 8 && bits_per_pixel != 32) return false;
  if (width < 1 || height < 1 || width > kMaxBackbufferSide || height > kMaxBackbufferSide) return false;
  // The product is taken in 64 bits so a large side cannot overflow before the cap is checked; for
  // example, 8-bit and width 10 give stride 12.
  return static_cast<std::uint64_t>(stride_of(width, bits_per_pixel)) * static_cast<std::uint64_t>(height) <=
         kMaxPixelBytes;
}

void attach_backbuffer(StateBlock* state, const BITMAPINFO* info, std::uint8_t* bits) {
  // The header and, for 8-bit, the colour table are copied to the stack first, since the release
  // below may free the block `info` lies in.
  const BITMAPINFOHEADER header = info->bmiHeader;
  RGBQUAD colours[256];
  if (header.biBitCount == 8) std::memcpy(colours, info->bmiColors, sizeof colours);
  release_description(state);  // `info` may be the description being replaced
  const std::int32_t bits_per_pixel = header.biBitCount;
  const std::int32_t width = header.biWidth;
  // Only top-down descriptions are taken: biHeight -480 gives 480, while a bottom-up or zero
  // height becomes 0 and fails the size check.
  const std::int32_t height = header.biHeight < 0 ? -header.biHeight : 0;
  if (bits == nullptr || !is_valid_backbuffer_size(width, height, bits_per_pixel)) {
    fill_skipping_slots(state);
    set_drawing_area(state, -1, -1);
    return;
  }

  // The header goes into a pool block sized by header_size, which lets release_description free it
  // with the same size.
  state->dib_header = static_cast<BITMAPINFO*>(alloc_rounded(state, header_size(bits_per_pixel)));
  state->dib_header->bmiHeader = header;
  if (bits_per_pixel == 8) std::memcpy(state->dib_header->bmiColors, colours, sizeof colours);
  state->dib_bits = bits;
  state->dib_stride = stride_of(width, bits_per_pixel);
  state->backbuffer_width = width;
  state->backbuffer_height = height;
  state->row_table = static_cast<std::uint8_t**>(
      alloc_rounded(state, static_cast<std::uint32_t>(height) * sizeof(std::uint8_t*)));
  // Row r starts r * stride bytes into the pixels; with stride 104, row 3 begins at bits + 312.
  for (std::int32_t row = 0; row < height; ++row) state->row_table[row] = bits + row * state->dib_stride;

  fill_renderer_slots(state, bits_per_pixel);
  // The drawing area is given as the last pixel coordinates, inclusive.
  set_drawing_area(state, width - 1, height - 1);
}

// Entries in the own range come from kPaletteColourTable, counted from kFirstOwnColour. Other
// entries come from the system palette, or are black when it is null. Colours are stored in
// RGBQUAD order, blue first, with a zero reserved byte.
void make_colour_table(RGBQUAD table[256], const PALETTEENTRY* system) {
  for (std::uint32_t i = 0; i < 256; ++i) {
    RGBQUAD& entry = table[i];
    if (i >= kFirstOwnColour && i <= kLastOwnColour) {
      const PaletteRgb& own = kPaletteColourTable[i - kFirstOwnColour];
      entry = RGBQUAD{own.blue, own.green, own.red, 0};
    } else if (system != nullptr) {
      entry = RGBQUAD{system[i].peBlue, system[i].peGreen, system[i].peRed, 0};
    } else {
      entry = RGBQUAD{0, 0, 0, 0};
    }
  }
}

void create_memory_backbuffer(StateBlock* state, std::int32_t width, std::int32_t height,
                              std::int32_t bits_per_pixel) {
  // This stack struct has the layout of a BITMAPINFO with its full colour table, so it can be
  // passed on as one.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
  } info{};
  info.header.biSize = kHeaderSize;
  info.header.biWidth = width;
  // A negative height marks the buffer as top-down, which is the only form attach_backbuffer
  // accepts.
  info.header.biHeight = -height;
  info.header.biPlanes = 1;
  info.header.biBitCount = static_cast<WORD>(bits_per_pixel);
  info.header.biCompression = BI_RGB;
  make_colour_table(info.colours, nullptr);
  std::uint8_t* bits = nullptr;
  // For an invalid size, bits stays null and attach_backbuffer takes its empty path.
  if (is_valid_backbuffer_size(width, height, bits_per_pixel)) {
    // The int32 product cannot overflow here, because the check above bounds it by 2^28.
    const std::uint32_t size = static_cast<std::uint32_t>(stride_of(width, bits_per_pixel) * height);
    bits = static_cast<std::uint8_t*>(alloc_rounded(state, size));
    std::memset(bits, 0, size);
  }
  attach_backbuffer(state, reinterpret_cast<const BITMAPINFO*>(&info), bits);
}
