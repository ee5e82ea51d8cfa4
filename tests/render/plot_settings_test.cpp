// The appliers: clamping, effect bits, blend and contrast tables, colour codes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "render/colour_codes.h"
#include "render/effect_bits.h"
#include "render/plot_settings.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

namespace {

// NaN is fed to every applier below. Transparency, each level, contrast and the colour codes all
// expect it to act like 0, their lowest setting.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each test gets its own fixture, so settings applied in one test don't carry over to the next.
class PlotSettings : public ::testing::Test {
 protected:
  StateBlock* state = create_state_block();
};

// The four 256-entry tables lie back to back from a 256-byte boundary, so each of them starts on
// one.
TEST_F(PlotSettings, TablesStartOn256ByteBoundariesInOrder) {
  const auto address = [](const void* p) { return reinterpret_cast<std::uintptr_t>(p); };
  EXPECT_EQ(address(state->blend_old) & 0xFF, 0u);
  EXPECT_EQ(address(state->blend_new), address(state->blend_old) + 256);
  EXPECT_EQ(address(state->contrast_table), address(state->blend_old) + 512);
  EXPECT_EQ(address(state->inverse_contrast_table), address(state->blend_old) + 768);
}

// With t = 0.5, blend_old[i] is i t rounded with halves going down, and blend_new gets the rest.
// For i = 255, 127.5 gives 127 and 128; for i = 3, 1.5 gives 1 and 2.
TEST_F(PlotSettings, TransparencyHalf) {
  apply_transparency(state, 0.5);
  EXPECT_EQ(state->blend_old[1], 0);  // 0.5 rounds down for the old pixel
  EXPECT_EQ(state->blend_new[1], 1);  // and up for the new colour
  EXPECT_EQ(state->blend_old[3], 1);
  EXPECT_EQ(state->blend_new[3], 2);
  EXPECT_EQ(state->blend_old[255], 127);
  EXPECT_EQ(state->blend_new[255], 128);
  EXPECT_EQ(state->blend_old[100], 50);
  EXPECT_EQ(state->blend_new[100], 50);
}

// For every t, the two tables split each index i exactly between them, and the old share stays
// within half a unit of i t.
TEST_F(PlotSettings, BlendTablesAlwaysAddUpToTheIndex) {
  for (double t : {0.0, 0.1, 0.25, 1.0 / 3, 0.5, 0.7, 0.999, 1.0}) {
    apply_transparency(state, t);
    for (int i = 0; i < 256; ++i) {
      ASSERT_EQ(state->blend_old[i] + state->blend_new[i], i) << "t " << t << " i " << i;
      ASSERT_LE(std::abs(state->blend_old[i] - i * t), 0.5 + 1e-9) << "t " << t << " i " << i;
    }
  }
}

// Negative values and NaN clamp to 0, so all of 255 goes to the new colour. Values above 1 and
// infinity clamp to 1.
TEST_F(PlotSettings, TransparencyClampsToItsRange) {
  struct Case {
    double value;
    int old_255;  // 255 t
  } cases[] = {{-1.0, 0}, {kNaN, 0}, {0.0, 0}, {1.0, 255}, {7.0, 255}, {std::numeric_limits<double>::infinity(), 255}};
  for (const Case& c : cases) {
    apply_transparency(state, c.value);
    EXPECT_EQ(state->blend_old[255], c.old_255) << c.value;
    EXPECT_EQ(state->blend_new[255], 255 - c.old_255) << c.value;
  }
}

// The member pointer pairs each applier with the float it writes, so one loop checks all five.
TEST_F(PlotSettings, LevelsClampAndSetTheirEffectBits) {
  struct Applier {
    void (*apply)(StateBlock*, double);
    float StateBlock::*level;
  } appliers[] = {
      {apply_shading, &StateBlock::surface_shading},
      {apply_highlight, &StateBlock::surface_highlight},
      {apply_vectorshading, &StateBlock::vector_shading},
      {apply_vectorhighlight, &StateBlock::vector_highlight},
      {apply_contrast, &StateBlock::contrast_level},
  };
  // Each row is the input and then the expected stored level. Inputs clamp to 0..1, with NaN
  // giving 0.
  const double values[][2] = {{0.3, 0.3f}, {-2.0, 0.0}, {kNaN, 0.0}, {1.5, 1.0}, {1.0, 1.0}};
  for (const Applier& a : appliers) {
    for (const auto& v : values) {
      a.apply(state, v[0]);
      EXPECT_EQ(state->*a.level, static_cast<float>(v[1])) << v[0];
    }
  }

  // The preset bits must survive the calls below, because appliers only add their own bits. The
  // expected words show that vector highlight sets its bit in extra_flags. They also show that a
  // value of 0 still sets an effect bit.
  state->flags = 0x01;  // the redraw bit is left alone
  state->extra_flags = 0x02;
  apply_contrast(state, 0.5);
  apply_transparency(state, 0.0);
  apply_shading(state, 0.0);
  apply_highlight(state, 0.0);
  apply_surface_color(state, 0.0);
  apply_vectorshading(state, 0.0);
  apply_vectorhighlight(state, 0.0);
  apply_vectorcolor(state, 3.0);
  EXPECT_EQ(state->flags, 0x01 | kEffectTransparency | kEffectShading | kEffectHighlight | kEffectVectorShading);
  EXPECT_EQ(state->extra_flags, 0x02 | kEffectVectorHighlight);
}

TEST_F(PlotSettings, ContrastHalfGivesRootAndSquareTables) {
  apply_contrast(state, 0.5);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(state->contrast_table[i], std::lround(255 * std::sqrt(i / 255.0))) << i;
    EXPECT_EQ(state->inverse_contrast_table[i], std::lround(i * i / 255.0)) << i;
  }
  EXPECT_EQ(state->contrast_table[64], 128);
  EXPECT_EQ(state->inverse_contrast_table[128], 64);
}

// At 0.05, at 0, below 0 and with NaN, the exponents are 0.1 and 10. The endpoints 0 and 255 map
// to themselves.
TEST_F(PlotSettings, ContrastZeroUsesExponentsTenthAndTen) {
  for (double c : {0.0, -1.0, kNaN, 0.05}) {
    apply_contrast(state, c);
    EXPECT_EQ(state->contrast_table[0], 0);
    EXPECT_EQ(state->contrast_table[1], std::lround(255 * std::pow(1 / 255.0, 0.1))) << c;
    EXPECT_EQ(state->contrast_table[1], 147);
    EXPECT_EQ(state->inverse_contrast_table[200], 22);  // 255 (200/255)^10 = 22.46
    EXPECT_EQ(state->inverse_contrast_table[100], 0);
    EXPECT_EQ(state->contrast_table[255], 255);
    EXPECT_EQ(state->inverse_contrast_table[255], 255);
  }
  // Contrast 1 gives identity tables.
  apply_contrast(state, 1.0);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(state->contrast_table[i], i);
    EXPECT_EQ(state->inverse_contrast_table[i], i);
  }
}

// The value is rounded half to even (2.5 gives 2, 3.5 gives 4) and clamped to 0..12. It then
// becomes code 100 + n for the surface and 113 + n for vectors. The background code never drops
// below 103.
TEST_F(PlotSettings, ColourSettingsRoundToCodes) {
  struct Case {
    double value;
    ColourCode surface, vector, background;
  } cases[] = {
      {12.4, 112, 125, 112}, {12.6, 112, 125, 112}, {-3.0, 100, 113, 103}, {kNaN, 100, 113, 103},
      {0.0, 100, 113, 103},  {1.0, 101, 114, 103},  {2.0, 102, 115, 103},  {2.5, 102, 115, 103},
      {3.5, 104, 117, 104},  {5.0, 105, 118, 105},  {13.0, 112, 125, 112}, {0.5, 100, 113, 103},
  };
  for (const Case& c : cases) {
    apply_surface_color(state, c.value);
    apply_vectorcolor(state, c.value);
    apply_background(state, c.value);
    EXPECT_EQ(state->surface_colour_mode, c.surface) << c.value;
    EXPECT_EQ(state->vector_colour_mode, c.vector) << c.value;
    EXPECT_EQ(state->background_colour, c.background) << c.value;
  }
}

}  // namespace
