/*
 * Serialises the back buffer as an in-memory BMP file: a 14-byte file header, a 40-byte info
 * header, the colour table at 8 bits, then the rows. backbuffer_bmp_size sizes the output before
 * write_backbuffer_bmp fills it, and the writer needs a back buffer to exist.
 */
#include "render/backbuffer_bmp.h"

#include <cstring>

#include "shell/state_block.h"

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;

// Only 8-bit buffers carry a table: 256 entries of 4 bytes, 1024 bytes.
std::uint32_t colour_table_size(const StateBlock* state) {
  return state->dib_header->bmiHeader.biBitCount == 8 ? 256 * 4 : 0;
}

std::uint32_t pixel_bytes(const StateBlock* state) {
  // The buffer's stride serves as the file's row size, so each row is copied whole with its
  // padding.
  return static_cast<std::uint32_t>(state->dib_stride) * static_cast<std::uint32_t>(state->backbuffer_height);
}

std::uint8_t* put16(std::uint8_t* out, std::uint32_t value) {
  out[0] = static_cast<std::uint8_t>(value);
  out[1] = static_cast<std::uint8_t>(value >> 8);
  return out + 2;
}

std::uint8_t* put32(std::uint8_t* out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
  return out + 4;
}

}  // namespace

std::uint32_t backbuffer_bmp_size(const StateBlock* state) {
  if (state->dib_header == nullptr) return 0;
  // For a 32-bit buffer of height 50 with stride 400: 14 + 40 + 0 + 20000 = 20054.
  return kFileHeaderSize + kInfoHeaderSize + colour_table_size(state) + pixel_bytes(state);
}

void write_backbuffer_bmp(const StateBlock* state, std::uint8_t* out) {
  const BITMAPINFOHEADER& header = state->dib_header->bmiHeader;
  // The first pixel sits at 54 at 32 bits, or at 1078 after the 1024-byte table at 8 bits.
  const std::uint32_t pixels_at = kFileHeaderSize + kInfoHeaderSize + colour_table_size(state);

  out = put16(out, 0x4D42);  // "BM"
  out = put32(out, backbuffer_bmp_size(state));
  out = put32(out, 0);
  out = put32(out, pixels_at);

  out = put32(out, kInfoHeaderSize);
  out = put32(out, static_cast<std::uint32_t>(state->backbuffer_width));
  out = put32(out, static_cast<std::uint32_t>(state->backbuffer_height));  // positive: bottom-up
  out = put16(out, 1);
  out = put16(out, header.biBitCount);
  out = put32(out, BI_RGB);
  out = put32(out, pixel_bytes(state));
  out = put32(out, 2835);  // 72 dpi in pixels per metre
  out = put32(out, 2835);
  // Zero colours used and important means the full table for the depth.
  out = put32(out, 0);
  out = put32(out, 0);

  const std::uint32_t table = colour_table_size(state);
  std::memcpy(out, state->dib_header->bmiColors, table);
  out += table;
  // The buffer is top-down and the file bottom-up, so rows go out from last to first through the
  // row table.
  for (std::int32_t row = state->backbuffer_height - 1; row >= 0; --row) {
    std::memcpy(out, state->row_table[row], static_cast<std::uint32_t>(state->dib_stride));
    out += state->dib_stride;
  }
}
