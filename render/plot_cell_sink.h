// Where a real plot's cell triangles go: straight into the back buffer
// through the triangle fill, with mesh outlines through the line slot.
#pragma once

#include "render/render_frame.h"

extern const CellSink kBackBufferCellSink;
