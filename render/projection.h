// Projection of vertices and set-up of edges for the rasteriser.
//
// A projected screen position is limited to +-kScreenLimit pixels, far
// beyond any drawing area, so that every difference of two positions and
// every 32.32 step fits its field; an undefined (NaN) position lands on the
// lower limit. Either way the out-code says the point lies outside.
#pragma once

#include <cstdint>

#include "render/raster.h"

struct StateBlock;

inline constexpr std::int32_t kScreenLimit = 1 << 29;

// Project every vertex of a list linked through `next` (an empty list is
// allowed) with the view matrix `matrix` (render/camera.h). In front of the
// eye (depth >= 0) a vertex gets its screen position and the side bits of
// that position against the drawing area; behind it, only the behind bit
// plus the side bits of its unprojected view position against the centred
// bounds.
void transform_vertices(StateBlock* state, const float* matrix, ScreenVertex* first);
// The same in parallel projection (no perspective division).
void transform_vertices_parallel(StateBlock* state, const float* matrix, ScreenVertex* first);

// Sets up one edge from its two vertices: an end behind the eye is replaced
// by the point where the edge meets the depth-0 plane (its out-code there is
// the behind bit plus the cut point's side bits); an edge wholly behind the
// eye gets only its two out-codes. Then the ends are ordered by y and the x
// step per row is computed as 32.32 fixed point, rounded to nearest.
void prepare_edge(StateBlock* state, EdgeRecord* edge);
// prepare_edge on every edge of a list linked through `next`.
void prepare_edges(StateBlock* state, EdgeRecord* first);

// One end of an edge in screen space.
struct EdgePoint {
  std::int32_t x, y;
  std::uint8_t out_code;
};

// Steps 3 on of prepare_edge: orders two screen points and sets the edge's
// position, rows, dx, step and out-codes. Also used for the temporary edges
// of the triangle fill.
void set_edge_points(EdgeRecord* edge, EdgePoint a, EdgePoint b);

// dx / rows as 32.32 fixed point (rows > 0): |dx| div rows, then the
// fraction rounded to nearest (a remainder of exactly half rounds down),
// negated for a negative dx.
Fixed edge_step(std::int32_t dx, std::int32_t rows);

// Side bits of a screen position against the drawing area.
std::uint8_t side_bits(const StateBlock* state, std::int32_t x, std::int32_t y);
