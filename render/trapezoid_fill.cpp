// The trapezoid fill: the only way areas are painted (the background clear
// and every triangle). It paints rows y .. y + rows - 1 between the two
// boundaries, limited to the drawing area, and leaves the record at the row
// after the last one handled.
#include <algorithm>

#include "render/effect_bits.h"
#include "render/raster.h"
#include "render/span_writers.h"
#include "shell/state_block.h"

namespace {

template <typename Span>
void fill_trapezoid(StateBlock* state, const Span& span) {
  TrapezoidFillParams& t = state->trapezoid_params;
  const ClipRect& clip = state->clip_rect;
  if (is_empty_area(clip) || t.y > clip.bottom) return;

  if (t.y < clip.top) {
    // Rows above the area only advance the record (64-bit products).
    const std::int64_t above = std::int64_t{clip.top} - t.y;
    const std::uint32_t skipped = static_cast<std::uint32_t>(std::min<std::int64_t>(t.rows, above));
    t.rows -= skipped;
    t.y += static_cast<std::int32_t>(skipped);
    t.left_x = fixed_add(t.left_x, fixed_multiply(skipped, t.left_step));
    t.right_x = fixed_add(t.right_x, fixed_multiply(skipped, t.right_step));
  }
  if (t.rows == 0) return;

  std::int32_t rows = static_cast<std::int32_t>(std::min<std::int64_t>(t.rows, std::int64_t{clip.bottom} - t.y + 1));
  std::int32_t y = t.y;
  t.y += rows;
  t.rows = 0;
  for (; rows > 0; --rows, ++y) {
    const std::int64_t first = std::max<std::int64_t>(fixed_floor(t.left_x), clip.left);
    const std::int64_t last = std::min<std::int64_t>(fixed_floor(t.right_x), clip.right);
    if (last >= first) span(state->row_table[y], static_cast<std::int32_t>(first), static_cast<std::int32_t>(last));
    t.left_x = fixed_add(t.left_x, t.left_step);
    t.right_x = fixed_add(t.right_x, t.right_step);
  }
}

}  // namespace

void fill_trapezoid_8bit(StateBlock* state) {
  fill_trapezoid(state, PaletteSpan{static_cast<std::uint8_t>(state->trapezoid_params.colour)});
}

void fill_trapezoid_32bit(StateBlock* state) {
  if ((state->flags & kEffectTransparency) != 0) {
    fill_trapezoid(state, BlendedSpan(state->trapezoid_params.colour, state->blend_old, state->blend_new));
  } else {
    fill_trapezoid(state, TrueColourSpan{state->trapezoid_params.colour});
  }
}

void fill_drawing_area(StateBlock* state, std::uint32_t pixel) {
  const ClipRect& clip = state->clip_rect;
  if (is_empty_area(clip) || state->fill_trapezoid_hook == nullptr) return;
  TrapezoidFillParams& t = state->trapezoid_params;
  t.left_x = fixed_from_int(clip.left);
  t.right_x = fixed_from_int(clip.right);
  t.left_step = 0;
  t.right_step = 0;
  t.y = clip.top;
  t.rows = static_cast<std::uint32_t>(clip.bottom - clip.top + 1);
  t.colour = pixel;
  state->fill_trapezoid_hook(state);
}
