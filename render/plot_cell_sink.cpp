#include "render/plot_cell_sink.h"

#include "render/palette_table.h"
#include "render/pixel_format.h"
#include "render/projection.h"
#include "render/triangle_fill.h"
#include "shell/state_block.h"

namespace {

// The three edges live on the stack for the one call: nothing is allocated
// per triangle.
void fill_cell_triangle(RenderFrame* frame, ScreenVertex* v0, ScreenVertex* v1, ScreenVertex* v2) {
  StateBlock* state = frame->state;
  ScreenVertex* const corners[3] = {v0, v1, v2};
  const std::uint32_t colours[2] = {palette_pixel(state, frame->face_colours[0]),
                                    palette_pixel(state, frame->face_colours[1])};
  EdgeRecord edges[3];
  TriangleRecord triangle;
  make_corner_triangle(state, corners, colours, edges, &triangle);
  fill_triangle(state, &triangle);
}

// Mesh lines are black: palette index 20, or RGB 0 in true colour.
void draw_cell_outline(RenderFrame* frame, ScreenVertex* from, ScreenVertex* to) {
  StateBlock* state = frame->state;
  if (state->draw_line_hook == nullptr) return;
  EdgeRecord edge{};
  edge.first_vertex = from;
  edge.second_vertex = to;
  edge.colour = palette_pixel(state, kPaletteBlack);
  prepare_edge(state, &edge);
  state->draw_line_hook(state, &edge);
}

}  // namespace

const CellSink kBackBufferCellSink = {fill_cell_triangle, draw_cell_outline};
