// Whole pictures of parametric surfaces and vectors, compared with the
// implicit surfaces they stand for, in both depths.
#include <cmath>
#include <string>
#include <vector>

#include "picture_support.h"
#include "render/camera.h"
#include "render/projection.h"

namespace {

using picture_test::Bounds;
using picture_test::kHeight;
using picture_test::kViews;
using picture_test::kWidth;
using picture_test::plain_lines;

class ParametricPicture : public picture_test::Picture {
 protected:
  // Where a point of normalised space lands on the screen in the frame the
  // document draws (the camera of its view preset). Clears the picture.
  std::pair<std::int32_t, std::int32_t> screen_of(float x, float y, float z) {
    prepare_offscreen_frame(state);
    ScreenVertex v{};
    v.world_x = x;
    v.world_y = y;
    v.world_z = z;
    transform_vertices(state, state->view_matrix, &v);
    return {v.screen_x, v.screen_y};
  }
};

const char* const kSphereRanges[] = {"graph3d.minimumu := 0", "graph3d.maximumu := 2*pi", "graph3d.minimumv := 0",
                                     "graph3d.maximumv := pi"};

std::vector<std::string> sphere_lines(const char* view, bool perspective, const char* extra = nullptr) {
  std::vector<std::string> lines = plain_lines(view, perspective, "graph3d( spherical(2, u, v) )");
  lines.insert(lines.begin(), std::begin(kSphereRanges), std::end(kSphereRanges));
  if (extra != nullptr) lines.insert(lines.begin(), extra);
  return lines;
}

// The parametric sphere has the implicit sphere's silhouette: the same
// centre and, within 2 %, the same radius (its 40 steps make a polygon
// whose silhouette is a little smaller).
TEST_P(ParametricPicture, SphereHasTheImplicitSilhouette) {
  for (const char* view : kViews) {
    for (bool perspective : {true, false}) {
      SCOPED_TRACE(testing::Message() << view << (perspective ? ", perspective" : ", parallel"));
      draw(plain_lines(view, perspective, "graph3d( x^2+y^2+z^2 = 4 )"));
      const Bounds implicit = drawn();
      draw(sphere_lines(view, perspective));
      const Bounds parametric = drawn();
      ASSERT_GT(parametric.pixels, 1000u);
      EXPECT_NEAR(parametric.left + parametric.right, implicit.left + implicit.right, 3);
      EXPECT_NEAR(parametric.top + parametric.bottom, implicit.top + implicit.bottom, 3);
      const double radius = (implicit.right - implicit.left + 1) / 2.0;
      EXPECT_NEAR((parametric.right - parametric.left + 1) / 2.0, radius, 0.02 * radius);
      EXPECT_NEAR((parametric.bottom - parametric.top + 1) / 2.0, radius, 0.02 * radius);
      // No gaps: every pixel well inside the silhouette is drawn.
      const double cx = (parametric.left + parametric.right) / 2.0, cy = (parametric.top + parametric.bottom) / 2.0;
      for (std::int32_t y = parametric.top; y <= parametric.bottom; ++y) {
        for (std::int32_t x = parametric.left; x <= parametric.right; ++x) {
          if (std::hypot(x - cx, y - cy) >= radius - 2) continue;
          ASSERT_NE(pixel(x, y), background()) << x << ", " << y;
        }
      }
    }
  }
}

// Seen from above, a plane reaching past the box is cut at its side faces:
// its outline is that of the implicit plane within a pixel, without gaps.
TEST_P(ParametricPicture, PlaneCutAtTheSideFacesHasTheImplicitOutline) {
  draw({"graph3d.view := top", "graph3d.mesh := false", "graph3d.box := false", "graph3d( z = 0.1 )"});
  const Bounds implicit = drawn();
  draw({"graph3d.view := top", "graph3d.mesh := false", "graph3d.box := false", "graph3d.minimumu := -4.9",
        "graph3d.maximumu := 4.9", "graph3d.minimumv := -4.9", "graph3d.maximumv := 4.9",
        "graph3d( rectangular(u, v, 0.1) )"});
  const Bounds parametric = drawn();
  EXPECT_NEAR(parametric.left, implicit.left, 1);
  EXPECT_NEAR(parametric.right, implicit.right, 1);
  EXPECT_NEAR(parametric.top, implicit.top, 1);
  EXPECT_NEAR(parametric.bottom, implicit.bottom, 1);
  EXPECT_EQ(parametric.pixels,
            static_cast<std::uint64_t>(parametric.right - parametric.left + 1) * (parametric.bottom - parametric.top + 1));
  // Its mesh lines are cut at the same faces.
  draw({"graph3d.view := top", "graph3d.box := false", "graph3d.minimumu := -4.9", "graph3d.maximumu := 4.9",
        "graph3d.minimumv := -4.9", "graph3d.maximumv := 4.9", "graph3d( rectangular(u, v, 0.1) )"});
  const Bounds meshed = drawn();
  EXPECT_EQ(meshed.left, parametric.left);
  EXPECT_EQ(meshed.right, parametric.right);
  EXPECT_EQ(meshed.top, parametric.top);
  EXPECT_EQ(meshed.bottom, parametric.bottom);
  EXPECT_EQ(colours_drawn().count(colour(kPaletteBlack)), 1u);
}

// A plane lying in the top face, reaching past the side faces, fills the
// whole top face.
TEST_P(ParametricPicture, PlaneInTheTopFaceFillsIt) {
  draw({"graph3d.view := top", "graph3d.mesh := false", "graph3d.box := false", "graph3d.minimumu := -4.9",
        "graph3d.maximumu := 4.9", "graph3d.minimumv := -4.9", "graph3d.maximumv := 4.9",
        "graph3d( rectangular(u, v, 3) )"});
  const Bounds b = drawn();
  EXPECT_EQ(colours_drawn(), std::set<std::uint32_t>{colour(74)});  // by height at the top
  const auto top_left = screen_of(-0.09f, 0.09f, 0.09f);
  const auto bottom_right = screen_of(0.09f, -0.09f, 0.09f);
  EXPECT_NEAR(b.left, top_left.first, 1);
  EXPECT_NEAR(b.top, top_left.second, 1);
  EXPECT_NEAR(b.right, bottom_right.first, 1);
  EXPECT_NEAR(b.bottom, bottom_right.second, 1);
  EXPECT_EQ(b.pixels, static_cast<std::uint64_t>(b.right - b.left + 1) * (b.bottom - b.top + 1));
}

// A minimum above its maximum draws the same picture as the range in order,
// box and labels included.
TEST_P(ParametricPicture, ReversedRangeDrawsTheSamePicture) {
  for (const char* view : kViews) {
    SCOPED_TRACE(view);
    std::vector<std::string> lines = {std::begin(kSphereRanges), std::end(kSphereRanges)};
    lines.push_back(std::string("graph3d.view := ") + view);
    lines.push_back("graph3d( spherical(2, u, v) )");
    draw(lines);
    const std::vector<std::uint32_t> ordered = pixels();
    lines.insert(lines.begin(), {"graph3d.minimumx := 3", "graph3d.maximumx := -3"});
    draw(lines);
    EXPECT_TRUE(pixels() == ordered);
  }
}

// No u steps and no v steps: one point, nothing drawn, nothing fails. No u
// steps: one column of mesh lines, no facets.
TEST_P(ParametricPicture, ZeroStepsDrawNoFacets) {
  draw({"graph3d.box := false", "graph3d.stepsu := 0", "graph3d.stepsv := 0", "graph3d( spherical(2, u, v) )"});
  EXPECT_EQ(drawn().pixels, 0u);
  draw({"graph3d.box := false", "graph3d.stepsu := 0", "graph3d( spherical(2, u, v) )"});
  EXPECT_GT(drawn().pixels, 50u);
  EXPECT_EQ(colours_drawn(), std::set<std::uint32_t>{colour(kPaletteBlack)});
}

// A vector field in red shows only red besides the background, and more of
// it with arrowheads.
TEST_P(ParametricPicture, VectorFieldInItsColour) {
  std::uint64_t red[2] = {};
  for (const char* arrowheads : {"false", "true"}) {
    SCOPED_TRACE(arrowheads);
    draw({"graph3d.box := false", "graph3d.resolution := 6", "graph3d.vectorcolor := red",
          std::string("graph3d.vectorarrowhead := ") + arrowheads, "graph3d( vector(y/5, -x/5, 0.2) )"});
    EXPECT_EQ(colours_drawn(), std::set<std::uint32_t>{colour(74)});
    red[arrowheads[0] == 't'] = drawn().pixels;
  }
  EXPECT_GT(red[0], 500u);
  EXPECT_GT(red[1], red[0] + red[0] / 4);
}

INSTANTIATE_TEST_SUITE_P(BothDepths, ParametricPicture, ::testing::Values(8, 32), picture_test::depth_name);

}  // namespace
