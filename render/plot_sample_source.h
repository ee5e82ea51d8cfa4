// The sample source of a real plot: each item's folded trees compiled to x87
// code at three levels (plot, slice, row), each with one more axis folded to
// its value, so that the code run per sample reads only the innermost
// coordinate from the SampleRecord.
#pragma once

#include "render/render_frame.h"

// Reads the items' GraphItem code fields: number_code (plot level), the
// slice trees and code it makes per slice, and the row trees and code it
// makes per row.
extern const SampleSource kCompiledSampleSource;
