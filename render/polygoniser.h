// The implicit-surface polygoniser: turns the sign changes met by the sample
// sweep into projected cut vertices and fills the triangles of each grid cell
// at once, far to near.
//
// The sweep calls one of the two entries for a sample whose sign differs from
// a sign it remembers; the entry finds the cuts on the edges that end at the
// sample, moves the cuts of earlier samples along, and draws the cell that
// lies behind the sample (towards the previous column, row and slice).
#pragma once

#include <cstdint>

#include "render/render_frame.h"

// First entry: the sample's flag byte (row record) differs from its sign,
// either because the sign changed since the previous slice or because the
// byte still holds start marks.
void polygonise_cells(RenderFrame* frame, int item, ItemBlock* block, std::uint8_t* flag, std::uint8_t sign);

// Second entry: the flag byte equals the sign but the block's row byte does
// not (the sign changed since the previous row, or the visit was forced).
void polygonise_row_change(RenderFrame* frame, int item, ItemBlock* block, std::uint8_t sign);

// The cut on the edge that ends at the block's column, current row and slice,
// along slot 1 (x), slot 2 (y) or slot 3 (z), as a picture coordinate of that
// slot; false when the edge has no root.
bool find_edge_root_x(RenderFrame* frame, int item, ItemBlock* block, float* picture);
bool find_edge_root_y(RenderFrame* frame, int item, ItemBlock* block, float* picture);
bool find_edge_root_z(RenderFrame* frame, int item, ItemBlock* block, float* picture);

// Fills one triangle of the current cell in the frame's face colours; nothing
// when a vertex is missing.
void emit_cell_triangle(RenderFrame* frame, ScreenVertex* v0, ScreenVertex* v1, ScreenVertex* v2);

// The picture coordinate of a value on a slot: (value - centre) * scale.
float picture_coordinate(const RenderFrame* frame, int slot, long double value);
