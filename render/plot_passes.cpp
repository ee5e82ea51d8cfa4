#include "render/plot_passes.h"

// Box and axes, the parametric mesher and display list, and the segment
// drawer are not part of the renderer yet.
const PlotPasses kPlotPasses = {nullptr, nullptr, nullptr, nullptr, nullptr};
