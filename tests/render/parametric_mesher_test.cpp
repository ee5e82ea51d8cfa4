// The parametric mesher through a real plot: documents run as the program
// runs them, the display list read before it is flushed. The default box is
// the cube from -3 to 3, whose normalised coordinates are 0.03 times the
// document's in perspective.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "formula/node_kinds.h"
#include "render/display_list.h"
#include "render/graph_record.h"
#include "render/palette_table.h"
#include "render/parametric_mesher.h"
#include "render/plot_cell_sink.h"
#include "render/plot_graph.h"
#include "render/plot_passes.h"
#include "render/render_frame.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"
#include "tools/qlxrun_render.h"

namespace {

constexpr double kNormalised = 0.03;

struct Facet {
  double corners[3][3];  // document units, in winding order
  std::uint32_t colour;
};

struct Recorded {
  std::vector<Facet> facets;
  std::size_t segments = 0;
  std::uint32_t dropped = 0;
  std::uint32_t bytes = 0;
};

const ScreenVertex* shared_vertex(const EdgeRecord* a, const EdgeRecord* b) {
  return a->first_vertex == b->first_vertex || a->first_vertex == b->second_vertex ? a->first_vertex
                                                                                   : a->second_vertex;
}

// Reads the list, then draws it as the plot would.
void record_and_flush(RenderFrame* frame) {
  auto* recorded = static_cast<Recorded*>(frame->sink_context);
  StateBlock* state = frame->state;
  for (const DisplayListRecord* r = state->display_list_head; r != nullptr; r = r->next) {
    if (r->kind == kDisplaySegment) {
      ++recorded->segments;
      continue;
    }
    const auto* t = reinterpret_cast<const DisplayTriangle*>(r);
    Facet facet{};
    for (int i = 0; i < 3; ++i) {
      const ScreenVertex* v = shared_vertex(t->triangle.edges[(i + 2) % 3], t->triangle.edges[i]);
      facet.corners[i][0] = v->world_x / kNormalised;
      facet.corners[i][1] = v->world_y / kNormalised;
      facet.corners[i][2] = v->world_z / kNormalised;
    }
    facet.colour = t->triangle.colours[0];
    recorded->facets.push_back(facet);
  }
  recorded->dropped = state->display_list_dropped;
  recorded->bytes = state->display_list_bytes;
  flush_display_list(state);
}

const PlotPasses kRecordingPasses = {nullptr, nullptr, mesh_parametric_surface, record_and_flush, nullptr};

class Mesher : public ::testing::Test {
 protected:
  StateBlock* state = create_state_block();

  GraphRecord* run(const std::vector<std::string>& lines, std::int32_t depth = 8) {
    state = create_state_block();
    EXPECT_TRUE(start_offscreen_program(state, {160, 120, depth}));
    run_document_lines(state, lines);
    SceneObject* object = state->scene->object_cell->object;
    EXPECT_NE(object, nullptr);
    return static_cast<GraphRecord*>(object);
  }

  Recorded plot(GraphRecord* record) {
    Recorded recorded;
    prepare_offscreen_frame(state);
    plot_graph_into(state, record, state->view_matrix, &kBackBufferCellSink, &recorded, &kRecordingPasses);
    EXPECT_EQ(state->display_list_head, nullptr);
    return recorded;
  }

  Recorded draw(const std::vector<std::string>& lines, std::int32_t depth = 8) { return plot(run(lines, depth)); }
};

// Grid index of a coordinate on a grid of step 1 from -3 (u, v from -3 to 3
// in 6 steps), or -1 when it is not a grid point.
int grid_index(double value) {
  const double k = value + 3;
  return std::fabs(k - std::round(k)) < 1e-4 ? static_cast<int>(std::round(k)) : -1;
}

// The cell (lower-left grid point) a facet belongs to, from its centroid.
std::pair<int, int> cell_of(const Facet& f) {
  const double cx = (f.corners[0][0] + f.corners[1][0] + f.corners[2][0]) / 3;
  const double cy = (f.corners[0][1] + f.corners[1][1] + f.corners[2][1]) / 3;
  return {static_cast<int>(std::floor(cx + 3)), static_cast<int>(std::floor(cy + 3))};
}

const std::vector<std::string> kSixBySix = {"graph3d.stepsu := 6", "graph3d.stepsv := 6", "graph3d.mesh := false"};

std::vector<std::string> with(std::vector<std::string> lines, const std::string& graph) {
  lines.push_back(graph);
  return lines;
}

// Undefined corners leave holes: a cell with one of them is the triangle of
// its other three corners, a cell with two or more is left out.
TEST_F(Mesher, UndefinedCornersLeaveTheirCellsOrOneTriangle) {
  struct Case {
    const char* graph;
    std::set<std::pair<int, int>> undefined;  // grid points
  };
  const Case cases[] = {
      {"graph3d( rectangular(u, v, 0/((u-1)^2 + (v-1)^2)) )", {{4, 4}}},
      {"graph3d( rectangular(u, v, 0/((u-1)^2 + (v-1)^2) + 0/((u-2)^2 + (v-1)^2)) )", {{4, 4}, {5, 4}}},
      {"graph3d( rectangular(u, v, sqrt(u+2.5)) )", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.graph);
    const Recorded recorded = draw(with(kSixBySix, c.graph));
    std::map<std::pair<int, int>, int> per_cell;
    for (const Facet& f : recorded.facets) {
      ++per_cell[cell_of(f)];
      for (const auto& corner : f.corners) {
        const int i = grid_index(corner[0]), j = grid_index(corner[1]);
        ASSERT_TRUE(i >= 0 && j >= 0) << corner[0] << ", " << corner[1];
        EXPECT_EQ(c.undefined.count({i, j}), 0u);
      }
    }
    std::size_t expected_total = 0;
    for (int i = 0; i < 6; ++i) {
      for (int j = 0; j < 6; ++j) {
        int undefined = 0;
        for (int di = 0; di < 2; ++di) {
          for (int dj = 0; dj < 2; ++dj) undefined += static_cast<int>(c.undefined.count({i + di, j + dj}));
        }
        const int expected = undefined == 0 ? 2 : undefined == 1 ? 1 : 0;
        const auto found = per_cell.find({i, j});
        EXPECT_EQ(found == per_cell.end() ? 0 : found->second, expected) << i << ", " << j;
        expected_total += expected;
      }
    }
    EXPECT_EQ(recorded.facets.size(), expected_total);
  }
}

// Cells wholly beyond one plane draw nothing, whatever their x and y.
TEST_F(Mesher, CellsBeyondOnePlaneDrawNothing) {
  for (const char* graph : {"graph3d( rectangular(u, v, 5) )", "graph3d( rectangular(3*u, v, 6.5 + u) )",
                            "graph3d( rectangular(u, -3.5 - v^2, v) )"}) {
    SCOPED_TRACE(graph);
    const Recorded recorded = draw(with({"graph3d.stepsu := 6", "graph3d.stepsv := 6"}, graph));
    EXPECT_EQ(recorded.facets.size(), 0u);
    EXPECT_EQ(recorded.segments, 0u);
  }
}

// Each cell is split along one diagonal, and the diagonals alternate from
// one row of cells to the next; every facet turns the same way round.
TEST_F(Mesher, DiagonalsAlternateByRow) {
  const Recorded recorded = draw(with(kSixBySix, "graph3d( rectangular(u, v, 0) )"));
  ASSERT_EQ(recorded.facets.size(), 72u);
  std::map<std::pair<int, int>, std::vector<const Facet*>> cells;
  for (const Facet& f : recorded.facets) cells[cell_of(f)].push_back(&f);
  const double first_turn = (recorded.facets[0].corners[1][0] - recorded.facets[0].corners[0][0]) *
                                (recorded.facets[0].corners[2][1] - recorded.facets[0].corners[0][1]) -
                            (recorded.facets[0].corners[1][1] - recorded.facets[0].corners[0][1]) *
                                (recorded.facets[0].corners[2][0] - recorded.facets[0].corners[0][0]);
  for (const auto& [cell, facets] : cells) {
    ASSERT_EQ(facets.size(), 2u);
    // The diagonal: the two corners both facets have.
    std::vector<std::pair<int, int>> shared;
    for (const auto& a : facets[0]->corners) {
      for (const auto& b : facets[1]->corners) {
        if (a[0] == b[0] && a[1] == b[1]) shared.emplace_back(grid_index(a[0]), grid_index(a[1]));
      }
    }
    ASSERT_EQ(shared.size(), 2u);
    const bool rising = (shared[0].first - shared[1].first) == (shared[0].second - shared[1].second);
    // Cells between rows 0 and 1 are closed by an odd row (falling diagonal).
    EXPECT_EQ(rising, cell.second % 2 == 1) << cell.first << ", " << cell.second;
    for (const Facet* f : facets) {
      const double turn = (f->corners[1][0] - f->corners[0][0]) * (f->corners[2][1] - f->corners[0][1]) -
                          (f->corners[1][1] - f->corners[0][1]) * (f->corners[2][0] - f->corners[0][0]);
      EXPECT_GT(turn * first_turn, 0);
    }
  }
}

// A u step count of 0 is one column at u minimum, joined along v by mesh
// lines; with no v steps either, one point: nothing at all.
TEST_F(Mesher, ZeroStepsDrawColumnsWithoutFacets) {
  struct Case {
    const char* u_steps;
    const char* v_steps;
    std::size_t segments;
  };
  const Case cases[] = {{"0", "40", 40}, {"0", "0", 0}, {"40", "0", 40}, {"0", "3", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.u_steps << " x " << c.v_steps);
    const Recorded recorded = draw({std::string("graph3d.stepsu := ") + c.u_steps,
                                    std::string("graph3d.stepsv := ") + c.v_steps,
                                    "graph3d( rectangular(u/2, v/2, u*v/10) )"});
    EXPECT_EQ(recorded.facets.size(), 0u);
    EXPECT_EQ(recorded.segments, c.segments);
  }
}

// The facet colour by each colour code, on the level plane z = h.
TEST_F(Mesher, FacetColours) {
  struct Case {
    const char* setting;
    const char* height;
    std::uint32_t index;
  };
  const Case cases[] = {
      {"graph3d.color := red", "0", 74},
      {"graph3d.color := 7.25", "0", 74 + 129},  // 1 - 0.25 of the hue circle
      {"graph3d.color := blue", "1", 189},
      {"graph3d.color := byheight", "1", 74 + 38},    // 114 (3 - 1) / 6
      {"graph3d.color := byheight", "3", 74},          // on the top face
      {"graph3d.color := byheight", "-3", 74 + 114},
      {"graph3d.color := bysteepness", "1", 22},       // replaced by the triangle fill
      {"graph3d.color := 0.5 + 2*x*0", "1", 74 + 86},  // an expression: 1 - 0.5 of the circle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.setting << ", z = " << c.height);
    for (std::int32_t depth : {8, 32}) {
      const Recorded recorded =
          draw({c.setting, std::string("graph3d( rectangular(u, v, ") + c.height + ") )"}, depth);
      ASSERT_FALSE(recorded.facets.empty());
      for (const Facet& f : recorded.facets) {
        ASSERT_EQ(f.colour, depth == 8 ? c.index : palette_rgb(c.index));
      }
    }
  }
}

// A cell below the saved z range (reached when the working range is wider)
// keeps the last colour of the height ramp.
TEST_F(Mesher, HeightsBelowTheSavedRangeStayOnTheRamp) {
  GraphRecord* record = run({"graph3d( rectangular(u, v, -5) )"});
  record->axes[2].working_minimum = -6;
  const Recorded recorded = plot(record);
  ASSERT_FALSE(recorded.facets.empty());
  for (const Facet& f : recorded.facets) EXPECT_EQ(f.colour, 74u + 114);
}

// The unnamed by-expression constant as the colour expression is evaluated
// like any expression: its value 2 is a whole turn, red.
TEST_F(Mesher, TheByExpressionConstantIsEvaluated) {
  GraphRecord* record = run({"graph3d( rectangular(u, v, 0) )"});
  state->variable_cells[kCellColor].value = 2;
  state->surface_colour_expression = &ColourRecords[kColourByExpression];
  const Recorded recorded = plot(record);
  ASSERT_FALSE(recorded.facets.empty());
  for (const Facet& f : recorded.facets) EXPECT_EQ(f.colour, 74u);
}

// A surface lying in the top face, reaching past the side faces, keeps all
// of its inside: the cells crossing a side face are cut there, and what is
// left covers the face exactly.
TEST_F(Mesher, SurfacesInAFaceKeepTheirCutCells) {
  for (const char* height : {"3", "-3", "0.1"}) {
    SCOPED_TRACE(height);
    const Recorded recorded = draw({"graph3d.minimumu := -4.9", "graph3d.maximumu := 4.9", "graph3d.minimumv := -4.9",
                                    "graph3d.maximumv := 4.9", std::string("graph3d( rectangular(u, v, ") + height + ") )"});
    double area = 0;
    for (const Facet& f : recorded.facets) {
      area += std::fabs((f.corners[1][0] - f.corners[0][0]) * (f.corners[2][1] - f.corners[0][1]) -
                        (f.corners[1][1] - f.corners[0][1]) * (f.corners[2][0] - f.corners[0][0])) /
              2;
      for (const auto& corner : f.corners) {
        EXPECT_LE(std::fabs(corner[0]), 3 + 1e-5);
        EXPECT_LE(std::fabs(corner[1]), 3 + 1e-5);
      }
    }
    EXPECT_NEAR(area, 36, 1e-3);
  }
}

// A minimum above its maximum clips like the range in order.
TEST_F(Mesher, ReversedRangesClipLikeOrderedOnes) {
  const std::string graph = "graph3d( rectangular(u, v, u*v) )";
  const Recorded ordered = draw({"graph3d.minimumu := -4.9", "graph3d.maximumu := 4.9", graph});
  const Recorded reversed = draw({"graph3d.minimumu := -4.9", "graph3d.maximumu := 4.9", "graph3d.minimumx := 3",
                                  "graph3d.maximumx := -3", "graph3d.minimumz := 3", "graph3d.maximumz := -3", graph});
  ASSERT_GT(ordered.facets.size(), 100u);
  ASSERT_EQ(reversed.facets.size(), ordered.facets.size());
  for (std::size_t i = 0; i < ordered.facets.size(); ++i) {
    for (int k = 0; k < 3; ++k) {
      for (int axis = 0; axis < 3; ++axis) {
        ASSERT_EQ(reversed.facets[i].corners[k][axis], ordered.facets[i].corners[k][axis]);
      }
    }
  }
}

// An empty or infinite saved range gives the picture no scale: nothing is drawn.
TEST_F(Mesher, RangesWithoutScaleDrawNothing) {
  for (const char* range : {"graph3d.maximumx := -3", "graph3d.maximumz := 1/0"}) {
    SCOPED_TRACE(range);
    const Recorded recorded = draw({range, "graph3d( spherical(2, u, v) )"});
    EXPECT_EQ(recorded.facets.size(), 0u);
    EXPECT_EQ(recorded.segments, 0u);
  }
}

// Drawn again and again, a parametric plot with its box and labels takes no
// new pool memory.
TEST_F(Mesher, RepeatedPlotsTakeNoNewMemory) {
  run({"graph3d( spherical(2, u, v), cylindrical(1, u, v) )"});
  draw_offscreen_frame(state);
  const std::uint8_t* next = state->pool_next;
  const std::uint32_t left = state->pool_bytes_left;
  for (int i = 0; i < 200; ++i) draw_offscreen_frame(state);
  EXPECT_EQ(state->pool_next, next);
  EXPECT_EQ(state->pool_bytes_left, left);
}

// With the display list's budget lowered, the records past it are dropped,
// the frame completes with what was kept, and the next frame starts afresh.
TEST_F(Mesher, RecordsPastTheBudgetAreDroppedAndTheFrameCompletes) {
  GraphRecord* record = run({"graph3d.stepsu := 200", "graph3d.stepsv := 200", "graph3d( spherical(2, u, v) )"});
  const Recorded full = plot(record);
  EXPECT_EQ(full.dropped, 0u);
  state->display_list_budget = 1u << 20;
  const Recorded cut = plot(record);
  EXPECT_GT(cut.dropped, 0u);
  EXPECT_LE(cut.bytes, 1u << 20);
  EXPECT_GT(cut.facets.size(), 1000u);
  EXPECT_LT(cut.facets.size(), full.facets.size());
  EXPECT_EQ(state->display_list_dropped, 0u);
  state->display_list_budget = 0;
  EXPECT_EQ(plot(record).facets.size(), full.facets.size());
}

}  // namespace
