// The box and its axis labels in whole pictures, both depths. The graph is
// a plane above the box, so that nothing but the box is drawn; the zoom is
// halved so that the whole box fits the picture: its corners then lie at
// +-0.045 in normalised space.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "picture_support.h"
#include "render/box_axes.h"
#include "render/graph_record.h"
#include "render/parametric_mesher.h"
#include "render/display_list.h"
#include "render/plot_cell_sink.h"
#include "render/plot_graph.h"
#include "render/plot_passes.h"
#include "render/projection.h"
#include "render/render_frame.h"
#include "render/segment_draw.h"

namespace {

using picture_test::kHeight;
using picture_test::kViews;
using picture_test::kWidth;

constexpr float kCorner = 0.045f;

struct Point {
  double x, y;
  bool behind = false;  // behind the eye: no screen position
};

void flush(RenderFrame* frame) { flush_display_list(frame->state); }

// Everything but the axis labels.
const PlotPasses kWithoutLabels = {draw_box_edge, nullptr, mesh_parametric_surface, flush, draw_segment};

class BoxPicture : public picture_test::Picture {
 protected:
  void run_box(const std::vector<std::string>& lines) {
    std::vector<std::string> document = lines;
    document.push_back("graph3d( rectangular(u, v, 10) )");
    run(document);
    state->zoom = 0.5f;
  }

  // One frame through `passes`; the view matrix stays the camera's.
  void draw_frame(const PlotPasses* passes) {
    prepare_offscreen_frame(state);
    auto* record = static_cast<GraphRecord*>(state->scene->object_cell->object);
    plot_graph_into(state, record, state->view_matrix, &kBackBufferCellSink, nullptr, passes);
  }

  Point project(float x, float y, float z) const {
    ScreenVertex v{};
    v.world_x = x;
    v.world_y = y;
    v.world_z = z;
    transform_vertices(state, state->view_matrix, &v);
    return {static_cast<double>(v.screen_x), static_cast<double>(v.screen_y), v.depth < 0};
  }

  // The two ends of the outer edge along `axis` at the given values of the
  // other two axes (in axis order), projected; the box's corners lie at
  // +-corner.
  std::pair<Point, Point> edge(int axis, float first, float second, float corner = kCorner) const {
    float a[3], b[3];
    for (int i = 0, k = 0; i < 3; ++i) {
      if (i == axis) {
        a[i] = -corner;
        b[i] = corner;
      } else {
        a[i] = b[i] = k++ == 0 ? first : second;
      }
    }
    return {project(a[0], a[1], a[2]), project(b[0], b[1], b[2])};
  }

  bool has_near(std::int32_t x, std::int32_t y, std::uint32_t value) const {
    for (std::int32_t dy = -1; dy <= 1; ++dy) {
      for (std::int32_t dx = -1; dx <= 1; ++dx) {
        const std::int32_t px = x + dx, py = y + dy;
        if (px >= 0 && px < kWidth && py >= 0 && py < kHeight && pixel(px, py) == value) return true;
      }
    }
    return false;
  }
};

// Every edge of the box lies at its projected place in the box colour:
// black (index 20) on white, white (index 22) on black.
TEST_P(BoxPicture, EdgesAtTheirProjectedPlacesInTheBoxColour) {
  struct Case {
    const char* background;
    std::uint32_t background_index, box_index;
  };
  const Case cases[] = {{"white", kPaletteWhite, kPaletteBlack}, {"black", kPaletteBlack, kPaletteWhite}};
  for (const Case& c : cases) {
    for (const char* view : kViews) {
      SCOPED_TRACE(testing::Message() << c.background << ", " << view);
      run_box({std::string("graph3d.background := ") + c.background, std::string("graph3d.view := ") + view});
      background_index = c.background_index;
      draw_frame(&kPlotPasses);
      ASSERT_GT(drawn().pixels, 500u);
      for (int axis = 0; axis < 3; ++axis) {
        for (float first : {-kCorner, kCorner}) {
          for (float second : {-kCorner, kCorner}) {
            const auto [a, b] = edge(axis, first, second);
            for (double t = 0.1; t < 0.91; t += 0.05) {
              const auto x = static_cast<std::int32_t>(std::lround(a.x + t * (b.x - a.x)));
              const auto y = static_cast<std::int32_t>(std::lround(a.y + t * (b.y - a.y)));
              ASSERT_TRUE(has_near(x, y, colour(c.box_index))) << "axis " << axis << " at " << x << ", " << y;
            }
          }
        }
      }
    }
  }
}

TEST_P(BoxPicture, NothingOfTheBoxWhenItsFlagIsClear) {
  run_box({"graph3d.box := false"});
  draw_frame(&kPlotPasses);
  EXPECT_EQ(drawn().pixels, 0u);
}

// Each axis carries its letter at the middle of one outer edge and its two
// end numbers near the ends of that edge: x on the edge at y minimum (y
// maximum in the textbook view) and z minimum, y at x maximum and z
// minimum, z at x maximum (x minimum in the textbook view) and y maximum.
// The texts are what the labels add to the picture. Zoomed in, the labels
// of an edge that reaches behind the eye are left out: that end has no
// place on the screen.
TEST_P(BoxPicture, LabelsBesideTheirEdges) {
  struct Case {
    const char* view;
    float zoom;
    int labelled_axes;  // whose edges lie wholly in front of the eye
  };
  const Case cases[] = {{"standard", 0.5f, 3}, {"top", 0.5f, 3}, {"front", 0.5f, 3}, {"side", 0.5f, 3},
                        {"textbook", 0.5f, 3}, {"front", 6, 1},   {"side", 6, 0},    {"top", 6, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.view << ", zoom " << c.zoom);
    const bool textbook = std::string(c.view) == "textbook";
    run_box({std::string("graph3d.view := ") + c.view});
    state->zoom = c.zoom;
    draw_frame(&kWithoutLabels);
    const std::vector<std::uint32_t> without = pixels();
    draw_frame(&kPlotPasses);
    const std::vector<std::uint32_t> with = pixels();

    const float corner = kCorner * 2 * c.zoom;
    const float ends[3][2] = {{textbook ? corner : -corner, -corner},
                              {corner, -corner},
                              {textbook ? -corner : corner, corner}};
    std::vector<Point> anchors;
    int labelled = 0;
    for (int axis = 0; axis < 3; ++axis) {
      const auto [a, b] = edge(axis, ends[axis][0], ends[axis][1], corner);
      if (a.behind || b.behind) continue;
      ++labelled;
      for (const double w : {0.5, 0.9, 0.1}) anchors.push_back({w * a.x + (1 - w) * b.x, w * a.y + (1 - w) * b.y});
    }
    EXPECT_EQ(labelled, c.labelled_axes);
    // A text's near corner lies D from its anchor; the text reaches a
    // little over its own height and width further.
    const double reach = 8 + 2.5 * state->backbuffer_font_height;
    std::vector<int> near_anchor(anchors.size(), 0);
    for (std::int32_t y = 0; y < kHeight; ++y) {
      for (std::int32_t x = 0; x < kWidth; ++x) {
        if (with[y * kWidth + x] == without[y * kWidth + x]) continue;
        bool placed = false;
        for (std::size_t i = 0; i < anchors.size(); ++i) {
          if (std::hypot(x - anchors[i].x, y - anchors[i].y) <= reach) {
            ++near_anchor[i];
            placed = true;
          }
        }
        ASSERT_TRUE(placed) << "text at " << x << ", " << y;
      }
    }
    for (std::size_t i = 0; i < anchors.size(); ++i) {
      const bool on_screen = anchors[i].x >= 0 && anchors[i].x < kWidth && anchors[i].y >= 0 && anchors[i].y < kHeight;
      EXPECT_TRUE(!on_screen || near_anchor[i] > 4) << "nothing at " << anchors[i].x << ", " << anchors[i].y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothDepths, BoxPicture, ::testing::Values(8, 32), picture_test::depth_name);

}  // namespace
