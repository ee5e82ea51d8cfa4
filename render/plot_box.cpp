#include "render/plot_box.h"

#include "render/graph_record.h"
#include "render/plot_passes.h"

namespace {

// One edge: its two ends as a letter per slot (slot 1, 2, 3), F and N for
// the far and near box ends of the saved range, S and E for the start and
// end of the swept range; then the slot whose axis is drawn on it, or -1.
struct BoxEdge {
  char from[4];
  char to[4];
  int axes;
};

constexpr BoxEdge kFarHalf[] = {
    {"FFF", "NFF", 0},  {"FNF", "NNF", 0},  {"FFF", "FNF", 1},  {"NFF", "NNF", 1},
    {"SSS", "ESS", -1}, {"SES", "EES", -1}, {"SSS", "SES", -1}, {"ESS", "EES", -1},
    {"FFF", "FFN", 2},  {"FNF", "FNN", 2},  {"SSS", "SSE", -1}, {"SES", "SEE", -1},
};

constexpr BoxEdge kNearHalf[] = {
    {"NFF", "NFN", 2},  {"NNF", "NNN", 2},  {"FFN", "NFN", 0},  {"FNN", "NNN", 0},
    {"FFN", "FNN", 1},  {"NFN", "NNN", 1},  {"ESS", "ESE", -1}, {"EES", "EEE", -1},
    {"SSE", "ESE", -1}, {"SEE", "EEE", -1}, {"SSE", "SEE", -1}, {"ESE", "EEE", -1},
};

double end_value(const RenderFrame* frame, int slot, char end) {
  switch (end) {
    case 'F': return frame->box_far[slot];
    case 'N': return frame->box_near[slot];
    case 'S': return frame->sweep_start[slot];
    default: return frame->sweep_end[slot];
  }
}

template <std::size_t count>
void draw_edges(RenderFrame* frame, const BoxEdge (&edges)[count]) {
  for (const BoxEdge& edge : edges) {
    double ends[6];
    for (int slot = 0; slot < 3; ++slot) {
      ends[slot] = end_value(frame, slot, edge.from[slot]);
      ends[3 + slot] = end_value(frame, slot, edge.to[slot]);
    }
    if (frame->passes->draw_box_edge != nullptr) frame->passes->draw_box_edge(frame, ends);
    if (edge.axes >= 0 && frame->passes->draw_axes != nullptr) frame->passes->draw_axes(frame, ends, edge.axes);
  }
}

}  // namespace

void draw_box_half(RenderFrame* frame, BoxHalf half) {
  if ((frame->flags & kGraphBox) == 0) return;
  if (half == BoxHalf::kFar) {
    draw_edges(frame, kFarHalf);
  } else {
    draw_edges(frame, kNearHalf);
  }
}
