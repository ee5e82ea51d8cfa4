// The depth order of the three axes and the picture geometry of a plot:
// which axis each sweep slot runs along, from which end, and how a value on
// it becomes a picture coordinate.
#pragma once

#include <cstdint>

#include "render/render_frame.h"

// One axis as a graph record holds it.
struct PlotAxisRange {
  double working_minimum, working_maximum;  // the range swept
  double saved_minimum, saved_maximum;      // the range as built: box and picture scale
  double axis_scale;                        // half range over the largest half range
  std::int32_t count;                       // samples along the axis
};

inline constexpr long double kPictureHalfSize = 0.09L;  // half the picture of the longest axis
inline constexpr long double kParallelFactor = 1.0L / 11;

// Orders the axes so that every sweep runs from far to near, given the view
// matrix's depth row (x, y, z components), and fills the frame's parity,
// slot axes, sweep and box ends, centres, scales, double steps, clip box and
// counts. An axis swap toggles the parity, and so does every slot swept
// towards larger values. The far end is chosen by value, so a minimum above
// its maximum still sweeps far to near. An empty or infinite saved range gets
// scale 0 and centre 0: it draws nothing along that axis instead of turning
// NaN into coordinates.
void order_plot_axes(RenderFrame* frame, const float depth_row[3], const PlotAxisRange axes[3], long double zoom,
                     bool perspective);

// Whether every slot's working range is finite and not empty, so that the
// sweep's cells have volume.
bool sweep_ranges_usable(const RenderFrame* frame);
