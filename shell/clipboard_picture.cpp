/*
 * Turns the back buffer's drawing area into a clipboard picture. clipboard_picture_size bounds the
 * area by the back buffer, make_packed_dib copies the area's rows bottom-up into a fresh packed
 * DIB, and make_clipboard_metafile records that DIB into a memory metafile, frees it, and wraps
 * the metafile in a METAFILEPICT sized through the window DC's MM_HIMETRIC mapping. Only 8-bit is
 * told apart: any other depth is treated as four bytes per pixel.
 */
#include "shell/clipboard_picture.h"

#ifndef QLX_VIEWER

#include <cstring>

#include "runtime/clipboard_wrappers.h"
#include "runtime/gdi_wrappers.h"
#include "shell/state_block.h"

namespace {

constexpr UINT kSharedMovable = GMEM_MOVEABLE | GMEM_DDESHARE;
constexpr std::uint32_t kHeaderSize = sizeof(BITMAPINFOHEADER);
constexpr std::uint32_t kColourTableSize = 256 * sizeof(RGBQUAD);

std::uint32_t row_bytes(std::int32_t width, std::int32_t bits_per_pixel) {
  const auto w = static_cast<std::uint32_t>(width);
  // E.g. width 101: an 8-bit row rounds up to 104 bytes, a 32-bit row is 404 bytes, already a
  // multiple of 4.
  return bits_per_pixel == 8 ? (w + 3) & ~3u : 4 * w;
}

}  // namespace

bool clipboard_picture_size(const StateBlock* state, std::int32_t* width, std::int32_t* height) {
  *width = state->clip_rect.right + 1;
  *height = state->clip_rect.bottom + 1;
  // The bound against the back buffer's size keeps make_packed_dib's reads inside it; with no
  // dib_header there is nothing to copy from.
  return state->dib_header != nullptr && *width > 0 && *height > 0 && *width <= state->backbuffer_width &&
         *height <= state->backbuffer_height;
}

HGLOBAL make_packed_dib(const BITMAPINFO* header, const std::uint8_t* pixels, std::int32_t width,
                        std::int32_t height) {
  const std::int32_t bits_per_pixel = header->bmiHeader.biBitCount;
  const std::uint32_t prefix = kHeaderSize + (bits_per_pixel == 8 ? kColourTableSize : 0);
  const std::uint32_t row_size = row_bytes(width, bits_per_pixel);
  const std::uint32_t pixel_bytes = row_size * static_cast<std::uint32_t>(height);
  // The source stride comes from the back buffer's full width, so a narrower area is cut out of
  // wider rows.
  const std::uint32_t source_stride = row_bytes(header->bmiHeader.biWidth, bits_per_pixel);
  // E.g. 8-bit width 101: 101 bytes are copied per row and 3 zeroed; in 32-bit mode the whole row
  // is copied and nothing is zeroed.
  const std::uint32_t copied = bits_per_pixel == 8 ? static_cast<std::uint32_t>(width) : row_size;

  HGLOBAL block = call_global_alloc(kSharedMovable, prefix + pixel_bytes);
  auto* packed = static_cast<std::uint8_t*>(call_global_lock(block));
  std::memcpy(packed, header, prefix);
  auto* packed_header = reinterpret_cast<BITMAPINFOHEADER*>(packed);
  packed_header->biWidth = width;
  packed_header->biHeight = height;  // positive: bottom-up
  // Both are valid on Windows, and Wine needs them: it records a
  // StretchDIBits in a metafile with as many pixel bytes as biSizeImage says
  // and as many colours as biClrUsed says.
  packed_header->biSizeImage = pixel_bytes;
  if (bits_per_pixel == 8) packed_header->biClrUsed = 256;

  // The bottom-up rows: the packed DIB's first row is the area's last.
  std::uint8_t* row = packed + prefix;
  // Starts at the area's last row, height − 1 strides into the top-down buffer, and steps one
  // stride back for each packed row.
  const std::uint8_t* source = pixels + static_cast<std::uint32_t>(height - 1) * source_stride;
  for (std::int32_t y = 0; y < height; ++y, row += row_size, source -= source_stride) {
    std::memcpy(row, source, copied);
    std::memset(row + copied, 0, row_size - copied);
  }
  call_global_unlock(block);
  return block;
}

HGLOBAL make_clipboard_metafile(StateBlock* state) {
  std::int32_t width = 0;
  std::int32_t height = 0;
  if (!clipboard_picture_size(state, &width, &height)) return nullptr;

  HGLOBAL dib = make_packed_dib(state->dib_header, state->dib_bits, width, height);
  auto* packed = static_cast<const BITMAPINFO*>(call_global_lock(dib));
  const std::uint32_t prefix = kHeaderSize + (packed->bmiHeader.biBitCount == 8 ? kColourTableSize : 0);
  HDC metafile_dc = call_create_meta_file(nullptr);
  call_set_window_org_ex(metafile_dc, 0, 0, nullptr);
  call_set_window_ext_ex(metafile_dc, width, height, nullptr);
  call_select_palette(metafile_dc, state->palette, TRUE);
  call_realize_palette(metafile_dc);
  call_stretch_dibits(metafile_dc, 0, 0, width, height, 0, 0, width, height,
                      reinterpret_cast<const std::uint8_t*>(packed) + prefix, packed, DIB_RGB_COLORS, SRCCOPY);
  call_global_unlock(dib);
  // The DIB is freed as soon as its StretchDIBits has been recorded into the metafile.
  call_global_free(dib);
  HMETAFILE metafile = call_close_meta_file(metafile_dc);

  HGLOBAL picture_block = call_global_alloc(kSharedMovable, sizeof(METAFILEPICT));
  auto* picture = static_cast<METAFILEPICT*>(call_global_lock(picture_block));
  picture->mm = MM_ANISOTROPIC;
  picture->hMF = metafile;
  // The area's size in 0.01 mm, as the display measures it (y points up).
  POINT size = {width, height};
  call_set_map_mode(state->window_dc, MM_HIMETRIC);
  call_dp_to_lp(state->window_dc, &size, 1);
  call_set_map_mode(state->window_dc, MM_TEXT);
  picture->xExt = size.x;
  // The converted height comes back negative, so it is negated; the window DC is set back to
  // MM_TEXT beforehand.
  picture->yExt = -size.y;
  call_global_unlock(picture_block);
  return picture_block;
}

#endif
