// Triangle and quad fill: the face colour the viewer sees, the steepness
// colour, shading and highlight in true colour, corners behind the eye, and
// scan conversion into trapezoids for the rasteriser (render/raster.h).
//
// Painted pixels: for each row from the top corner's to the bottom corner's,
// the columns from ceiling(left boundary) to floor(right boundary), the
// boundaries being the straight lines between the integer corner positions;
// limited to the drawing area. A pixel exactly on an edge shared by two
// triangles is painted by both.
#pragma once

#include <cstdint>

#include "render/raster.h"

struct StateBlock;

// Edges in cyclic order: edge 1 and edge 2 share a corner, edge 2 and edge 3
// the next, edge 3 and edge 1 the third. Colour 1 is used when the corners
// (edge 3 with edge 1, edge 1 with edge 2, edge 2 with edge 3) run
// counter-clockwise on the screen, colour 2 when they run clockwise. Colours
// are palette indices in 8-bit mode and 0x00RRGGBB in 32-bit mode.
struct TriangleRecord {
  void* link;
  EdgeRecord* edges[3];
  std::uint32_t colours[2];
};

struct QuadRecord {
  void* link;
  EdgeRecord* edges[4];  // cyclic order
  std::uint32_t colour;
};

// A triangle over three projected corners in winding order: its edges run
// from corner 0 to 1, 1 to 2 and 2 to 0 (so corner i is the one the
// triangle fill sees as corner i), are kept in `edges` and prepared.
void make_corner_triangle(StateBlock* state, ScreenVertex* const corners[3], const std::uint32_t colours[2],
                          EdgeRecord edges[3], TriangleRecord* triangle);

// Paints one triangle whose edges are prepared (prepare_edges). Writes the
// final colours (steepness, shading, highlight) back into the record and
// leaves the face colour used in trapezoid_params.colour and colour 2 in
// trapezoid_params.other_colour. Collinear or coinciding corners paint nothing.
void fill_triangle(StateBlock* state, TriangleRecord* triangle);

// Paints a quad whose edges are prepared, as two triangles split along the
// diagonal from the corner of edges 1 and 4 to the corner of edges 2 and 3.
void fill_quad(StateBlock* state, QuadRecord* quad);

// The steepness colour of a face with normal n: palette index
// 74 + round(114 * |1 - nx^2 - ny^2|) of the normalised normal (74 for a
// vertical face, 188 for a horizontal one).
std::uint32_t steepness_index(long double nx, long double ny, long double nz);
