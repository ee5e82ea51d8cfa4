#include "render/plot_settings.h"

#include <cmath>
#include <cstdint>

#include "render/colour_codes.h"
#include "render/effect_bits.h"
#include "render/float_to_int.h"
#include "runtime/gdi_wrappers.h"
#include "shell/state_block.h"

namespace {

long double clamp_setting(long double value, long double low, long double high) {
  if (!(value > low)) return low;  // also NaN
  return value > high ? high : value;
}

float clamp_level(double value) { return static_cast<float>(clamp_setting(value, 0.0L, 1.0L)); }

std::int32_t colour_step(double value, std::int32_t low) {
  return round_clamped(clamp_setting(value, low, 12.0L), low, 12);
}

// The effect bits stay set once a plot has applied its settings; the amount
// (possibly 0) decides the visible effect.
void set_effect(std::uint8_t& flags, std::uint8_t bit) { flags = static_cast<std::uint8_t>(flags | bit); }

// Palette-relative white and black (PALETTERGB).
constexpr COLORREF kTextOnBlack = 0x02FFFFFF;
constexpr COLORREF kTextOnColour = 0x02000000;

}  // namespace

void apply_transparency(StateBlock* state, double value) {
  const long double t = clamp_setting(value, 0.0L, 1.0L);
  constexpr std::uint64_t kHalfWeight = std::uint64_t{1} << 31;
  const std::uint64_t s = round_clamped<std::uint64_t>(t * kHalfWeight, 0, kHalfWeight);
  const std::uint64_t complement = kHalfWeight - s;
  for (std::uint64_t i = 0; i < 256; ++i) {
    // Both are i*t and i*(1-t) in units of 2^-32 shifted up by one bit;
    // adding just under a half rounds ties down, adding a half rounds ties up.
    state->blend_old[i] = static_cast<std::uint8_t>((2 * i * s + 0x7FFFFFFF) >> 32);
    state->blend_new[i] = static_cast<std::uint8_t>((2 * i * complement + 0x80000000) >> 32);
  }
  set_effect(state->flags, kEffectTransparency);
}

void apply_shading(StateBlock* state, double value) {
  state->surface_shading = clamp_level(value);
  set_effect(state->flags, kEffectShading);
}

void apply_highlight(StateBlock* state, double value) {
  state->surface_highlight = clamp_level(value);
  set_effect(state->flags, kEffectHighlight);
}

void apply_contrast(StateBlock* state, double value) {
  const long double c = clamp_setting(value, 0.0L, 1.0L);
  state->contrast_level = static_cast<float>(c);
  const long double p = c < 0.1L ? 0.1L : c;
  state->contrast_table[0] = 0;
  state->inverse_contrast_table[0] = 0;
  for (int i = 1; i < 256; ++i) {
    const long double x = i / 255.0L;
    state->contrast_table[i] = round_clamped<std::uint8_t>(255.0L * std::pow(x, p), 0, 255);
    state->inverse_contrast_table[i] = round_clamped<std::uint8_t>(255.0L * std::pow(x, 1.0L / p), 0, 255);
  }
}

void apply_surface_color(StateBlock* state, double value) {
  state->surface_colour_mode = kSurfaceCodeBase + colour_step(value, 0);
}

void apply_vectorshading(StateBlock* state, double value) {
  state->vector_shading = clamp_level(value);
  set_effect(state->flags, kEffectVectorShading);
}

void apply_vectorhighlight(StateBlock* state, double value) {
  state->vector_highlight = clamp_level(value);
  set_effect(state->extra_flags, kEffectVectorHighlight);
}

void apply_vectorcolor(StateBlock* state, double value) {
  state->vector_colour_mode = kVectorCodeBase + colour_step(value, 0);
}

void apply_background(StateBlock* state, double value) {
  state->background_colour = kSurfaceCodeBase + colour_step(value, kSurfaceBlack - kSurfaceCodeBase);
  if (state->backbuffer_dc == nullptr) return;  // no back buffer yet: nothing to write on
  COLORREF previous;
  // The text colour cannot fail on a live memory DC; the applier reports nothing.
  call_set_text_color(state->backbuffer_dc, state->background_colour == kSurfaceBlack ? kTextOnBlack : kTextOnColour,
                      &previous);
}
