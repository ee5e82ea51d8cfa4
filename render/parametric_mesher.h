// The parametric mesher: draws one coordinate-form item (rectangular,
// cylindrical, spherical) of a plot by sampling it on a u-v grid row by row.
// Every sample point is classified against the plot's box; mesh lines are
// clipped to the box and facets that cross it go through the clip stages
// (render/clip_stages.h); both end in the display list (render/display_list.h),
// which the plot driver flushes after the last item. Nothing is drawn while
// the mesher runs, and it keeps nothing between calls but the clip planes in
// the StateBlock and the binding flags of u and v.
//
// Geometry is in the plot's normalised coordinates: per axis,
// (w - centre) * scale with the centre and scale of the plot's saved range
// (the picture coordinates of the plot driver).
#pragma once

#include <cstdint>

#include "render/colour_codes.h"
#include "render/screen_vertex.h"

struct GraphItem;
struct RenderFrame;
struct StateBlock;

// Out-code bits of a sample point against the box.
inline constexpr std::uint8_t kPointBelowX = 0x01;
inline constexpr std::uint8_t kPointAboveX = 0x02;
inline constexpr std::uint8_t kPointBelowY = 0x04;
inline constexpr std::uint8_t kPointAboveY = 0x08;
inline constexpr std::uint8_t kPointBelowZ = 0x10;
inline constexpr std::uint8_t kPointAboveZ = 0x20;
inline constexpr std::uint8_t kPointUndefined = 0x40;  // a coordinate is NaN or infinite; alone in the byte

// One sample point of a row; a row is a doubly linked list of them.
struct PointNode {
  PointNode* next;
  PointNode* prev;
  double u;  // the sample record the compiled expression reads u from
  std::uint8_t out_code;
  ScreenVertex vertex;  // world x, y, z: normalised; projected when the out-code is 0
};

// What one call works with.
struct MeshCall {
  RenderFrame* frame;
  StateBlock* state;
  long double centre[3];   // per axis x, y, z
  long double scale[3];
  ColourCode facet_code;   // the surface colour code, a colour constant's code resolved
  std::uint32_t line_colour;
  double v;                // this row's v
  double previous_v;       // the previous row's
};

// Draws one parametric item of the frame's plot into the display list. An
// axis whose saved range is empty or not finite has no picture scale: the
// item then draws nothing.
void mesh_parametric_surface(RenderFrame* frame, GraphItem* item);

// Sets up a call for the frame's plot: centres, scales, the clip planes in
// StateBlock.clip_planes, the facet colour code and the mesh-line colour.
// False when an axis has no picture scale.
bool begin_mesh_call(MeshCall* mesh, RenderFrame* frame);

// Normalises a point's coordinates (x, y, z) into its vertex, sets its
// out-code (a coordinate on a plane is inside) and projects the vertex when
// the out-code is 0.
void classify_point(const MeshCall& mesh, const long double coordinates[3], PointNode* point);

// The mesh line from Q (the point just computed) to R, clipped to the box,
// into the display list.
void draw_mesh_line(const MeshCall& mesh, PointNode* q, PointNode* r);

// The grid cell P0 P1 P2 P3 (in order round the cell) as the triangles
// (P0, P1, P2) and (P2, P3, P0), into the display list directly when every
// corner is inside the box, through the clip stages when the cell crosses
// it. With one undefined corner the other three form one triangle; with
// more, or when all corners lie beyond one plane, nothing is drawn.
void quad_to_triangles(const MeshCall& mesh, PointNode* const corners[4]);

// The pixel value of a cell's facets for the call's colour code: by height
// from the mean height of its defined corners, by steepness the placeholder
// that the triangle fill replaces, by expression from the colour expression
// at the cell's mean point and mean u and v, or a fixed colour.
std::uint32_t colour_facet(const MeshCall& mesh, const PointNode* const corners[4]);
