// The two face colours of the cell behind a sample, as palette indices.
#pragma once

#include "render/render_frame.h"

// Inequality faces: the region's pair of colours. Other cells: both colours
// from the frame's surface colour plan, at the cell centre (the mid-points of
// the column, row and slice). Writes frame->face_colours.
void choose_face_colours(RenderFrame* frame, int item, const ItemBlock* block);
