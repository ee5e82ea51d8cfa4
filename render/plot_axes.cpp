/*
 * Turns the view's depth row and the three axis ranges into the per-slot geometry of a plot frame.
 * A fixed sequence of swaps decides which axis each slot sweeps. Each slot then gets its far and
 * near ends, picture scale and centre, clip box and step. The parity collects one toggle per swap
 * and one per slot whose depth component is negative.
 */
#include "render/plot_axes.h"

#include <cmath>
#include <utility>

namespace {

void swap_slots(std::uint8_t* slot_axes, std::int32_t* parity, int a, int b) {
  std::swap(slot_axes[a], slot_axes[b]);
  *parity ^= 0xFF;
}

}  // namespace

void order_plot_axes(RenderFrame* frame, const float depth_row[3], const PlotAxisRange axes[3], long double zoom,
                     bool perspective) {
  // The comparisons always use the original axes' depths, also after a swap.
  const long double a = std::fabs(depth_row[0]), b = std::fabs(depth_row[1]), c = std::fabs(depth_row[2]);
  std::uint8_t slot_axes[3] = {0, 1, 2};
  std::int32_t parity = 0;
  // Traced for depths 3, 2, 1: the first swap gives {0, 2, 1}, the second {2, 0, 1} and the third
  // {2, 1, 0}, and the three swaps leave parity at 0xFF.
  if (c < b) swap_slots(slot_axes, &parity, 1, 2);
  if (b < a) {
    swap_slots(slot_axes, &parity, 0, 1);
    if (c < a) swap_slots(slot_axes, &parity, 1, 2);
  }

  const long double k = perspective ? 1.0L : kParallelFactor;
  for (int slot = 2; slot >= 0; --slot) {
    const int axis = slot_axes[slot];
    const PlotAxisRange& range = axes[axis];
    frame->slot_axes[slot] = static_cast<std::uint8_t>(axis);
    const double working_low = std::fmin(range.working_minimum, range.working_maximum);
    const double working_high = std::fmax(range.working_minimum, range.working_maximum);
    const double saved_low = std::fmin(range.saved_minimum, range.saved_maximum);
    const double saved_high = std::fmax(range.saved_minimum, range.saved_maximum);
    // Depth grows along the axis when its component is not negative: the
    // larger values are then the far end.
    if (depth_row[axis] < 0) {
      parity ^= 0xFF;
      frame->sweep_start[slot] = working_low;
      frame->sweep_end[slot] = working_high;
      frame->box_far[slot] = saved_low;
      frame->box_near[slot] = saved_high;
    } else {
      frame->sweep_start[slot] = working_high;
      frame->sweep_end[slot] = working_low;
      frame->box_far[slot] = saved_high;
      frame->box_near[slot] = saved_low;
    }
    const long double near_end = frame->box_near[slot], far_end = frame->box_far[slot];
    // With a saved range of 0 to 10, zoom 1, axis_scale 1 and perspective, the half span is 5, so
    // the scale is 0.09 / 5 = 0.018 and the centre 5. A zero span divides by zero and is caught
    // below.
    double scale = static_cast<double>(
        std::fabs(kPictureHalfSize * k * zoom * range.axis_scale / (0.5L * near_end - 0.5L * far_end)));
    double centre = static_cast<double>(0.5L * (near_end + far_end));
    if (!std::isfinite(scale) || !std::isfinite(centre)) {
      scale = 0;
      centre = 0;
    }
    frame->scale[slot] = scale;
    frame->centre[slot] = centre;

    // A count below 2 is raised to 2 so that the divisions by count - 1 stay defined.
    const std::int32_t count = range.count < 2 ? 2 : range.count;
    frame->counts_less_one[slot] = count - 1;
    const long double step = (static_cast<long double>(working_high) - working_low) / (count - 1);
    // The clip box reaches one step past each working end: working 0 to 10 with count 11 gives
    // step 1, box -1 to 11 and double step 2.
    frame->clip_box[slot][0] = static_cast<double>(working_low - step);
    frame->clip_box[slot][1] = static_cast<double>(working_high + step);
    frame->double_step[slot] = static_cast<double>(
        2 * std::fabs(static_cast<long double>(frame->sweep_end[slot]) - frame->sweep_start[slot]) / (count - 1));
  }
  frame->parity = parity;
}

bool sweep_ranges_usable(const RenderFrame* frame) {
  for (int slot = 0; slot < 3; ++slot) {
    const double start = frame->sweep_start[slot], end = frame->sweep_end[slot];
    // A NaN start or end fails isfinite, and equal ends would leave the sweep's cells flat.
    if (!std::isfinite(start) || !std::isfinite(end) || start == end) return false;
  }
  return true;
}
