/*
 * Points the StateBlock's rasteriser hooks either at the pixel writers for the back buffer's depth
 * or at routines that do nothing. In both cases the triangle and quad hooks go to the shared
 * fill_triangle and fill_quad.
 */
#include "render/renderer_slots.h"

#include "render/backbuffer.h"
#include "render/raster.h"
#include "render/triangle_fill.h"
#include "shell/state_block.h"

namespace {

void skip_trapezoid(StateBlock*) {}
void skip_line(StateBlock*, const EdgeRecord*) {}
void skip_present(StateBlock*) {}

}  // namespace

void fill_renderer_slots(StateBlock* state, std::int32_t bits_per_pixel) {
  // Only 8 bits selects the palette writers; any other depth, 16 or 24 included, gets the 32-bit
  // writers.
  const bool palette = bits_per_pixel == 8;
  state->fill_trapezoid_hook = palette ? fill_trapezoid_8bit : fill_trapezoid_32bit;
  // The next-trapezoid slot starts as the same writer as the first.
  state->fill_trapezoid_next_hook = state->fill_trapezoid_hook;
  state->present_hook = present_backbuffer;
  state->draw_line_hook = palette ? draw_line_8bit : draw_line_32bit;
  state->fill_triangle_hook = fill_triangle;
  state->fill_quad_hook = fill_quad;
}

void fill_skipping_slots(StateBlock* state) {
  state->fill_trapezoid_hook = skip_trapezoid;
  state->fill_trapezoid_next_hook = skip_trapezoid;
  state->present_hook = skip_present;
  state->draw_line_hook = skip_line;
  // Triangles and quads draw only through the trapezoid slot.
  state->fill_triangle_hook = fill_triangle;
  state->fill_quad_hook = fill_quad;
}
