// The six clip stages of parametric facets, one per face of the plot's box:
// x min, x max, y min, y max, z min, z max, in that order. Each keeps the
// part of a triangle that lies inside its plane and passes it to the next
// stage; what leaves the last one is projected, its edges prepared, and
// inserted into the display list. A triangle that crosses several faces
// leaves as at most 64 triangles.
//
// The planes are StateBlock.clip_planes 0 to 5 (written by the mesher). The
// stages compare the vertices' world x, y, z, which hold normalised
// coordinates, at float precision, the precision in which the vertices hold
// them, as the mesher does: a value on its plane is inside, NaN outside. A
// vertex moved onto a plane gets exactly the plane's value. The vertex
// projector and matrix are those of the running plot (StateBlock.plot_frame).
// Nothing is allocated before a triangle reaches the display list, and the
// input triangle and its vertices are never changed.
#pragma once

#include <cstdint>

struct ScreenVertex;
struct StateBlock;
struct TriangleRecord;

// Each takes a triangle's edge pointers and two face colours (its edges
// need not be prepared) and starts the chain at its own stage. The corners
// keep the triangle's winding: V0 (edges 3 and 1), V1 (1 and 2), V2 (2 and 3).
void clip_triangle_xmin(StateBlock* state, const TriangleRecord* triangle);
void clip_triangle_xmax(StateBlock* state, const TriangleRecord* triangle);
void clip_triangle_ymin(StateBlock* state, const TriangleRecord* triangle);
void clip_triangle_ymax(StateBlock* state, const TriangleRecord* triangle);
void clip_triangle_zmin(StateBlock* state, const TriangleRecord* triangle);
void clip_triangle_zmax(StateBlock* state, const TriangleRecord* triangle);

// The whole chain for a triangle given by its three corners in winding
// order (only their world coordinates are read).
void clip_facet(StateBlock* state, const ScreenVertex* const corners[3], const std::uint32_t colours[2]);

// Whether a normalised coordinate lies inside a min plane or a max plane,
// compared as the vertices hold it: on the plane is inside, NaN outside.
inline bool inside_min_plane(float value, double plane) { return value >= static_cast<float>(plane); }
inline bool inside_max_plane(float value, double plane) { return value <= static_cast<float>(plane); }
