// Camera matrices, vertex projection, out-codes and edge set-up.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "render/camera.h"
#include "render/projection.h"
#include "render/scene.h"
#include "render_test_support.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// An 800 x 600 drawing area (centre (400, 300)) with pixel scales of 600.
class Projection : public ::testing::Test {
 protected:
  // The tests derive their pixel numbers from this area's centre (400, 300) and these scales.
  void SetUp() override {
    create_memory_backbuffer(state, 800, 600, 32);
    state->pixel_scale.x = 600.0f;
    state->pixel_scale.y = 600.0f;
    initialise_scene(state);
  }

  // A single value-initialised vertex, so its next is null and the transform handles only it.
  ScreenVertex project(float x, float y, float z, bool perspective) {
    ScreenVertex vertex{};
    vertex.world_x = x;
    vertex.world_y = y;
    vertex.world_z = z;
    if (perspective) {
      transform_vertices(state, state->view_matrix, &vertex);
    } else {
      transform_vertices_parallel(state, state->view_matrix, &vertex);
    }
    return vertex;
  }

  // A matrix that maps world (x, y, z) to view x, depth, view y unscaled.
  void use_unit_matrix() {
    // The last three entries are zero, so with it world x and z land directly on screen offsets
    // from the centre.
    const float unit[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    for (int i = 0; i < 12; ++i) state->view_matrix[i] = unit[i];
    state->eye_distance = kEyeDistance;
  }

  StateBlock* state = create_state_block();
};

struct Preset {
  const char* name;
  float azimuth, elevation;
};

constexpr Preset kPresets[] = {
    {"standard", 0.5f, -0.62f},
    {"top", 0.0f, static_cast<float>(-std::numbers::pi / 2)},
    {"front", 0.0f, 0.0f},
    {"side", static_cast<float>(std::numbers::pi / 2), 0.0f},
    {"textbook", 1.9f, -0.62f},
};

TEST_F(Projection, PresetsPutTheOriginAtTheCentreAndScaleBothProjectionsAlike) {
  ViewRecord& view = *state->scene->view;
  for (const Preset& preset : kPresets) {
    // The frame step keeps the camera at distance 0.5 behind the origin.
    const long double a = preset.azimuth, e = preset.elevation;
    view.azimuth = preset.azimuth;
    view.elevation = preset.elevation;
    // The camera is -0.5 times the away direction below, so the origin lies 0.5 ahead, as the
    // final depth check expects.
    view.camera_x = static_cast<float>(0.5L * std::cos(e) * std::sin(a));
    view.camera_y = static_cast<float>(-0.5L * std::cos(e) * std::cos(a));
    view.camera_z = static_cast<float>(-0.5L * std::sin(e));
    build_view_matrix(state, &view);
    // Every preset gives the same scale of 25000, so the expected pixels below do not depend on
    // the view.
    EXPECT_DOUBLE_EQ(state->normal_scales[0], 25000.0) << preset.name;
    EXPECT_EQ(state->eye_distance, kEyeDistance);

    // Unit directions of view x, depth and view y in normalised space.
    const long double across[3] = {std::cos(a), std::sin(a), 0.0L};
    const long double away[3] = {-std::sin(a) * std::cos(e), std::cos(a) * std::cos(e), std::sin(e)};
    const long double up[3] = {std::sin(a) * std::sin(e), -std::cos(a) * std::sin(e), std::cos(e)};
    // One world component of direction * length.
    const auto along = [](const long double* direction, long double length, int axis) {
      return static_cast<float>(direction[axis] * length);
    };
    struct Case {
      const long double* direction;
      long double length;
      bool perspective;
      int x, y;
    } cases[] = {
        {across, 0.0L, true, 400, 300},   {across, 0.0L, false, 400, 300},
        {across, 0.09L, true, 605, 300},  // 25000 * 0.09 / 11 = 204.5
        {up, 0.09L, true, 400, 95},       {across, -0.09L, true, 195, 300},
        {across, 0.0036L, false, 490, 300},  // parallel: 25000 * 0.0036 = 90
        {up, -0.0036L, false, 400, 390},  {away, 0.5L, true, 400, 300},
    };
    // Offset 204.5 becomes 205 pixels each way: 605 right, 195 left and 95 upward; a point
    // straight ahead along away stays at the centre.
    for (const Case& c : cases) {
      const ScreenVertex v = project(along(c.direction, c.length, 0), along(c.direction, c.length, 1),
                                     along(c.direction, c.length, 2), c.perspective);
      EXPECT_EQ(v.screen_x, c.x) << preset.name << " length " << static_cast<double>(c.length);
      EXPECT_EQ(v.screen_y, c.y) << preset.name << " length " << static_cast<double>(c.length);
      EXPECT_EQ(v.out_code, 0) << preset.name;
    }
    // The origin's depth equals the camera's distance of 0.5.
    EXPECT_NEAR(project(0, 0, 0, true).depth, 0.5f, 1e-6f) << preset.name;
  }
}

TEST_F(Projection, FrontViewAtTheStartingCamera) {
  // A copy, so the scene's view is left as it was; the camera stays at its starting position.
  ViewRecord view = *state->scene->view;
  view.azimuth = 0.0f;
  view.elevation = 0.0f;
  build_view_matrix(state, &view);
  const ScreenVertex origin = project(0, 0, 0, true);
  EXPECT_EQ(origin.screen_x, 400);
  EXPECT_EQ(origin.screen_y, 300);
  EXPECT_FLOAT_EQ(origin.depth, 0.5f);
  // The same 605 as the presets give for 0.09 along view x.
  EXPECT_EQ(project(0.09f, 0, 0, true).screen_x, 605);
}

TEST_F(Projection, FlatMatrixScalesWithoutTurning) {
  build_flat_view_matrix(state, state->scene->view);
  // Scales view x and y by 25000 and leaves depth at 1, with no rotation.
  const float expected[12] = {25000, 0, 0, 0, 1, 0, 0, 0, 25000, 0, 0, 0};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(state->view_matrix[i], expected[i]) << i;
}

TEST_F(Projection, OutCodesAtTheEdgesOfTheDrawingArea) {
  use_unit_matrix();
  struct Case {
    float view_x, depth, view_y;
    std::uint8_t code;
  } cases[] = {
      {399, 0, 0, 0},            {400, 0, 0, kOutRight},   // screen x 799 = right; 800 beyond
      {-400, 0, 0, 0},           {-401, 0, 0, kOutLeft},   // screen x 0 and -1
      {0, 0, 300, 0},            {0, 0, 301, kOutAbove},   // screen y 0 and -1
      {0, 0, -299, 0},           {0, 0, -300, kOutBelow},  // screen y 599 and 600
      {-401, 0, 301, kOutLeft | kOutAbove},
      {400, 0, -300, kOutRight | kOutBelow},
      // Behind the eye: side bits of the unprojected position against the
      // centred bounds (left -400, right 400, top 300, bottom -300).
      {0, -0.001f, 0, kOutBehindEye},
      {-400, -1, 0, kOutBehindEye},
      {-401, -1, 0, kOutBehindEye | kOutLeft},
      {399, -1, 300, kOutBehindEye},
      {400, -1, 301, kOutBehindEye | kOutRight | kOutAbove},
      {0, -1, -299, kOutBehindEye},
      {0, -1, -300, kOutBehindEye | kOutBelow},
      // Huge positions are outside, never wild. An undefined coordinate makes
      // all three view coordinates undefined (0 * NaN), which is not behind
      // the eye and lands left of and above the area.
      {1e30f, 0, -1e30f, kOutRight | kOutBelow},
      {kNaN, 0, 0, kOutLeft | kOutAbove},
      {0, kNaN, 0, kOutLeft | kOutAbove},
      {kNaN, -1, kNaN, kOutLeft | kOutAbove},
  };
  for (const Case& c : cases) {
    // Each case must give the same out-code with and without perspective.
    for (bool perspective : {true, false}) {
      const ScreenVertex v = project(c.view_x, c.depth, c.view_y, perspective);
      EXPECT_EQ(v.out_code, c.code) << c.view_x << " " << c.depth << " " << c.view_y << " persp " << perspective;
      if ((v.out_code & kOutBehindEye) == 0) {
        // Even at 1e30 a vertex in front of the eye must keep its screen position within
        // kScreenLimit.
        EXPECT_LE(std::abs(v.screen_x), kScreenLimit);
        EXPECT_LE(std::abs(v.screen_y), kScreenLimit);
      }
    }
  }
}

TEST_F(Projection, ProjectsWholeListsAndEmptyOnes) {
  use_unit_matrix();
  // An empty list must be accepted without touching anything.
  transform_vertices(state, state->view_matrix, nullptr);
  ScreenVertex vertices[3]{};
  for (int i = 0; i < 3; ++i) {
    vertices[i].world_x = static_cast<float>(10 * i);
    // Linked through next; with the unit matrix and parallel projection, world x 10i lands at
    // screen x 400 + 10i.
    vertices[i].next = i < 2 ? &vertices[i + 1] : nullptr;
  }
  transform_vertices_parallel(state, state->view_matrix, vertices);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(vertices[i].screen_x, 400 + 10 * i);
}

TEST(EdgeStep, ThirtyTwoDotThirtyTwoRoundedToNearest) {
  struct Case {
    std::int32_t dx, rows;
    Fixed step;
  } cases[] = {
      {7, 2, (Fixed{3} << 32) + 0x80000000},
      {-7, 2, -((Fixed{3} << 32) + 0x80000000)},
      {1, 3, 0x55555555},
      {2, 3, 0xAAAAAAAB},  // remainder 2 of 3 rounds up
      {-1, 3, -Fixed{0x55555555}},
      {5, 1, Fixed{5} << 32},
      {0, 9, 0},
      {3, 3, Fixed{1} << 32},
      {-1, 1, -(Fixed{1} << 32)},
      {1, 0x40000000, 4},
      {1, 0x30000000, 5},  // 5.33 rounds down
  };
  // Negative dx gives the exact negative of the positive step, so rounding is symmetric about
  // zero, e.g. -1/3 against 1/3.
  for (const Case& c : cases) EXPECT_EQ(edge_step(c.dx, c.rows), c.step) << c.dx << "/" << c.rows;
}

TEST_F(Projection, PrepareEdgeOrdersTheEndsByRow) {
  ScreenVertex a = render_test::screen_point(state, 10, 20);
  ScreenVertex b = render_test::screen_point(state, 17, 22);
  b.out_code = kOutRight;  // to see which end's code lands where
  for (bool swapped : {false, true}) {
    // Either argument order gives the same record, starting at the end with the smaller y: 2 rows,
    // dx 7, step 3.5.
    const EdgeRecord edge =
        swapped ? render_test::edge_between(state, &b, &a) : render_test::edge_between(state, &a, &b);
    EXPECT_EQ(edge.first_x, 10);
    EXPECT_EQ(edge.first_y, 20);
    EXPECT_EQ(edge.rows, 2);
    EXPECT_EQ(edge.dx, 7);
    EXPECT_EQ(edge.step, (Fixed{3} << 32) + 0x80000000);
    EXPECT_EQ(edge.last_out_code, kOutRight);
    EXPECT_EQ(edge.first_out_code, 0);
  }
}

TEST_F(Projection, HorizontalEdgeStartsAtItsLeftEnd) {
  ScreenVertex a = render_test::screen_point(state, 17, 5);
  ScreenVertex b = render_test::screen_point(state, 10, 5);
  a.out_code = kOutRight;
  // On one row the ends are ordered by x, and rows and step are both 0.
  const EdgeRecord edge = render_test::edge_between(state, &a, &b);
  EXPECT_EQ(edge.first_x, 10);
  EXPECT_EQ(edge.first_y, 5);
  EXPECT_EQ(edge.rows, 0);
  EXPECT_EQ(edge.dx, 7);
  EXPECT_EQ(edge.step, 0);
  EXPECT_EQ(edge.last_out_code, kOutRight);  // the right end
  EXPECT_EQ(edge.first_out_code, 0);
}

TEST_F(Projection, EdgeReachingBehindTheEyeIsCutAtDepthZero) {
  use_unit_matrix();
  // Behind: view (-100, -0.1, 50); in front: (100, 0.1, 50), seen at a third
  // of its size. The cut lies half way, at view (0, 0, 50): screen (400, 250).
  ScreenVertex behind = project(-100, -0.1f, 50, true);
  ScreenVertex front = project(100, 0.1f, 50, true);
  ASSERT_EQ(behind.out_code, kOutBehindEye);
  // 100 seen at a third is 33.3 pixels right of 400; 50 at a third is 16.7 up from 300, giving
  // 283.
  ASSERT_EQ(front.screen_x, 433);
  ASSERT_EQ(front.screen_y, 283);
  for (bool swapped : {false, true}) {
    const EdgeRecord edge =
        swapped ? render_test::edge_between(state, &front, &behind) : render_test::edge_between(state, &behind, &front);
    // The edge starts at the cut point and runs 33 rows down and 33 pixels right to the front
    // vertex, in either order.
    EXPECT_EQ(edge.first_x, 400);
    EXPECT_EQ(edge.first_y, 250);
    EXPECT_EQ(edge.rows, 33);
    EXPECT_EQ(edge.dx, 33);
    EXPECT_EQ(edge.first_out_code, kOutBehindEye);
    EXPECT_EQ(edge.last_out_code, 0);
  }

  // A cut point outside the drawing area carries its side bits too.
  ScreenVertex far_left = project(-3000, -0.1f, 0, true);
  ScreenVertex near_left = project(-1000, 0.1f, 0, true);
  const EdgeRecord cut = render_test::edge_between(state, &far_left, &near_left);
  // Only the two codes combined are checked, not which end carries each bit.
  EXPECT_EQ(cut.first_out_code | cut.last_out_code, kOutBehindEye | kOutLeft);
}

TEST_F(Projection, EdgeWhollyBehindTheEyeKeepsOnlyItsOutCodes) {
  use_unit_matrix();
  ScreenVertex a = project(0, -1, 0, true);
  ScreenVertex b = project(500, -2, 0, true);
  EdgeRecord edge{};
  edge.first_vertex = &a;
  edge.second_vertex = &b;
  // The sentinel shows that an edge wholly behind the eye leaves rows as it was.
  edge.rows = 12345;
  prepare_edge(state, &edge);
  EXPECT_EQ(edge.first_out_code, kOutBehindEye);
  // x = 500 lies beyond the right bound of 400, so that end gains the right bit.
  EXPECT_EQ(edge.last_out_code, kOutBehindEye | kOutRight);
  EXPECT_EQ(edge.rows, 12345);
}

TEST_F(Projection, PrepareEdgesWalksTheList) {
  ScreenVertex p[3] = {render_test::screen_point(state, 0, 0), render_test::screen_point(state, 4, 4),
                       render_test::screen_point(state, 8, 0)};
  EdgeRecord edges[2]{};
  // Positional initialisation; the last field links the edges into a list ending in null.
  edges[0] = EdgeRecord{nullptr, &p[0], &p[1], 0, 0, 0, 0, 0, 0, 0, 0, {}, &edges[1]};
  edges[1] = EdgeRecord{nullptr, &p[1], &p[2], 0, 0, 0, 0, 0, 0, 0, 0, {}, nullptr};
  prepare_edges(state, edges);
  // (4 - 0) / 4 gives +1 and (0 - 4) / 4 gives -1; the second edge starts at its top end p[2], at
  // x = 8.
  EXPECT_EQ(edges[0].step, Fixed{1} << 32);
  EXPECT_EQ(edges[1].step, -(Fixed{1} << 32));
  EXPECT_EQ(edges[1].first_x, 8);
}

}  // namespace
