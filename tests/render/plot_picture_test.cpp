// Whole pictures, drawn off-screen the way qlxrun --render draws them: a
// document run, one frame, then the back buffer's pixels.
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "picture_support.h"

namespace {

using picture_test::Bounds;
using picture_test::kHeight;
using picture_test::kViews;
using picture_test::kWidth;
using picture_test::plain_lines;

class PlotPicture : public picture_test::Picture {};

// The sphere of radius 2 in the default cube has picture radius
// R = 0.09 * 2 / 3. Its centre lies at depth 0.5 on the view axis. In
// perspective the eye sits E = eye distance behind the depth-0 plane, so the
// silhouette's radius is k E R / sqrt(D^2 - R^2) with D = 0.5 + E and k the
// matrix's pixel scale; in parallel projection the picture shrinks by 11 and
// the radius is k R / 11.
TEST_P(PlotPicture, SphereIsCentredWithTheSilhouetteRadiusOfTheCamera) {
  for (const char* view : kViews) {
    for (bool perspective : {true, false}) {
      SCOPED_TRACE(testing::Message() << view << (perspective ? ", perspective" : ", parallel"));
      draw({std::string("graph3d.view := ") + view, perspective ? "graph3d.perspective := true"
                                                                : "graph3d.perspective := false",
            "graph3d.box := false", "graph3d( x^2+y^2+z^2 = 4 )"});
      const ViewRecord* camera = state->scene->view;
      const long double k = state->pixel_scale.x / camera->scale_distance;
      const long double r = 0.09L * 2 / 3;
      const long double e = camera->eye_distance, d = 0.5L + e;
      const long double radius = perspective ? k * e * r / std::sqrt(d * d - r * r) : k * r / 11;
      const Bounds b = drawn();
      ASSERT_GT(b.pixels, 0u);
      EXPECT_NEAR((b.left + b.right) / 2.0, state->screen_centre.x, 1.5);
      EXPECT_NEAR((b.top + b.bottom) / 2.0, state->screen_centre.y, 1.5);
      EXPECT_NEAR((b.right - b.left + 1) / 2.0, static_cast<double>(radius), 2.0);
      EXPECT_NEAR((b.bottom - b.top + 1) / 2.0, static_cast<double>(radius), 2.0);
    }
  }
}

// Seen from above, a level plane shows one by-height colour: that of the
// cells it passes through, whose centre lies half-way between the two slices
// around it. With 21 samples from -3 to 3 the slices lie 0.3 apart and
// n = round(114 (3 - centre - 0.15) / 5.7).
TEST_P(PlotPicture, LevelPlanesInTopViewShowTheirByHeightColour) {
  struct Case {
    const char* equation;
    std::uint32_t index;
  };
  const Case cases[] = {
      {"graph3d( z = 1 )", 74 + 36},    // between 0.9 and 1.2: centre 1.05
      {"graph3d( z = -2 )", 74 + 96},   // between -2.1 and -1.8: centre -1.95
      {"graph3d( z = 2.95 )", 74 + 0},  // between 2.7 and 3: centre 2.85
      {"graph3d( 2 = z )", 74 + 18},    // between 1.8 and 2.1: centre 1.95
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.equation);
    draw({"graph3d.view := top", "graph3d.mesh := false", "graph3d.box := false", c.equation});
    EXPECT_EQ(colours_drawn(), std::set<std::uint32_t>{colour(c.index)});
    const Bounds b = drawn();
    EXPECT_GT(b.right - b.left, kWidth / 4);
    for (std::int32_t y = kHeight / 2 - 40; y < kHeight / 2 + 40; ++y) {
      for (std::int32_t x = kWidth / 2 - 40; x < kWidth / 2 + 40; ++x) ASSERT_EQ(pixel(x, y), colour(c.index));
    }
  }
}

// An inequality's boundary shows its inside face in one colour and its
// outside face in the other: from above, z <= 0.5 x is seen from outside;
// from the side (x large) from inside.
TEST_P(PlotPicture, InequalitiesShowOnlyTheirTwoFaceColours) {
  draw(plain_lines("top", true, "graph3d( z <= 0.5*x )"));
  const std::set<std::uint32_t> from_above = colours_drawn();
  draw(plain_lines("side", true, "graph3d( z <= 0.5*x )"));
  const std::set<std::uint32_t> from_the_side = colours_drawn();
  ASSERT_EQ(from_above.size(), 1u);
  ASSERT_EQ(from_the_side.size(), 1u);
  EXPECT_EQ((std::set<std::uint32_t>{*from_above.begin(), *from_the_side.begin()}),
            (std::set<std::uint32_t>{colour(70), colour(73)}));
  draw(plain_lines("standard", true, "graph3d( z < 0.5*x )"));
  EXPECT_EQ(colours_drawn(), std::set<std::uint32_t>{colour(*from_above.begin() == colour(73) ? 71 : 72)});
}

// A ball seen from outside shows its outside colour, in every view and both
// projections. The cells are drawn far to near, but the polygons inside one
// cell in a fixed order: in a cell that straddles the silhouette a face
// turned away may be drawn over one turned towards the eye, so the inside
// colour may show there, and only there.
TEST_P(PlotPicture, BallsShowTheirOutsideColour) {
  struct Case {
    const char* graph;
    std::uint32_t outside, inside;
  };
  const Case cases[] = {
      {"graph3d( x^2 + y^2 + z^2 <= 4.4 )", 73, 70},
      {"graph3d( x^2 + 2*y^2 < 4 - z^2 )", 71, 72},
  };
  for (const Case& c : cases) {
    for (const char* view : kViews) {
      for (bool perspective : {true, false}) {
        SCOPED_TRACE(testing::Message() << c.graph << ", " << view << (perspective ? ", perspective" : ", parallel"));
        draw(plain_lines(view, perspective, c.graph));
        const Bounds b = drawn();
        const double cx = (b.left + b.right) / 2.0, cy = (b.top + b.bottom) / 2.0;
        const double radius = (b.right - b.left + 1) / 2.0;
        std::uint64_t outside = 0;
        for (std::int32_t y = b.top; y <= b.bottom; ++y) {
          for (std::int32_t x = b.left; x <= b.right; ++x) {
            const std::uint32_t p = pixel(x, y);
            if (p == colour(kPaletteWhite)) continue;
            ASSERT_TRUE(p == colour(c.outside) || p == colour(c.inside)) << x << ", " << y;
            outside += p == colour(c.outside);
            // One cell is a seventh of the radius of the first ball.
            if (std::hypot((x - cx) / (b.right - b.left + 1), (y - cy) / (b.bottom - b.top + 1)) < 0.4) {
              ASSERT_EQ(p, colour(c.outside)) << x << ", " << y << " of radius " << radius;
            }
          }
        }
        EXPECT_GT(outside, b.pixels * 995 / 1000);
      }
    }
  }
}

// Two small balls around two grid points that are diagonal neighbours on a
// cell face: the cells beside that face have just those two corners inside
// and join them by a tunnel, whose faces must show the outside colour like
// all the others.
TEST_P(PlotPicture, TunnelsBetweenDiagonalCornersShowTheOutsideColour) {
  for (const char* view : kViews) {
    for (bool perspective : {true, false}) {
      SCOPED_TRACE(testing::Message() << view << (perspective ? ", perspective" : ", parallel"));
      draw(plain_lines(view, perspective, "graph3d( min(x^2+y^2+z^2, (x-0.3)^2+(y-0.3)^2+z^2) <= 0.04 )"));
      EXPECT_EQ(colours_drawn(), std::set<std::uint32_t>{colour(73)});
    }
  }
}

// Where x < 0 the square root is undefined: the graph has no points there,
// and the plot still draws the rest.
TEST_P(PlotPicture, UndefinedRegionsStayEmpty) {
  draw({"graph3d.view := top", "graph3d.box := false", "graph3d( z = sqrt(x) )"});
  const Bounds b = drawn();
  ASSERT_GT(b.pixels, 1000u);
  EXPECT_GE(b.left, static_cast<std::int32_t>(state->screen_centre.x) - 1);
}

// Empty ranges give no coordinates to draw at: nothing is drawn, nothing fails.
TEST_P(PlotPicture, EmptyRangesDrawNothing) {
  const std::vector<std::vector<std::string>> documents = {
      {"graph3d.minimumx := 3", "graph3d.maximumx := 3", "graph3d( x^2+y^2+z^2 = 4 )"},
      {"graph3d.minimumx := 1", "graph3d.maximumx := 1", "graph3d.minimumy := 1", "graph3d.maximumy := 1",
       "graph3d.minimumz := 1", "graph3d.maximumz := 1", "graph3d( x + y = z )"},
  };
  for (const auto& document : documents) {
    std::vector<std::string> lines = {"graph3d.box := false"};
    lines.insert(lines.end(), document.begin(), document.end());
    draw(lines);
    EXPECT_EQ(drawn().pixels, 0u);
  }
}

// A minimum above its maximum draws the same picture as the ordered range.
TEST_P(PlotPicture, ReversedRangesDrawTheSamePicture) {
  const std::string graph = "graph3d( z <= x^2 - y )";
  draw({"graph3d.minimumx := -2", "graph3d.maximumx := 3", "graph3d.minimumz := -1", graph});
  ASSERT_GT(drawn().pixels, 1000u);
  std::vector<std::uint32_t> ordered;
  for (std::int32_t y = 0; y < kHeight; ++y) {
    for (std::int32_t x = 0; x < kWidth; ++x) ordered.push_back(pixel(x, y));
  }
  draw({"graph3d.minimumx := 3", "graph3d.maximumx := -2", "graph3d.minimumz := 3", "graph3d.maximumz := -1",
        graph});
  std::size_t differing = 0;
  for (std::int32_t y = 0; y < kHeight; ++y) {
    for (std::int32_t x = 0; x < kWidth; ++x) differing += pixel(x, y) != ordered[y * kWidth + x];
  }
  EXPECT_EQ(differing, 0u);
}

INSTANTIATE_TEST_SUITE_P(BothDepths, PlotPicture, ::testing::Values(8, 32), picture_test::depth_name);

}  // namespace
