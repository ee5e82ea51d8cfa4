/*
 * Turns colour settings into palette indices. resolve_colour_code and surface_colour_code settle
 * which code a setting stands for, and fixed_colour_index maps named colours. The per-cell rules
 * map a height, steepness or expression value to a step n on the hue ramp, returned as
 * kHueRampFirst + n. Surface rules send a result below zero to the middle step 57; vector rules
 * send NaN to a fixed step.
 */
#include "render/colour_codes.h"

#include <cmath>

#include "formula/node_kinds.h"
#include "render/float_to_int.h"
#include "render/palette_table.h"
#include "shell/state_block.h"

ColourCode resolve_colour_code(ColourCode code, const ExprNode* expression, ColourCode by_expression,
                               ColourCode base) {
  // The pointer range test picks out a stored named colour constant, whose place in ColourRecords
  // is its value.
  if (code != by_expression || expression < &ColourRecords[0] || expression >= &ColourRecords[kColourRecordCount]) {
    return code;
  }
  return base + static_cast<ColourCode>(static_cast<const ConstantRecord*>(expression) - ColourRecords);
}

ColourCode surface_colour_code(const StateBlock* state) {
  return resolve_colour_code(state->surface_colour_mode, state->surface_colour_expression, kSurfaceByExpression,
                             kSurfaceCodeBase);
}

std::uint32_t fixed_colour_index(ColourCode code) {
  // Surface and vector named colours share one table, each indexed from its own black code.
  if (code >= kSurfaceBlack && code <= kSurfaceMagenta) return kNamedColourPaletteTable[code - kSurfaceBlack];
  if (code >= kVectorBlack && code <= kVectorMagenta) return kNamedColourPaletteTable[code - kVectorBlack];
  return kPaletteBlack;
}

namespace {

constexpr std::int32_t kHeightSpan = 114;    // red at the top to blue at the bottom
constexpr std::int32_t kMiddleOfHeights = 57;
constexpr std::int32_t kVectorExpressionNaN = 85;

std::uint32_t on_ramp(std::int32_t n) { return kHueRampFirst + static_cast<std::uint32_t>(n); }

// The hue position 1 - frac(value), in (0, 1]; NaN for NaN and infinities.
long double reversed_fraction(long double value) { return 1.0L - (value - std::floor(value)); }

// round(q) for the vector rules: NaN gives the middle entry, negatives 0.
std::int32_t vector_ramp_step(long double q, std::int32_t nan_step, std::int32_t highest) {
  if (std::isnan(q)) return nan_step;
  return round_clamped(q, 0, highest);
}

}  // namespace

std::uint32_t surface_height_index(long double centre_z, long double saved_z_minimum, long double saved_z_maximum,
                                   std::int32_t saved_z_count) {
  const long double range = saved_z_maximum - saved_z_minimum;
  const long double step = range / static_cast<long double>(saved_z_count - 1);
  // q runs from 0 at the top cell centre (max - step/2) to 114 at the bottom one. With min 0, max
  // 10 and 11 samples, step is 1, z = 9.5 gives 0 and z = 0.5 gives 114.
  const long double q = kHeightSpan * (saved_z_maximum - centre_z - step / 2) / (range - step);
  // Keeping cells below the saved range on the ramp (at its last entry) is
  // our choice; a negative step (also NaN) is the middle colour.
  const std::int32_t n = round_clamped(q, -1, static_cast<std::int32_t>(kHueRampLength) - 1);
  return on_ramp(n < 0 ? kMiddleOfHeights : n);
}

std::uint32_t facet_height_index(long double h, long double low, long double high) {
  const std::int32_t n = round_clamped(kHeightSpan * (high - h) / (high - low), -1, kHeightSpan);
  return on_ramp(n < 0 ? kMiddleOfHeights : n);
}

std::uint32_t surface_expression_index(long double value) {
  const std::int32_t n =
      round_clamped(kHueRampLength * reversed_fraction(value), -1, static_cast<std::int32_t>(kHueRampLength));
  if (n < 0) return on_ramp(kMiddleOfHeights);
  // A whole value has hue position 1, so n equals the ramp length and wraps to the first entry.
  return on_ramp(n >= static_cast<std::int32_t>(kHueRampLength) ? 0 : n);
}

std::uint32_t vector_height_index(long double z, long double low, long double high) {
  return on_ramp(vector_ramp_step(kHeightSpan * (high - z) / (high - low), kMiddleOfHeights, kHeightSpan));
}

std::uint32_t vector_steepness_index(long double dz, long double length) {
  // Straight up (dz = length) gives 0, level gives 57 and straight down gives 114. A zero length
  // makes 0/0, NaN, so it gives 57.
  return on_ramp(vector_ramp_step(kMiddleOfHeights * (1.0L - dz / length), kMiddleOfHeights, kHeightSpan));
}

std::uint32_t vector_expression_index(long double value) {
  // Unlike the surface rule, a whole value is clamped to the last entry instead of wrapping, and
  // NaN gives 85.
  return on_ramp(vector_ramp_step(kHueRampLength * reversed_fraction(value), kVectorExpressionNaN,
                                  static_cast<std::int32_t>(kHueRampLength) - 1));
}
