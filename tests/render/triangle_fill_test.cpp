// Triangle and quad fill: coverage against an exact oracle, the face colour
// by winding, steepness, shading, highlight, transparency, corners behind the
// eye, in both depths.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <set>
#include <utility>

#include "render/colour_codes.h"
#include "render/face_lighting.h"
#include "render/palette_table.h"
#include "render/plot_settings.h"
#include "render/projection.h"
#include "render/triangle_fill.h"
#include "render_test_support.h"

namespace {

using render_test::GuardedBackbuffer;
using PixelSet = std::set<std::pair<int, int>>;

// Integer pixel coordinates with y growing downward, the form taken by polygon_oracle, screen_turn
// and the screen-space Triangle constructor.
struct Point {
  int x, y;
};

// Every buffer is cleared to this value and changed(kBackground) is compared against it, so the
// face colours the tests choose must differ from it.
constexpr std::uint32_t kBackground = 0;

// An ordered set makes the pixel comparisons ignore order and duplicates.
PixelSet to_set(const std::vector<std::pair<int, int>>& pixels) { return PixelSet(pixels.begin(), pixels.end()); }

// Rounds toward minus infinity, where built-in division truncates toward zero; d must be positive.
// Example: floor_div(-7, 2) takes the negative branch, -((7 + 1) / 2) = -4, while -7 / 2 gives -3.
std::int64_t floor_div(std::int64_t n, std::int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }
// Uses ceil(n / d) = -floor(-n / d): ceil_div(7, 2) = -floor_div(-7, 2) = 4 and ceil_div(-7, 2) =
// -floor_div(7, 2) = -3.
std::int64_t ceil_div(std::int64_t n, std::int64_t d) { return -floor_div(-n, d); }

// Pixels of a convex polygon: each row from ceiling(left boundary) to
// floor(right boundary), exact, limited to the clip rectangle.
PixelSet polygon_oracle(const std::vector<Point>& corners, const ClipRect& clip) {
  // Rows run from the highest to the lowest corner; an empty corner list leaves top above bottom
  // and yields no rows.
  int top = INT_MAX, bottom = INT_MIN;
  for (const Point& p : corners) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  PixelSet pixels;
  for (int y = top; y <= bottom; ++y) {
    // The limits start at the extremes so that the min and max over the edges crossing this row
    // become the real boundaries.
    std::int64_t first = LLONG_MAX, last = LLONG_MIN;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      Point a = corners[i], b = corners[(i + 1) % corners.size()];
      // Ordering each edge top to bottom lets one range test and one interpolation serve both
      // directions of travel.
      if (a.y > b.y) std::swap(a, b);
      if (y < a.y || y > b.y) continue;
      // A horizontal edge covers its whole span on its own row; interpolating it would divide by
      // zero.
      if (a.y == b.y) {
        first = std::min<std::int64_t>({first, a.x, b.x});
        last = std::max<std::int64_t>({last, a.x, b.x});
        continue;
      }
      // The edge crosses row y at a.x + (y - a.y)(b.x - a.x) / (b.y - a.y); this is that value
      // times (b.y - a.y), kept in 64 bits so the products cannot overflow.
      const std::int64_t numerator = std::int64_t{a.x} * (b.y - a.y) + std::int64_t{y - a.y} * (b.x - a.x);
      // The left limit rounds up and the right one rounds down, so only integer x inside or on the
      // boundary count. Example: edge (0,0)-(10,3) at y = 1 has numerator 10; as a left boundary
      // it gives ceil(10/3) = 4, as a right one floor(10/3) = 3.
      first = std::min(first, ceil_div(numerator, b.y - a.y));
      last = std::max(last, floor_div(numerator, b.y - a.y));
    }
    // Rows outside the clip are dropped; horizontal clipping then narrows the span, and a span
    // clipped away leaves from above to and adds nothing.
    if (y < clip.top || y > clip.bottom) continue;
    const std::int64_t from = std::max<std::int64_t>(first, clip.left);
    const std::int64_t to = std::min<std::int64_t>(last, clip.right);
    for (std::int64_t x = from; x <= to; ++x) pixels.emplace(static_cast<int>(x), y);
  }
  return pixels;
}

// Positive when a, b, c run clockwise on the screen (y downward).
std::int64_t screen_turn(Point a, Point b, Point c) {
  // Cross product of b - a and c - a; zero means collinear or coincident points. Example: (0,0),
  // (10,10), (0,10) gives 10*10 - 10*0 = 100, clockwise.
  return std::int64_t{b.x - a.x} * (c.y - a.y) - std::int64_t{b.y - a.y} * (c.x - a.x);
}

// A triangle over three screen points: corners p[0] (edges 3 and 1), p[1]
// (edges 1 and 2), p[2] (edges 2 and 3).
struct Triangle {
  // The three corners in the order given, so corner i starts edge i.
  ScreenVertex vertices[3];
  EdgeRecord edges[3];
  // The record holds pointers into edges, so a Triangle must stay where it was built; a copy would
  // still point at the original's edges.
  TriangleRecord record;

  // Screen-space corners are placed directly at the given pixels by the test helper, with no
  // projection.
  Triangle(StateBlock* state, Point a, Point b, Point c, std::uint32_t colour_1, std::uint32_t colour_2) {
    const Point points[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) vertices[i] = render_test::screen_point(state, points[i].x, points[i].y);
    link(state, colour_1, colour_2);
  }

  // Vertices given in view space (x, depth, y), projected with `matrix`.
  Triangle(StateBlock* state, const float view[3][3], std::uint32_t colour_1, std::uint32_t colour_2) {
    for (int i = 0; i < 3; ++i) {
      // Resets every other field to its default, since only the world coordinates are set here.
      vertices[i] = ScreenVertex{};
      vertices[i].world_x = view[i][0];
      vertices[i].world_y = view[i][1];
      vertices[i].world_z = view[i][2];
      // Chains the three vertices in order, with a null after the last, before they go to
      // transform_vertices.
      vertices[i].next = i < 2 ? &vertices[i + 1] : nullptr;
    }
    // Projects with the state's view matrix; the behind-the-eye tests then read the out codes and
    // screen coordinates of these vertices.
    transform_vertices(state, state->view_matrix, vertices);
    link(state, colour_1, colour_2);
  }

  void link(StateBlock* state, std::uint32_t colour_1, std::uint32_t colour_2) {
    // Edge i runs from corner i to corner i + 1, and the last wraps back to corner 0 to close the
    // triangle.
    for (int i = 0; i < 3; ++i) edges[i] = render_test::edge_between(state, &vertices[i], &vertices[(i + 1) % 3]);
    record = TriangleRecord{nullptr, {&edges[0], &edges[1], &edges[2]}, {colour_1, colour_2}};
  }

  // Fills through the library with the record that link built, which must therefore have run
  // first.
  void fill(StateBlock* state) { fill_triangle(state, &record); }
};

// The parameter is the colour depth: each test runs at 8 and at 32 through the instantiation
// further down.
class TriangleFill : public ::testing::TestWithParam<int> {
 protected:
  // At depth 8 the colours are palette indices, otherwise three-byte values; the two always
  // differ, so a painted pixel shows which face was chosen.
  std::uint32_t colour_1() const { return GetParam() == 8 ? 131 : 0x0011FF00; }
  std::uint32_t colour_2() const { return GetParam() == 8 ? 189 : 0x001100FF; }
};

TEST_P(TriangleFill, FaceColourFollowsTheWinding) {
  GuardedBackbuffer buffer(16, 16, GetParam());
  StateBlock* state = buffer.state();
  // Turn is 0*10 - 10*10 = -100, counter-clockwise, so colour 1 is the face and colour 2 the
  // other.
  Triangle counter_clockwise(state, {0, 0}, {0, 10}, {10, 10}, colour_1(), colour_2());
  counter_clockwise.fill(state);
  // Both triangles share the corner (0,10), so the same pixel shows the face colour in both
  // winding cases.
  EXPECT_EQ(buffer.at(0, 10), colour_1());
  EXPECT_EQ(state->trapezoid_params.colour, colour_1());
  EXPECT_EQ(state->trapezoid_params.other_colour, colour_2());

  // Clearing between fills makes the second coverage check see only the second triangle.
  buffer.clear(kBackground);
  Triangle clockwise(state, {0, 0}, {10, 10}, {0, 10}, colour_1(), colour_2());
  clockwise.fill(state);
  EXPECT_EQ(buffer.at(0, 10), colour_2());
  EXPECT_EQ(state->trapezoid_params.colour, colour_2());
  // The oracle includes corners and boundary pixels, so coverage must match exactly, edges
  // included.
  EXPECT_EQ(to_set(buffer.changed(kBackground)), polygon_oracle({{0, 0}, {10, 10}, {0, 10}}, state->clip_rect));
  EXPECT_TRUE(buffer.guards_intact());
}

TEST_P(TriangleFill, CoverageMatchesTheExactBoundariesInsideTheArea) {
  GuardedBackbuffer buffer(40, 30, GetParam());
  StateBlock* state = buffer.state();
  // A fixed seed repeats the same 600 triangles on every run, so a failure can be reproduced.
  std::mt19937 random(2024);
  // The range reaches well past every side of the 40x30 buffer, so many triangles are clipped.
  std::uniform_int_distribution<int> x_of(-25, 65);
  std::uniform_int_distribution<int> y_of(-20, 50);
  int painted = 0;
  for (int i = 0; i < 600; ++i) {
    // Every third triangle in a smaller drawing area; some with a flat top
    // or bottom.
    const ClipRect clip = i % 3 == 0 ? ClipRect{4, 33, 27, 3} : ClipRect{0, 39, 29, 0};
    buffer.set_clip(clip.left, clip.right, clip.top, clip.bottom);
    Point p[3] = {{x_of(random), y_of(random)}, {x_of(random), y_of(random)}, {x_of(random), y_of(random)}};
    // Every seventh triangle gets a horizontal edge between corners 0 and 1 and every eleventh one
    // between 1 and 2; when i = 0 or 77 both apply, and all three corners share one row.
    if (i % 7 == 0) p[1].y = p[0].y;
    if (i % 11 == 0) p[2].y = p[1].y;
    buffer.clear(kBackground);
    Triangle triangle(state, p[0], p[1], p[2], colour_1(), colour_2());
    triangle.fill(state);

    const std::int64_t turn = screen_turn(p[0], p[1], p[2]);
    // Collinear corners must paint nothing; any other triangle must paint exactly the oracle's
    // pixels inside its own clip.
    const PixelSet expected = turn == 0 ? PixelSet{} : polygon_oracle({p[0], p[1], p[2]}, clip);
    ASSERT_EQ(to_set(buffer.changed(kBackground)), expected)
        << p[0].x << "," << p[0].y << " " << p[1].x << "," << p[1].y << " " << p[2].x << "," << p[2].y;
    // A negative turn (counter-clockwise) takes colour 1 and a positive one colour 2, as in the
    // winding test.
    const std::uint32_t face = turn < 0 ? colour_1() : colour_2();
    for (const auto& [x, y] : expected) ASSERT_EQ(buffer.at(x, y), face);
    ASSERT_TRUE(buffer.guards_intact());
    painted += expected.empty() ? 0 : 1;
  }
  // Counting only triangles that reached the visible area and requiring more than half keeps the
  // comparison from passing on mostly empty results.
  EXPECT_GT(painted, 300);
}

TEST_P(TriangleFill, DegenerateTrianglesPaintNothing) {
  GuardedBackbuffer buffer(20, 20, GetParam());
  StateBlock* state = buffer.state();
  // Each case has zero turn: collinear points in either order, repeated corners, one point, and
  // horizontal and vertical lines.
  const Point cases[][3] = {
      {{1, 1}, {5, 5}, {9, 9}},  {{1, 1}, {9, 9}, {5, 5}},   {{2, 3}, {2, 3}, {8, 12}},
      {{4, 4}, {4, 4}, {4, 4}},  {{1, 7}, {5, 7}, {12, 7}},  {{3, 2}, {3, 9}, {3, 15}},
      {{6, 1}, {6, 1}, {10, 1}},
  };
  for (const auto& c : cases) {
    Triangle triangle(state, c[0], c[1], c[2], colour_1(), colour_2());
    triangle.fill(state);
  }
  // Checked once after all fills, with no clearing in between: no fill may have touched any pixel.
  EXPECT_TRUE(buffer.changed(kBackground).empty());
  EXPECT_TRUE(buffer.guards_intact());
}

TEST_P(TriangleFill, TrianglesSharingAnEdgeLeaveNoGap) {
  // Two triangles of a convex quad: together they paint exactly the quad,
  // and a pixel painted by both lies exactly on the shared edge.
  GuardedBackbuffer first_buffer(50, 40, GetParam());
  // Separate buffers show each triangle's own pixels, which one shared buffer could not where the
  // two overlap.
  GuardedBackbuffer second_buffer(50, 40, GetParam());
  std::mt19937 random(77);
  std::uniform_int_distribution<int> coordinate(-5, 45);
  int quads = 0;
  while (quads < 200) {
    const Point q[4] = {{coordinate(random), coordinate(random)},
                        {coordinate(random), coordinate(random)},
                        {coordinate(random), coordinate(random)},
                        {coordinate(random), coordinate(random)}};
    const std::int64_t turns[4] = {screen_turn(q[0], q[1], q[2]), screen_turn(q[1], q[2], q[3]),
                                   screen_turn(q[2], q[3], q[0]), screen_turn(q[3], q[0], q[1])};
    // Keeps only convex quads, where all four turns share one sign in either winding; a zero turn
    // from collinear corners also rejects the quad.
    const bool convex = (turns[0] > 0 && turns[1] > 0 && turns[2] > 0 && turns[3] > 0) ||
                        (turns[0] < 0 && turns[1] < 0 && turns[2] < 0 && turns[3] < 0);
    if (!convex) continue;
    ++quads;
    first_buffer.clear(kBackground);
    second_buffer.clear(kBackground);
    Triangle first(first_buffer.state(), q[0], q[1], q[2], colour_1(), colour_2());
    // The diagonal q0-q2 is the shared edge, and both triangles keep the quad's winding.
    Triangle second(second_buffer.state(), q[0], q[2], q[3], colour_1(), colour_2());
    first.fill(first_buffer.state());
    second.fill(second_buffer.state());
    const PixelSet a = to_set(first_buffer.changed(kBackground));
    const PixelSet b = to_set(second_buffer.changed(kBackground));
    PixelSet both;
    PixelSet either = a;
    for (const auto& pixel : b) {
      // Pixels in both sets are painted twice; the union collects all painted pixels.
      if (a.count(pixel) != 0) both.insert(pixel);
      either.insert(pixel);
    }
    // The union must be the quad exactly: no gap along the diagonal and nothing outside it.
    ASSERT_EQ(either, polygon_oracle({q[0], q[1], q[2], q[3]}, first_buffer.state()->clip_rect));
    for (const auto& [x, y] : both) {
      // A doubly painted pixel must lie exactly on the diagonal (zero turn); overlap anywhere else
      // would be double coverage.
      ASSERT_EQ(screen_turn(q[0], q[2], {x, y}), 0) << x << "," << y;
    }
  }
}

TEST_P(TriangleFill, QuadIsTwoTrianglesOfOneColour) {
  GuardedBackbuffer buffer(30, 30, GetParam());
  StateBlock* state = buffer.state();
  const Point corners[4] = {{3, 2}, {4, 25}, {26, 22}, {20, 5}};
  ScreenVertex v[4];
  EdgeRecord edges[4];
  for (int i = 0; i < 4; ++i) v[i] = render_test::screen_point(state, corners[i].x, corners[i].y);
  // Edge 1 runs from corner 0 to 1, and so on; edges 1 and 4 share corner 0.
  for (int i = 0; i < 4; ++i) edges[i] = render_test::edge_between(state, &v[i], &v[(i + 1) % 4]);
  // A quad record carries a single colour, which every painted pixel must show.
  QuadRecord quad{nullptr, {&edges[0], &edges[1], &edges[2], &edges[3]}, colour_2()};
  fill_quad(state, &quad);
  const PixelSet expected = polygon_oracle({corners[0], corners[1], corners[2], corners[3]}, state->clip_rect);
  EXPECT_EQ(to_set(buffer.changed(kBackground)), expected);
  for (const auto& [x, y] : expected) EXPECT_EQ(buffer.at(x, y), colour_2());
  EXPECT_TRUE(buffer.guards_intact());
}

TEST_P(TriangleFill, FlatColoursInPaletteModeAndWithoutLighting) {
  // Colour codes other than steepness leave the record's colours as they are
  // in 8-bit mode whatever the shading; in 32-bit mode with no shading and no
  // highlight too.
  GuardedBackbuffer buffer(20, 20, GetParam());
  StateBlock* state = buffer.state();
  // At depth 8, full shading and highlight are switched on to show that palette mode ignores them;
  // at depth 32 both stay at zero.
  apply_contrast(state, 0.5);
  apply_shading(state, GetParam() == 8 ? 1.0 : 0.0);
  apply_highlight(state, GetParam() == 8 ? 1.0 : 0.0);
  state->normal_scales[0] = state->normal_scales[1] = 1.0;
  // Colouring by height, by expression and a fixed colour code must all keep the colours given.
  for (ColourCode code : {kSurfaceByHeight, kSurfaceByExpression, kSurfaceBlack + 4}) {
    state->surface_colour_mode = code;
    Triangle triangle(state, {1, 1}, {1, 15}, {15, 15}, colour_1(), colour_2());
    triangle.fill(state);
    // (2,12) lies inside this counter-clockwise triangle (x from 1 to 12 on row 12), so it shows
    // colour 1.
    EXPECT_EQ(buffer.at(2, 12), colour_1());
    // The record itself must come back unchanged, not just the painted pixel.
    EXPECT_EQ(triangle.record.colours[0], colour_1());
    EXPECT_EQ(triangle.record.colours[1], colour_2());
  }
}

// A face in view space: x and y in pixels around the centre, depth 0.5.
void use_view_space(StateBlock* state) {
  const float unit[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  for (int i = 0; i < 12; ++i) state->view_matrix[i] = unit[i];
  state->eye_distance = 0.05f;
  state->normal_scales[0] = 1.0;
  state->normal_scales[1] = 1.0;
}

TEST_P(TriangleFill, SteepnessColours) {
  // World z is up; a vertical face gets 74 (red), a horizontal one 188.
  struct Case {
    float world[3][3];
    std::uint32_t index;
  } cases[] = {
      {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, 74},
      {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 188},
      {{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, 188},                   // either side up
      {{{0, 0, 0}, {1, 0, 1}, {0, 1, 0}}, 74 + 57},               // 45 degrees: nz^2 = 1/2
  };
  GuardedBackbuffer buffer(20, 20, GetParam());
  StateBlock* state = buffer.state();
  state->surface_colour_mode = kSurfaceBySteepness;
  for (const Case& c : cases) {
    // Screen corners stay fixed while each case overwrites the world coordinates after
    // construction, so the painted area is the same and only the steepness changes.
    Triangle triangle(state, {1, 1}, {1, 15}, {15, 15}, kSteepnessPlaceholder, kSteepnessPlaceholder);
    for (int i = 0; i < 3; ++i) {
      triangle.vertices[i].world_x = c.world[i][0];
      triangle.vertices[i].world_y = c.world[i][1];
      triangle.vertices[i].world_z = c.world[i][2];
    }
    triangle.fill(state);
    // At depth 8 the expected value is the palette index itself; at depth 32 it is the colour
    // palette_rgb gives for that index.
    const std::uint32_t pixel = GetParam() == 8 ? c.index : palette_rgb(c.index);
    // Both record colours get the steepness colour, whichever side faces the viewer.
    EXPECT_EQ(triangle.record.colours[0], pixel) << c.index;
    EXPECT_EQ(triangle.record.colours[1], pixel) << c.index;
    EXPECT_EQ(buffer.at(2, 12), pixel) << c.index;
  }
  // Pins one palette entry, so the depth-32 expectations rest on more than palette_rgb agreeing
  // with itself.
  EXPECT_EQ(palette_rgb(188), 0x00001FFFu);
}

TEST_P(TriangleFill, InequalityFacesKeepTheirColoursBySteepness) {
  GuardedBackbuffer buffer(20, 20, GetParam());
  StateBlock* state = buffer.state();
  state->surface_colour_mode = kSurfaceBySteepness;
  // The two inequality face codes must keep their own colours under steepness colouring.
  const std::uint32_t first = GetParam() == 8 ? kAtMostFirstFace : palette_rgb(kAtMostFirstFace);
  const std::uint32_t second = GetParam() == 8 ? kAtMostSecondFace : palette_rgb(kAtMostSecondFace);
  Triangle triangle(state, {1, 1}, {1, 15}, {15, 15}, first, second);
  triangle.vertices[1].world_x = 1;  // a horizontal face, 188 if it were recoloured
  triangle.vertices[2].world_y = 1;
  triangle.fill(state);
  EXPECT_EQ(triangle.record.colours[0], first);
  EXPECT_EQ(triangle.record.colours[1], second);
  // This triangle is counter-clockwise on screen, so its pixels show the first face.
  EXPECT_EQ(buffer.at(2, 12), first);
}

// Runs every TriangleFill test at depth 8 and at depth 32.
INSTANTIATE_TEST_SUITE_P(BothDepths, TriangleFill, ::testing::Values(8, 32));

TEST(Lighting, DiffuseFactorAndHighlightAmount) {
  // The result scales a byte by f / 256, and 256 means no change. Every expectation here equals
  // 256 * (1 - s * (1 - n) / 2); e.g. s = 0.5, n = -1 gives 128.
  EXPECT_EQ(diffuse_factor(0.5L, -1.0L), 128);
  EXPECT_EQ(diffuse_factor(0.5L, 1.0L), 256);
  EXPECT_EQ(diffuse_factor(0.0L, -1.0L), 256);
  EXPECT_EQ(diffuse_factor(1.0L, -1.0L), 0);
  EXPECT_EQ(diffuse_factor(1.0L, 0.0L), 128);
  // Every expectation fits 255 * h * ((1 + n) / 2)^32, rounded to even; n = 1 gives 255 * h.
  EXPECT_EQ(highlight_amount(1.0L, 1.0L), 255);
  EXPECT_EQ(highlight_amount(0.5L, 1.0L), 128);  // 127.5 to even
  EXPECT_EQ(highlight_amount(1.0L, 0.0L), 0);    // 255 / 2^32
  EXPECT_EQ(highlight_amount(0.0L, 1.0L), 0);
  EXPECT_EQ(highlight_amount(1.0L, 0.707106L), 2);  // 255 * 0.85355^32 = 1.6
}

TEST(Lighting, ShadedFaceThroughTheContrastTables) {
  GuardedBackbuffer buffer(800, 600, 32);
  StateBlock* state = buffer.state();
  use_view_space(state);
  apply_contrast(state, 0.5);
  state->surface_colour_mode = kSurfaceBlack + 8;  // blue

  // A face square to the view (normal (0, -1, 0) once turned to the viewer):
  // diffuse term 0, highlight term 0.707106.
  // Seen at 1/11 of its size: screen corners (390, 310), (390, 290), (410, 290).
  const float face[3][3] = {{-110, 0.5f, -110}, {-110, 0.5f, 110}, {110, 0.5f, 110}};
  struct Case {
    double shading, highlight;
  } cases[] = {{0.5, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {0.5, 1.0}};
  for (const Case& c : cases) {
    apply_shading(state, c.shading);
    apply_highlight(state, c.highlight);
    // The expected factors come from the same library functions, with the face's diffuse term 0
    // and highlight term 0.707106.
    const std::int32_t f = diffuse_factor(c.shading, 0.0L);
    const std::int32_t h = highlight_amount(c.highlight, 0.707106L);
    // Reference lighting over the low three bytes: each byte goes to its linear value, is scaled
    // by f / 256, gets h added, and is mapped back through the contrast table.
    const auto lit = [&](std::uint32_t colour) {
      std::uint32_t result = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        std::uint32_t byte = (colour >> shift) & 0xFF;
        // Adding 128 before the shift rounds to nearest. Example: linear 200 with f = 192 gives
        // (38400 + 128) >> 8 = 150; at f = 256 the step is skipped.
        if (f < 256) byte = state->contrast_table[(state->inverse_contrast_table[byte] * f + 128) >> 8];
        // Highlight is added after diffuse, and the sum is clamped so that it never exceeds 255 as
        // a table index.
        byte = state->contrast_table[std::min<std::uint32_t>(state->inverse_contrast_table[byte] + h, 255)];
        result |= byte << shift;
      }
      return result;
    };
    buffer.clear(kBackground);
    Triangle triangle(state, face, 0x00C08040, 0x00406080);
    triangle.fill(state);
    EXPECT_EQ(triangle.record.colours[0], lit(0x00C08040)) << c.shading << " " << c.highlight;
    EXPECT_EQ(triangle.record.colours[1], lit(0x00406080)) << c.shading << " " << c.highlight;
    EXPECT_EQ(buffer.at(392, 293), triangle.record.colours[1]);  // the corners run clockwise
  }
  // Shading 0.5: the bytes 0xC0, 0x80, 0x40 at three quarters of their light.
  EXPECT_EQ(diffuse_factor(0.5L, 0.0L), 192);
}

TEST(Lighting, TransparentTriangleBlendsAfterShading) {
  // The fourth argument fills the buffer with 0x00204060, the colour blended under the face.
  GuardedBackbuffer buffer(20, 20, 32, 0x00204060);
  StateBlock* state = buffer.state();
  apply_transparency(state, 0.5);
  Triangle triangle(state, {1, 1}, {1, 15}, {15, 15}, 0x00FF8000, 0x00FF8000);
  triangle.fill(state);
  // At transparency 0.5 each byte lands half way: 0xFF and 0x20 give 143.5, expected as 0x90; 0x80
  // and 0x40 give 0x60; 0x00 and 0x60 give 0x30.
  EXPECT_EQ(buffer.at(2, 12), 0x00906030u);
  // (15,1) is outside the triangle, whose right edge reaches x = 15 only at y = 15, so the
  // background stays.
  EXPECT_EQ(buffer.at(15, 1), 0x00204060u);
  EXPECT_TRUE(buffer.guards_intact());
}

class BehindTheEye : public ::testing::Test {
 protected:
  // Each test gets a fresh 800x600 depth-32 buffer with the view-space setup applied before it
  // runs.
  void SetUp() override { use_view_space(buffer.state()); }
  GuardedBackbuffer buffer{800, 600, 32};
};

TEST_F(BehindTheEye, OneCornerBehindPaintsTheVisibleQuadrilateral) {
  StateBlock* state = buffer.state();
  // Corners in view space (x, depth, y); the third lies behind the eye.
  const float corners[3][3] = {{-40, 0.05f, -30}, {40, 0.05f, -30}, {0, -0.05f, 60}};
  Triangle triangle(state, corners, 0x00FFFFFF, 0x00FF0000);
  // The hidden corner must already be flagged by the projection before filling, or the cut path
  // would not be tested.
  ASSERT_EQ(triangle.vertices[2].out_code & kOutBehindEye, kOutBehindEye);
  triangle.fill(state);

  // Visible part: F1 = corner 0, F2 = corner 1, and the cut points on the
  // edges to the hidden corner (half way in depth: view (20, 15) and (-20, 15)).
  const Point f0{triangle.vertices[0].screen_x, triangle.vertices[0].screen_y};
  const Point f1{triangle.vertices[1].screen_x, triangle.vertices[1].screen_y};
  const Point p1{420, 285};
  const Point p0{380, 285};
  const PixelSet painted = to_set(buffer.changed(kBackground));
  // The expected area is built as two triangles, f1-p1-p0 and f1-f0-p0, and must equal their
  // union.
  PixelSet expected = polygon_oracle({f1, p1, p0}, state->clip_rect);
  const PixelSet other = polygon_oracle({f1, f0, p0}, state->clip_rect);
  expected.insert(other.begin(), other.end());
  EXPECT_EQ(painted, expected);
  EXPECT_EQ(painted, polygon_oracle({f0, f1, p1, p0}, state->clip_rect));  // no seam
  // Every painted pixel shows the colour the fill stored as the trapezoid colour.
  for (const auto& [x, y] : painted) ASSERT_EQ(buffer.at(x, y), state->trapezoid_params.colour);
}

TEST_F(BehindTheEye, TwoCornersBehindPaintTheTriangleUpToTheCuts) {
  StateBlock* state = buffer.state();
  // Only the first corner is in front, so the area is a triangle from it to the two cut points.
  const float corners[3][3] = {{0, 0.05f, -30}, {40, -0.05f, 30}, {-40, -0.05f, 30}};
  Triangle triangle(state, corners, 0x00FFFFFF, 0x00FF0000);
  triangle.fill(state);
  const Point front{triangle.vertices[0].screen_x, triangle.vertices[0].screen_y};
  EXPECT_EQ(to_set(buffer.changed(kBackground)),
            polygon_oracle({front, {420, 300}, {380, 300}}, state->clip_rect));
}

TEST_F(BehindTheEye, AllCornersBehindPaintNothing) {
  StateBlock* state = buffer.state();
  // Every corner has negative depth, so nothing may be painted.
  const float corners[3][3] = {{0, -0.05f, -30}, {40, -0.05f, 30}, {-40, -0.2f, 30}};
  Triangle triangle(state, corners, 0x00FFFFFF, 0x00FF0000);
  triangle.fill(state);
  EXPECT_TRUE(buffer.changed(kBackground).empty());
  EXPECT_TRUE(buffer.guards_intact());
}

}  // namespace
