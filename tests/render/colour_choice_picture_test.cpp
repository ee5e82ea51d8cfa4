// Pictures after a choice in the Color dialog, which stores the code of its
// button and puts the code's setting value into the colour cell. "By
// expression" whose colour expression names a colour draws what that
// colour's own button draws.
#include <string>
#include <vector>

#include "formula/variable_cell.h"
#include "picture_support.h"
#include "render/colour_codes.h"

namespace {

class ColourChoicePicture : public picture_test::Picture {
 protected:
  // The document's picture after the dialog chose `code` for surfaces or vectors.
  std::vector<std::uint32_t> picture_after_choosing(const std::vector<std::string>& lines, bool vector,
                                                    ColourCode code) {
    run(lines);
    if (vector) {
      state->vector_colour_mode = code;
      state->variable_cells[kCellVectorColor].value = code - kVectorCodeBase;
    } else {
      state->surface_colour_mode = code;
      state->variable_cells[kCellColor].value = code - kSurfaceCodeBase;
    }
    draw_offscreen_frame(state);
    return pixels();
  }
};

// On black, so that the placeholder (white) that a surface cell passes on
// for the triangle fill to recolour would show.
TEST_P(ColourChoicePicture, ByExpressionNamingBySteepnessDrawsTheSteepnessColours) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    bool vector;
    ColourCode by_expression, by_steepness;
  };
  const Case cases[] = {
      {"implicit sphere",
       {"graph3d.color := bysteepness", "graph3d( x^2 + y^2 + z^2 = 4 )"},
       false,
       kSurfaceByExpression,
       kSurfaceBySteepness},
      {"parametric sphere",
       {"graph3d.color := bysteepness", "graph3d.minimumu := 0", "graph3d.maximumu := 2*pi", "graph3d.minimumv := 0",
        "graph3d.maximumv := pi", "graph3d( spherical(2, u, v) )"},
       false,
       kSurfaceByExpression,
       kSurfaceBySteepness},
      {"vector field",
       {"graph3d.vectorcolor := bysteepness", "graph3d.resolution := 6", "graph3d( vector(y/5, -x/5, z/5) )"},
       true,
       kVectorByExpression,
       kVectorBySteepness},
  };
  background_index = kPaletteBlack;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = {"graph3d.background := black", "graph3d.box := false"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    const std::vector<std::uint32_t> by_steepness = picture_after_choosing(lines, c.vector, c.by_steepness);
    EXPECT_GT(drawn().pixels, 1000u);
    EXPECT_EQ(colours_drawn().count(colour(kSteepnessPlaceholder)), 0u);
    EXPECT_TRUE(picture_after_choosing(lines, c.vector, c.by_expression) == by_steepness);
  }
}

INSTANTIATE_TEST_SUITE_P(BothDepths, ColourChoicePicture, ::testing::Values(8, 32), picture_test::depth_name);

}  // namespace
