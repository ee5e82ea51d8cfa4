// The back buffer: one top-down bitmap of 8 bits per pixel (palette indices)
// or 32 bits per pixel (0x00RRGGBB) that all drawing goes into, described in
// the StateBlock by dib_header, dib_bits, dib_stride, the buffer's size and
// a row table with one address per row. Describing a buffer also fills the
// rasteriser slots for its depth and makes the whole buffer the drawing area
// (the window's size then moves it, render/drawing_area.h).
#pragma once

#include <windows.h>

#include <cstdint>

#include "runtime/failure_code.h"

struct StateBlock;

// Start-up: the display's depth (BITSPIXEL of the window DC) picks the
// palettized buffer at 8 bits or fewer, else the true-colour one. Both read
// StateBlock.main_window and StateBlock.window_dc; the status bar's height
// in pixels keeps the drawing area above it.
FailureCode create_backbuffer_for_display(StateBlock* state, std::int32_t status_bar_height);

// A DIB section of the screen's size (HORZRES x VERTRES) on the window DC,
// with its memory DC (transparent background, the 12-point back-buffer font
// selected) and the drawing area from the client rectangle less the status
// bar. The 8-bit colour table is the system palette with the program's own
// colours in entries 10 to 245, so that it equals the logical palette. Fails
// only when the DIB section cannot be made; the slots then draw nothing and
// the drawing area is empty.
FailureCode create_palettized_backbuffer(StateBlock* state, std::int32_t status_bar_height);
FailureCode create_truecolor_backbuffer(StateBlock* state, std::int32_t status_bar_height);

// A DIB section of the given size with its memory DC (transparent
// background, the back-buffer font) for programs without a window: drawing
// and text go where they go in the window's back buffer. The whole buffer is
// the drawing area; the 8-bit colour table holds the program's own colours
// and black in the system's entries. The size must be valid. On failure
// nothing has changed.
FailureCode create_offscreen_backbuffer(StateBlock* state, std::int32_t width, std::int32_t height,
                                        std::int32_t bits_per_pixel);

// Copies the drawing area to the window DC (present slot).
void present_backbuffer(StateBlock* state);

// Largest side of a back buffer in pixels.
inline constexpr std::int32_t kMaxBackbufferSide = 16384;

bool is_valid_backbuffer_size(std::int32_t width, std::int32_t height, std::int32_t bits_per_pixel);

// Describes the pixels at `bits` as the back buffer: a pool copy of the
// header (40 bytes, plus 256 colours at 8 bits per pixel), the stride, the
// row table and the slots. The header must describe a top-down bitmap
// (negative height) of a valid size and 8 or 32 bits per pixel; any other
// leaves no back buffer (skipping slots, empty drawing area).
void attach_backbuffer(StateBlock* state, const BITMAPINFO* info, std::uint8_t* bits);

// An off-screen back buffer in pool memory, zero-filled (programs without a
// window). Its 8-bit colour table holds the program's own colours and black
// in the system's entries. The size must be valid.
void create_memory_backbuffer(StateBlock* state, std::int32_t width, std::int32_t height,
                              std::int32_t bits_per_pixel);

// The 8-bit colour table that goes with the palette: `system` entries 0 to 9
// and 246 to 255 (black where null), the program's own colours in 10 to 245.
void make_colour_table(RGBQUAD table[256], const PALETTEENTRY* system);
