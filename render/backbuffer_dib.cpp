// The back buffer as a DIB section of the screen's size, and its copy to the
// window.
#include "render/backbuffer.h"
#include "render/drawing_area.h"
#include "render/renderer_slots.h"
#include "runtime/gdi_wrappers.h"
#include "runtime/user_wrappers.h"
#include "shell/state_block.h"

namespace {

constexpr int kFontPoints = 12;
// A variable-pitch roman hint with no face name, so the system picks the font.
constexpr DWORD kFontPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;

struct BitmapInfo256 {
  BITMAPINFOHEADER header;
  RGBQUAD colours[256];
};

// BitmapInfo256 is a header followed by 256 colours, the layout of a BITMAPINFO with a full table.
const BITMAPINFO* as_bitmapinfo(const BitmapInfo256& info) { return reinterpret_cast<const BITMAPINFO*>(&info); }

BitmapInfo256 bitmap_info(std::int32_t width, std::int32_t height, std::int32_t bits_per_pixel) {
  BitmapInfo256 info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = width;
  // A negative height makes the DIB top-down, as attach_backbuffer requires.
  info.header.biHeight = -height;
  info.header.biPlanes = 1;
  info.header.biBitCount = static_cast<WORD>(bits_per_pixel);
  info.header.biCompression = BI_RGB;
  return info;
}

// Makes `backbuffer_dc` the back buffer's memory DC: the section selected, a
// transparent text background and the 12-point font, in pixels of the
// resolution of `reference` (the window DC), or of its own without one.
void make_backbuffer_dc(StateBlock* state, HDC backbuffer_dc, HDC reference, HBITMAP section) {
  state->backbuffer_dc = backbuffer_dc;
  call_select_object(backbuffer_dc, section);
  call_set_bk_mode(backbuffer_dc, TRANSPARENT);

  // 12 points in pixels, halves rounded up.
  state->backbuffer_font_height =
      (call_get_device_caps(reference != nullptr ? reference : backbuffer_dc, LOGPIXELSY) * kFontPoints + 36) / 72;
  // A negative height asks for the character height rather than the cell height.
  const HFONT font = call_create_font(-state->backbuffer_font_height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, 0,
                                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                      kFontPitchAndFamily, nullptr);
  call_select_object(backbuffer_dc, font);
}

FailureCode create_dib_backbuffer(StateBlock* state, std::int32_t bits_per_pixel, std::int32_t status_bar_height) {
  const HDC dc = state->window_dc;
  RECT client;
  call_get_client_rect(state->main_window, &client);

  BitmapInfo256 info =
      bitmap_info(call_get_device_caps(dc, HORZRES), call_get_device_caps(dc, VERTRES), bits_per_pixel);
  if (bits_per_pixel == 8) {
    PALETTEENTRY system[256];
    UINT read = 0;
    // Without the system palette, the system entries of the table fall back to black.
    const bool have_system = !is_failure(call_get_system_palette_entries_all(dc, 0, 256, system, &read));
    make_colour_table(info.colours, have_system ? system : nullptr);
  }

  void* bits = nullptr;
  HBITMAP section = nullptr;
  const FailureCode failure =
      call_create_dib_section(dc, as_bitmapinfo(info), DIB_RGB_COLORS, &bits, nullptr, 0, &section);
  if (is_failure(failure)) {
    // Attaching with null bits still records a header, giving skipping slots and an empty drawing
    // area.
    attach_backbuffer(state, as_bitmapinfo(info), nullptr);  // no buffer: nothing is drawn
    return failure;
  }
  state->dib_section = section;
  attach_backbuffer(state, as_bitmapinfo(info), static_cast<std::uint8_t*>(bits));
  // The right edge is passed as the last column, which present_backbuffer turns back into a width
  // by adding 1.
  set_drawing_area(state, client.right - 1, client.bottom - status_bar_height);
  // The memory DC comes after the buffer is attached, and the window DC supplies the font's
  // resolution.
  make_backbuffer_dc(state, call_create_compatible_dc(dc), dc, section);
  return kSuccess;
}

}  // namespace

FailureCode create_palettized_backbuffer(StateBlock* state, std::int32_t status_bar_height) {
  return create_dib_backbuffer(state, 8, status_bar_height);
}

FailureCode create_truecolor_backbuffer(StateBlock* state, std::int32_t status_bar_height) {
  return create_dib_backbuffer(state, 32, status_bar_height);
}

FailureCode create_backbuffer_for_display(StateBlock* state, std::int32_t status_bar_height) {
  // BITSPIXEL of 8 or fewer picks the 8-bit buffer; any deeper display gets the 32-bit one.
  if (call_get_device_caps(state->window_dc, BITSPIXEL) <= 8) {
    return create_palettized_backbuffer(state, status_bar_height);
  }
  return create_truecolor_backbuffer(state, status_bar_height);
}

FailureCode create_offscreen_backbuffer(StateBlock* state, std::int32_t width, std::int32_t height,
                                        std::int32_t bits_per_pixel) {
  BitmapInfo256 info = bitmap_info(width, height, bits_per_pixel);
  make_colour_table(info.colours, nullptr);
  void* bits = nullptr;
  HBITMAP section = nullptr;
  // A null DC is accepted because DIB_RGB_COLORS takes no palette from one.
  FailureCode failure = call_create_dib_section(nullptr, as_bitmapinfo(info), DIB_RGB_COLORS, &bits, nullptr, 0, &section);
  if (is_failure(failure)) return failure;
  HDC dc = nullptr;
  failure = try_create_compatible_dc(nullptr, &dc);
  if (is_failure(failure)) {
    // Deleting the section leaves the StateBlock and GDI as they were after a failed call.
    try_delete_object(section);
    return failure;
  }
  // State is written only after both GDI objects exist.
  state->dib_section = section;
  attach_backbuffer(state, as_bitmapinfo(info), static_cast<std::uint8_t*>(bits));
  // With no reference DC, the font height uses the memory DC's own resolution.
  make_backbuffer_dc(state, dc, nullptr, section);
  return kSuccess;
}

void present_backbuffer(StateBlock* state) {
  const ClipRect& clip = state->clip_rect;
  // Nothing is copied before a back buffer DC exists or while the area is empty.
  if (state->backbuffer_dc == nullptr || is_empty_area(clip)) return;
  // The clip rectangle's right and bottom are inclusive, so the copy is one pixel wider and taller
  // than their values.
  call_bit_blt(state->window_dc, 0, 0, clip.right + 1, clip.bottom + 1, state->backbuffer_dc, 0, 0, SRCCOPY);
}
