// The vector settings as the plot driver hands them to the segment drawer:
// the alignment code, the arrowhead switch and the arrowhead size, read by a
// segment pass that records the frame it is called with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/graph_record.h"
#include "render/plot_cell_sink.h"
#include "render/plot_graph.h"
#include "render/plot_passes.h"
#include "render/render_frame.h"
#include "render/scene.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"
#include "tools/qlxrun_render.h"

namespace {

struct SegmentSettings {
  int segments = 0;
  std::uint8_t alignment = 0xFF;
  bool arrowheads = false;
  double sizes[2] = {};
};

// The plot's context pointer carries the record; vector items give the cell
// sink nothing to draw.
void record_settings(RenderFrame* frame, GraphItem*, SampleRecord*, const long double[3]) {
  auto* seen = static_cast<SegmentSettings*>(frame->sink_context);
  ++seen->segments;
  seen->alignment = frame->vector_alignment;
  seen->arrowheads = (frame->flags & kPlotFlagArrowheads) != 0;
  seen->sizes[0] = frame->arrowhead_sizes[0];
  seen->sizes[1] = frame->arrowhead_sizes[1];
}

const PlotPasses kRecordingPasses = {nullptr, nullptr, nullptr, nullptr, record_settings};

SegmentSettings plot_vectors(const std::vector<std::string>& settings) {
  StateBlock* state = create_state_block();
  EXPECT_TRUE(start_offscreen_program(state, {64, 48, 32}));
  std::vector<std::string> lines = settings;
  lines.push_back("graph3d( vector(1, 1, 1) )");
  EXPECT_TRUE(run_document_lines(state, lines));
  prepare_offscreen_frame(state);
  SegmentSettings seen;
  plot_graph_into(state, static_cast<GraphRecord*>(state->scene->object_cell->object), state->view_matrix,
                  &kBackBufferCellSink, &seen, &kRecordingPasses);
  return seen;
}

// Codes: 0 centre, 1 tip, 3 tail, by the sign of graph3d.vectoralign.
// Arrowheads: on when graph3d.vectorarrowhead is neither 0 nor NaN; both
// sizes 0.02 / R (R the resolution, 2 when below or NaN), a further 1/11 in
// parallel projection.
TEST(VectorSettings, AlignmentArrowheadsAndTheirSizeReachTheSegments) {
  struct Case {
    std::vector<std::string> lines;
    std::uint8_t alignment;
    bool arrowheads;
    long double size;
  };
  const Case cases[] = {
      {{}, 3, false, 0.02L / 21},  // tail and no arrowheads by default
      {{"graph3d.vectoralign := tip", "graph3d.vectorarrowhead := true"}, 1, true, 0.02L / 21},
      {{"graph3d.vectoralign := tail", "graph3d.vectorarrowhead := 0.5"}, 3, true, 0.02L / 21},
      {{"graph3d.vectoralign := center", "graph3d.vectorarrowhead := 0/0"}, 0, false, 0.02L / 21},
      {{"graph3d.vectoralign := 0.25", "graph3d.vectorarrowhead := -1"}, 1, true, 0.02L / 21},
      {{"graph3d.vectoralign := -7", "graph3d.vectorarrowhead := false"}, 3, false, 0.02L / 21},
      {{"graph3d.vectoralign := 0/0"}, 0, false, 0.02L / 21},
      {{"graph3d.resolution := 10"}, 3, false, 0.02L / 10},
      {{"graph3d.resolution := 10", "graph3d.perspective := false"}, 3, false, 0.02L / 10 / 11},
      {{"graph3d.resolution := 1"}, 3, false, 0.02L / 2},
      {{"graph3d.resolution := 0/0", "graph3d.perspective := false"}, 3, false, 0.02L / 2 / 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.lines));
    const SegmentSettings seen = plot_vectors(c.lines);
    ASSERT_GT(seen.segments, 0);
    EXPECT_EQ(seen.alignment, c.alignment);
    EXPECT_EQ(seen.arrowheads, c.arrowheads);
    EXPECT_DOUBLE_EQ(seen.sizes[0], static_cast<double>(c.size));
    EXPECT_DOUBLE_EQ(seen.sizes[1], static_cast<double>(c.size));
  }
}

}  // namespace
