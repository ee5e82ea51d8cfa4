// The rasteriser's contract: the records the front end (projection, triangle
// fill, the plot code) hands to the pixel writers, and the writers themselves.
// Everything behind this header draws into the back buffer described by the
// StateBlock (render/backbuffer.h) and clips against StateBlock.clip_rect,
// which never reaches outside that buffer; an empty drawing area draws
// nothing. Callers reach the writers through the rasteriser slots, which hold
// the routines of the back buffer's depth.
//
// Pixels: 8-bit buffers hold palette indices, 32-bit buffers 0x00RRGGBB.
// Positions are signed 32.32 fixed point (render/fixed_point.h); a pixel
// column is the integer part of a position.
#pragma once

#include <cstdint>

#include "render/fixed_point.h"
#include "render/screen_vertex.h"

struct StateBlock;
struct TriangleRecord;
struct QuadRecord;

// The drawing area in pixels, all bounds inclusive. It is empty when right is
// left of left or bottom above top.
struct ClipRect {
  std::int32_t left, right, bottom, top;
};

inline bool is_empty_area(const ClipRect& clip) { return clip.right < clip.left || clip.bottom < clip.top; }

// One edge of a triangle or one line segment, set up by prepare_edge
// (render/projection.h).
struct EdgeRecord {
  EdgeRecord* link;            // free-list link while the record is free
  ScreenVertex* first_vertex;  // the two ends, in the producer's order
  ScreenVertex* second_vertex;
  Fixed step;                  // x change per row from the upper to the lower end; 0 when horizontal
  std::int32_t dx;             // lower x minus upper x (for a horizontal edge: right x minus left x)
  std::int32_t rows;           // lower y minus upper y
  std::int32_t first_x;        // the upper end (for a horizontal edge: the left end)
  std::int32_t first_y;
  std::uint32_t colour;        // line colour: palette index or 0x00RRGGBB
  std::uint8_t last_out_code;  // out-code of the lower (horizontal: right) end
  std::uint8_t first_out_code; // out-code of the upper (horizontal: left) end
  std::uint8_t reserved[2];
  EdgeRecord* next;            // next edge of a list
};

// A run of rows between two straight boundaries, written by the callers and
// advanced by the fill: after a call y, left_x and right_x stand at the row
// after the last one handled and rows is 0, so that a caller whose one
// boundary changes part-way down only rewrites that boundary and rows.
struct TrapezoidFillParams {
  Fixed right_x;             // right boundary at row y; its integer part is the span's last pixel
  Fixed right_step;          // added per row
  Fixed left_x;              // left boundary at row y; its integer part is the span's first pixel
  Fixed left_step;
  std::uint32_t rows;        // rows still to paint
  std::uint32_t colour;      // 8-bit: palette index in the low byte; 32-bit: pixel dword
  std::uint32_t other_colour;  // scratch of fill_triangle: the other face's colour; not read by the fill
  std::int32_t y;            // next row to paint
};

// Routines held by the rasteriser slots.
using TrapezoidRoutine = void (*)(StateBlock* state);  // paints StateBlock.trapezoid_params
using LineRoutine = void (*)(StateBlock* state, const EdgeRecord* edge);
using TriangleRoutine = void (*)(StateBlock* state, TriangleRecord* triangle);
using QuadRoutine = void (*)(StateBlock* state, QuadRecord* quad);
using PresentRoutine = void (*)(StateBlock* state);

// Trapezoid fills. The fill keeps no position of its own beyond the record,
// so the start and the continue slot hold the same routine.
void fill_trapezoid_8bit(StateBlock* state);
void fill_trapezoid_32bit(StateBlock* state);  // blends when transparency is on

// Line drawers: draw one prepared edge exactly as its unclipped pixels fall,
// limited to the drawing area; nothing when both ends share an out-code bit.
// Lines never blend.
void draw_line_8bit(StateBlock* state, const EdgeRecord* edge);
void draw_line_32bit(StateBlock* state, const EdgeRecord* edge);

// Paints the whole drawing area with one pixel value through the trapezoid
// slot (the frame's background clear).
void fill_drawing_area(StateBlock* state, std::uint32_t pixel);
