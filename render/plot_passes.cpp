/*
 * Builds the default drawer table; the display-list slot goes through a wrapper that calls
 * flush_display_list with the frame's state.
 */
#include "render/plot_passes.h"

#include "render/box_axes.h"
#include "render/display_list.h"
#include "render/parametric_mesher.h"
#include "render/render_frame.h"
#include "render/segment_draw.h"

namespace {

void flush_plot_display_list(RenderFrame* frame) { flush_display_list(frame->state); }

}  // namespace

const PlotPasses kPlotPasses = {draw_box_edge, draw_axes, mesh_parametric_surface, flush_plot_display_list, draw_segment};
