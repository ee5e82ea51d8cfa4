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
  EdgeRecord edges[3] = {};
  ScreenVertex* const corners[3] = {v0, v1, v2};
  for (int i = 0; i < 3; ++i) {
    edges[i].first_vertex = corners[i];
    edges[i].second_vertex = corners[(i + 1) % 3];
    edges[i].next = i < 2 ? &edges[i + 1] : nullptr;
  }
  prepare_edges(state, &edges[0]);
  TriangleRecord triangle{nullptr,
                          {&edges[0], &edges[1], &edges[2]},
                          {palette_pixel(state, frame->face_colours[0]), palette_pixel(state, frame->face_colours[1])}};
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
