/*
 * Sets the drawing area in the back buffer and derives its screen centre, its bounds about that
 * centre with y upward, and a pixel scale that keeps equal physical lengths on both axes.
 */
#include "render/drawing_area.h"

#include <algorithm>

#include "shell/state_block.h"

namespace {

struct AreaSize {
  std::int64_t width, height;
};

AreaSize area_size(const StateBlock* state) {
  const ClipRect& clip = state->clip_rect;
  if (is_empty_area(clip)) return {0, 0};
  // Widened to 64 bits so that right + 1 cannot overflow.
  return {std::int64_t{clip.right} + 1, std::int64_t{clip.bottom} + 1};
}

}  // namespace

void set_drawing_area(StateBlock* state, std::int32_t right, std::int32_t bottom) {
  ClipRect& clip = state->clip_rect;
  clip.left = 0;
  clip.top = 0;
  clip.right = std::min(right, state->backbuffer_width - 1);
  clip.bottom = std::min(bottom, state->backbuffer_height - 1);

  const AreaSize size = area_size(state);
  // The halves truncate: a width of 641 gives cx 320 and bounds from -320 to 321.
  const std::int32_t cx = static_cast<std::int32_t>(size.width / 2);
  const std::int32_t cy = static_cast<std::int32_t>(size.height / 2);
  state->screen_centre.x = static_cast<float>(cx);
  state->screen_centre.y = static_cast<float>(cy);
  state->centred_bounds.left = -cx;
  state->centred_bounds.top = cy;
  state->centred_bounds.right = static_cast<std::int32_t>(size.width) - cx;
  state->centred_bounds.bottom = cy - static_cast<std::int32_t>(size.height);
}

void set_pixel_scales(StateBlock* state, std::int32_t pixels_across, std::int32_t pixels_down,
                      std::int32_t mm_across, std::int32_t mm_down) {
  long double a = static_cast<long double>(pixels_across) * mm_down;
  long double b = static_cast<long double>(pixels_down) * mm_across;
  // a / b compares horizontal with vertical pixel density; a size that is not positive counts
  // pixels as square.
  if (!(a > 0.0L && b > 0.0L)) a = b = 1.0L;
  const AreaSize size = area_size(state);
  const long double w = static_cast<long double>(size.width);
  const long double h = static_cast<long double>(size.height);
  // In both branches x : y equals a : b and neither side exceeds the area, so 800 x 600 with
  // square pixels gives 600 by 600.
  if (h * a > w * b) {
    state->pixel_scale.x = static_cast<float>(w);
    state->pixel_scale.y = static_cast<float>(w * b / a);
  } else {
    state->pixel_scale.x = static_cast<float>(h * a / b);
    state->pixel_scale.y = static_cast<float>(h);
  }
}
