#include "render/plot_box.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "render/graph_record.h"
#include "render/plot_passes.h"

namespace {

struct Call {
  int axes;  // -1 for an edge
  std::array<double, 6> ends;
};

// The frame is the first member, so the recorders find their list from it.
struct Recorder {
  RenderFrame frame{};
  std::vector<Call> calls;
};

void record_edge(RenderFrame* frame, const double ends[6]) {
  reinterpret_cast<Recorder*>(frame)->calls.push_back({-1, {ends[0], ends[1], ends[2], ends[3], ends[4], ends[5]}});
}

void record_axes(RenderFrame* frame, const double ends[6], int slot) {
  reinterpret_cast<Recorder*>(frame)->calls.push_back({slot, {ends[0], ends[1], ends[2], ends[3], ends[4], ends[5]}});
}

const PlotPasses kRecordingPasses = {record_edge, record_axes, nullptr, nullptr, nullptr};

class PlotBox : public ::testing::Test {
 protected:
  Recorder r;
  PlotBox() {
    r.frame.passes = &kRecordingPasses;
    r.frame.flags = kGraphBox;
    for (int slot = 0; slot < 3; ++slot) {
      // Far and near box ends 10 apart; the swept range inside them.
      r.frame.box_far[slot] = 100 * (slot + 1);
      r.frame.box_near[slot] = 100 * (slot + 1) + 10;
      r.frame.sweep_start[slot] = 100 * (slot + 1) + 1;
      r.frame.sweep_end[slot] = 100 * (slot + 1) + 9;
    }
  }
  // F, N, S, E of each slot as the frame holds them.
  std::array<double, 6> edge(const char* from, const char* to) const {
    std::array<double, 6> ends{};
    for (int slot = 0; slot < 3; ++slot) {
      for (int end = 0; end < 2; ++end) {
        const char c = (end == 0 ? from : to)[slot];
        const double base = 100 * (slot + 1);
        ends[end * 3 + slot] = base + (c == 'F' ? 0 : c == 'N' ? 10 : c == 'S' ? 1 : 9);
      }
    }
    return ends;
  }
};

// The far half: the four box edges of the far slot-3 face with their axes,
// the swept range's far face, the far slot-3 edges; the near half the rest.
TEST_F(PlotBox, HalvesDrawTwelveEdgesEachWithSixAxes) {
  for (BoxHalf half : {BoxHalf::kFar, BoxHalf::kNear}) {
    r.calls.clear();
    draw_box_half(&r.frame, half);
    int edges = 0;
    int axes[3] = {};
    for (std::size_t i = 0; i < r.calls.size(); ++i) {
      if (r.calls[i].axes < 0) {
        ++edges;
        continue;
      }
      ++axes[r.calls[i].axes];
      ASSERT_GT(i, 0u);
      EXPECT_EQ(r.calls[i - 1].axes, -1);
      EXPECT_EQ(r.calls[i].ends, r.calls[i - 1].ends);  // the edge drawn just before
    }
    EXPECT_EQ(edges, 12);
    EXPECT_EQ(axes[0], 2);
    EXPECT_EQ(axes[1], 2);
    EXPECT_EQ(axes[2], 2);
  }

  r.calls.clear();
  draw_box_half(&r.frame, BoxHalf::kFar);
  EXPECT_EQ(r.calls[0].ends, edge("FFF", "NFF"));
  EXPECT_EQ(r.calls[1].axes, 0);
  EXPECT_EQ(r.calls[8].ends, edge("SSS", "ESS"));
  EXPECT_EQ(r.calls.back().ends, edge("SES", "SEE"));
  r.calls.clear();
  draw_box_half(&r.frame, BoxHalf::kNear);
  EXPECT_EQ(r.calls[0].ends, edge("NFF", "NFN"));
  EXPECT_EQ(r.calls[1].axes, 2);
  EXPECT_EQ(r.calls.back().ends, edge("ESE", "EEE"));
}

TEST_F(PlotBox, NothingWithoutTheBoxFlag) {
  r.frame.flags = static_cast<std::uint8_t>(kGraphMesh | kGraphPerspective);
  draw_box_half(&r.frame, BoxHalf::kFar);
  draw_box_half(&r.frame, BoxHalf::kNear);
  EXPECT_TRUE(r.calls.empty());
}

}  // namespace
