// The colour of a vector: its palette index by the vector colour code, and
// its shading in true colour.
#include <algorithm>
#include <cmath>

#include "render/colour_codes.h"
#include "render/face_lighting.h"
#include "render/float_to_int.h"
#include "render/render_frame.h"
#include "render/segment_draw.h"
#include "shell/state_block.h"

namespace {

// Looks for the slot whose axis code is 2 (z); if no slot carries z, slot 2 is used.
int z_slot(const RenderFrame* frame) {
  for (int slot = 0; slot < 3; ++slot) {
    if (frame->slot_axes[slot] == 2) return slot;
  }
  return 2;
}

// sqrt(1 - g^2), the sine of the angle whose cosine is g; 0 where rounding
// takes g beyond 1.
long double sine_of(long double g) { return std::sqrt(std::max(0.0L, 1 - g * g)); }

}  // namespace

std::uint32_t vector_colour_index(RenderFrame* frame, const long double start[3], const long double end[3],
                                  const SampleRecord* column) {
  StateBlock* state = frame->state;
  const ExprNode* expression = state->vector_colour_expression;
  const ColourCode code =
      resolve_colour_code(state->vector_colour_mode, expression, kVectorByExpression, kVectorCodeBase);
  const int z = z_slot(frame);
  switch (code) {
    case kVectorByHeight:
      // The height range is the clip box on the z slot, which is the working range widened by one
      // step.
      return vector_height_index(end[z], frame->clip_box[z][0], frame->clip_box[z][1]);
    case kVectorBySteepness: {
      long double squares = 0;
      for (int k = 0; k < 3; ++k) squares += (end[k] - start[k]) * (end[k] - start[k]);
      // Receives the rise on z and the full 3D length. For example, from (0, 0, 0) to (3, 0, 4)
      // with z on slot 3, it passes 4 and 5.
      return vector_steepness_index(end[z] - start[z], std::sqrt(squares));
    }
    case kVectorByExpression:
      // The expression mode without an expression falls back to the code's fixed index.
      if (expression == nullptr) return fixed_colour_index(code);
      // The slot 2 and 3 variables already hold the sample's row and slice.
      *frame->slot_values[0] = column->coordinate;
      // The slot-1 variable cell keeps this column's coordinate after the call returns.
      return vector_expression_index(expression->node_class->evaluate(state, expression));
    default:
      return fixed_colour_index(code);
  }
}

std::uint32_t shade_vector_colour(const StateBlock* state, const long double direction[3], std::uint32_t rgb) {
  long double length = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] +
                                 direction[2] * direction[2]);
  // A zero or NaN length becomes 1, so t keeps the raw direction (all zero or NaN).
  if (!(length > 0)) length = 1;
  long double t[3];
  for (int k = 0; k < 3; ++k) t[k] = direction[k] / length;
  const auto dot = [&t](const float* light) { return t[0] * light[0] + t[1] * light[1] + t[2] * light[2]; };
  // With vector_shading 0, f is 256 and is clamped to 255. With shading 1, f is 256 times the sine
  // between t and the diffuse light.
  const std::int32_t f =
      round_clamped(256 * (1 + state->vector_shading * (sine_of(dot(kDiffuseLight)) - 1)), 0, 255);
  long double power = sine_of(dot(kHighlightDirection));
  // Makes the highlight narrow: a sine of 0.9 gives about 0.034.
  for (int i = 0; i < 5; ++i) power *= power;  // to the 32nd
  const std::int32_t h = round_clamped(255 * state->vector_highlight * power, 0, 255);

  const std::uint8_t* forward = state->contrast_table;
  const std::uint8_t* inverse = state->inverse_contrast_table;
  std::uint32_t result = 0;
  // Only the low three bytes are rebuilt; the top byte of rgb is dropped because result starts at
  // 0.
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t channel = (rgb >> shift) & 0xFF;
    // Each channel goes through the inverse table, is scaled by f/256 rounding up, and is lifted
    // by h. For example, inverse 200 with f 128 gives (25600+255)>>8 = 100 before adding h. The
    // min keeps the forward lookup within 0..255.
    const std::int32_t level = h + static_cast<std::int32_t>((inverse[channel] * f + 255) >> 8);
    result |= std::uint32_t{forward[std::min(level, 255)]} << shift;
  }
  return result;
}
