// StateBlock fields owned by the render subsystem: the back buffer and its
// drawing area, the rasteriser slots, the trapezoid record, the camera, the
// applied plot settings and their tables, and the scene.
#pragma once

#include <windows.h>

#include <cstdint>

#include "render/plot_arena.h"
#include "render/raster.h"
#include "render/scene.h"

struct DisplayListRecord;
struct RenderFrame;

struct RenderFields {
  // Logical palette and back-buffer font.
  HPALETTE palette;
  std::int32_t backbuffer_font_height;

  SceneBlock* scene;  // the scene_block below once initialise_scene has run

  RenderFrame* plot_frame;  // the running plot's frame; null between plots

  // The depth-sorted display list of parametric surfaces (render/display_list.h):
  // empty between plots, in gathering order until it is ordered.
  DisplayListRecord* display_list_head;    // once ordered, the farthest record, drawn first
  DisplayListRecord* display_list_tail;
  DisplayListRecord* display_list_cursor;  // the record inserted last
  std::uint32_t display_list_count;        // records gathered in this plot
  PlotArena display_list_triangles;        // where the records live until the flush
  PlotArena display_list_segments;
  std::uint32_t display_list_bytes;    // held by the records of this plot and their sort entries
  std::uint32_t display_list_budget;   // bytes those may hold; 0 for the standard budget
  std::uint32_t display_list_dropped;  // records refused since the budget ran out

  // The box of a parametric plot in normalised coordinates: x min, x max,
  // y min, y max, z min, z max (the working ranges), then the saved z
  // minimum and maximum (the range of colour by height).
  double clip_planes[8];

  TrapezoidFillParams trapezoid_params;

  // Rasteriser slots: the routines of the back buffer's depth. The
  // trapezoid and line slots differ by depth; a back buffer that could not
  // be made leaves routines that draw nothing.
  TrapezoidRoutine fill_trapezoid_hook;       // start of a trapezoid
  TrapezoidRoutine fill_trapezoid_next_hook;  // continuation with one boundary replaced
  PresentRoutine present_hook;
  LineRoutine draw_line_hook;
  TriangleRoutine fill_triangle_hook;
  QuadRoutine fill_quad_hook;

  // The drawing area: inside the back buffer, empty while there is none.
  ClipRect clip_rect;
  struct {
    float x, y;  // (right + 1) / 2 and (bottom + 1) / 2, truncated
  } screen_centre;
  struct {
    // The drawing area relative to the centre, y upward: -cx, cy,
    // right + 1 - cx, cy - bottom - 1 (out-codes of points behind the eye).
    std::int32_t left, top, right, bottom;
  } centred_bounds;

  // The back buffer: a top-down bitmap of 8 or 32 bits per pixel.
  BITMAPINFO* dib_header;  // pool copy: the header, plus 256 colours in 8-bit mode
  HBITMAP dib_section;     // 0 until a DIB section exists
  HDC backbuffer_dc;       // memory DC with the section and the font selected
  std::uint8_t* dib_bits;  // top row
  std::int32_t dib_stride;
  std::int32_t backbuffer_width;
  std::int32_t backbuffer_height;
  std::uint8_t** row_table;  // backbuffer_height row addresses, in pool memory

  // Camera: pixel scales (set with the drawing area), the view matrix (rows
  // view x, depth, view y, then the translation), the eye distance and the
  // scales of the last full view matrix.
  struct {
    float x, y;
  } pixel_scale;
  float view_matrix[12];
  float eye_distance;
  double normal_scales[2];

  // Applied plot settings, each in [0, 1].
  float surface_shading;
  float surface_highlight;
  float contrast_level;
  float vector_shading;
  float vector_highlight;

  SceneBlock scene_block;

  // Blend and contrast tables, each on a 256-byte boundary so that an entry's
  // address is the table's address with the index as its low byte.
  alignas(256) std::uint8_t blend_old[256];  // round(i * t), ties down: weight of the pixel there
  std::uint8_t blend_new[256];               // i - blend_old[i]: weight of the new colour
  std::uint8_t contrast_table[256];          // round(255 * (i / 255)^p)
  std::uint8_t inverse_contrast_table[256];  // round(255 * (i / 255)^(1 / p))
};
