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
    return {static_cast<double>(v.screen_x), static_cast<double>(v.screen_y)};
  }

  // The two ends of the outer edge along `axis` at the given values of the
  // other two axes (in axis order), projected.
  std::pair<Point, Point> edge(int axis, float first, float second) const {
    float a[3], b[3];
    for (int i = 0, k = 0; i < 3; ++i) {
      if (i == axis) {
        a[i] = -kCorner;
        b[i] = kCorner;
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
// The texts are what the labels add to the picture.
TEST_P(BoxPicture, LabelsBesideTheirEdges) {
  for (const char* view : kViews) {
    SCOPED_TRACE(view);
    const bool textbook = std::string(view) == "textbook";
    run_box({std::string("graph3d.view := ") + view});
    draw_frame(&kWithoutLabels);
    const std::vector<std::uint32_t> without = pixels();
    draw_frame(&kPlotPasses);
    const std::vector<std::uint32_t> with = pixels();

    const std::pair<Point, Point> labelled[3] = {
        edge(0, textbook ? kCorner : -kCorner, -kCorner),
        edge(1, kCorner, -kCorner),
        edge(2, textbook ? -kCorner : kCorner, kCorner),
    };
    std::vector<Point> anchors;
    for (const auto& [a, b] : labelled) {
      anchors.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2});
      anchors.push_back({0.9 * a.x + 0.1 * b.x, 0.9 * a.y + 0.1 * b.y});
      anchors.push_back({0.1 * a.x + 0.9 * b.x, 0.1 * a.y + 0.9 * b.y});
    }
    // A text's near corner lies D from its anchor; the text reaches a
    // little over its own height and width further.
    const double font = state->backbuffer_font_height;
    const double reach = 8 + 2.5 * font;
    std::vector<int> near_anchor(anchors.size(), 0);
    int text_pixels = 0;
    for (std::int32_t y = 0; y < kHeight; ++y) {
      for (std::int32_t x = 0; x < kWidth; ++x) {
        if (with[y * kWidth + x] == without[y * kWidth + x]) continue;
        ++text_pixels;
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
    EXPECT_GT(text_pixels, 40);
    for (std::size_t i = 0; i < anchors.size(); ++i) {
      EXPECT_GT(near_anchor[i], 4) << "nothing at " << anchors[i].x << ", " << anchors[i].y;
    }
  }
}

// Zoomed in until the box reaches behind the eye, the labels whose edges do
// are left out and the frame completes.
TEST_P(BoxPicture, ZoomedInTheFrameCompletes) {
  run_box({});
  state->zoom = 10;
  draw_frame(&kPlotPasses);
  EXPECT_GT(drawn().pixels, 0u);
}

INSTANTIATE_TEST_SUITE_P(BothDepths, BoxPicture, ::testing::Values(8, 32), picture_test::depth_name);

}  // namespace
