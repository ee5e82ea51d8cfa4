// The sample sweep of a plot: every sample of the grid, slice by slice and row
// by row from the far end to the near end, each evaluated once, with the
// polygoniser called only near sign changes.
#pragma once

#include "render/render_frame.h"

// Opens the plot's arenas, then takes and fills the sample buffer (one
// SampleRecord per column, one RowRecord per row with its flag bytes at
// their start marks). Reads the frame's counts, sweep ends, centres, scales
// and item count. False, with no buffer, when there is nothing to sweep: an
// axis with fewer than two samples, no item, or a grid too large to hold.
bool open_sample_sweep(RenderFrame* frame);

// Runs the sweep through frame->source and frame->sink; nothing without a
// sample buffer.
void run_sample_sweep(RenderFrame* frame);

// Gives back the sample buffer, every vertex and every carry node of the plot.
void close_sample_sweep(RenderFrame* frame);

// The coordinate of sample i of count_less_one + 1 samples from start to end:
// (1 - f) * start + f * end with f = i / count_less_one.
double sweep_coordinate(double start, double end, int i, int count_less_one);
