// The mesher's points, lines and cells: classification against the box,
// mesh lines clipped to it, and the triangles of a grid cell.
#include <cmath>

#include "render/clip_stages.h"
#include "render/display_list.h"
#include "render/parametric_mesher.h"
#include "render/projection.h"
#include "render/render_frame.h"
#include "render/triangle_fill.h"
#include "shell/state_block.h"

namespace {

float ScreenVertex::* const kAxisFields[3] = {&ScreenVertex::world_x, &ScreenVertex::world_y, &ScreenVertex::world_z};

// Out-code bits of each axis: beyond its min plane, beyond its max plane.
constexpr std::uint8_t kBelowBits[3] = {kPointBelowX, kPointBelowY, kPointBelowZ};
constexpr std::uint8_t kAboveBits[3] = {kPointAboveX, kPointAboveY, kPointAboveZ};

// The bit of the plane a coordinate lies beyond, the min plane first; 0 inside.
std::uint8_t outside_bit(const StateBlock* state, int axis, float value) {
  if (!inside_min_plane(value, state->clip_planes[2 * axis])) return kBelowBits[axis];
  if (!inside_max_plane(value, state->clip_planes[2 * axis + 1])) return kAboveBits[axis];
  return 0;
}

void project(const MeshCall& mesh, ScreenVertex* vertex) {
  vertex->next = nullptr;
  mesh.frame->projector(mesh.state, mesh.frame->matrix, vertex);
}

void insert_line(const MeshCall& mesh, ScreenVertex* from, ScreenVertex* to) {
  EdgeRecord edge{};
  edge.first_vertex = from;
  edge.second_vertex = to;
  edge.colour = mesh.line_colour;
  prepare_edge(mesh.state, &edge);
  insert_segment_record(mesh.state, &edge);
}

// Moves the end `end` of a line onto the box, towards `other` (whose
// out-code is `other_code`), axis by axis in the order z, y, x. False when
// nothing of the line lies inside.
bool clip_line_end(const StateBlock* state, ScreenVertex* end, const ScreenVertex& other, std::uint8_t other_code) {
  for (int axis = 2; axis >= 0; --axis) {
    float ScreenVertex::* const field = kAxisFields[axis];
    const std::uint8_t bit = outside_bit(state, axis, end->*field);
    if (bit == 0) continue;
    if ((other_code & bit) != 0) return false;  // both ends beyond the same plane
    const double plane = state->clip_planes[2 * axis + (bit == kAboveBits[axis] ? 1 : 0)];
    const float p = static_cast<float>(plane);
    const long double t = (p - static_cast<long double>(end->*field)) / (other.*field - static_cast<long double>(end->*field));
    for (float ScreenVertex::* const coordinate : kAxisFields) {
      end->*coordinate =
          static_cast<float>(end->*coordinate + t * (other.*coordinate - static_cast<long double>(end->*coordinate)));
    }
    end->*field = p;
    // An axis already passed must stay inside; a later one is cut in its turn.
    for (int earlier = 2; earlier >= axis; --earlier) {
      if (outside_bit(state, earlier, end->*kAxisFields[earlier]) != 0) return false;
    }
    for (float ScreenVertex::* const coordinate : kAxisFields) {
      if (std::isnan(end->*coordinate)) return false;
    }
  }
  return true;
}

void insert_facet(const MeshCall& mesh, PointNode* a, PointNode* b, PointNode* c, const std::uint32_t colours[2]) {
  ScreenVertex* const corners[3] = {&a->vertex, &b->vertex, &c->vertex};
  EdgeRecord edges[3];
  TriangleRecord triangle;
  make_corner_triangle(mesh.state, corners, colours, edges, &triangle);
  insert_triangle_record(mesh.state, &triangle);
}

void clip_corners(const MeshCall& mesh, PointNode* a, PointNode* b, PointNode* c, const std::uint32_t colours[2]) {
  const ScreenVertex* const corners[3] = {&a->vertex, &b->vertex, &c->vertex};
  clip_facet(mesh.state, corners, colours);
}

}  // namespace

void classify_point(const MeshCall& mesh, const long double coordinates[3], PointNode* point) {
  std::uint8_t out_code = 0;
  for (int axis = 2; axis >= 0; --axis) {
    const float value = static_cast<float>((coordinates[axis] - mesh.centre[axis]) * mesh.scale[axis]);
    point->vertex.*kAxisFields[axis] = value;
    const std::uint8_t bit = outside_bit(mesh.state, axis, value);
    if (bit != 0 && !std::isfinite(value)) {
      out_code = kPointUndefined;
      break;
    }
    out_code |= bit;
  }
  point->out_code = out_code;
  if (out_code == 0) project(mesh, &point->vertex);
}

void draw_mesh_line(const MeshCall& mesh, PointNode* q, PointNode* r) {
  const std::uint8_t q_code = q->out_code, r_code = r->out_code;
  if ((q_code | r_code) == 0) {
    insert_line(mesh, &q->vertex, &r->vertex);
    return;
  }
  if ((q_code & r_code) != 0 || ((q_code | r_code) & kPointUndefined) != 0) return;
  ScreenVertex q_end = q->vertex;
  ScreenVertex r_end = r->vertex;
  if (q_code != 0) {
    if (!clip_line_end(mesh.state, &q_end, r->vertex, r_code)) return;
    project(mesh, &q_end);
  }
  if (r_code != 0) {
    if (!clip_line_end(mesh.state, &r_end, q_end, 0)) return;
    project(mesh, &r_end);
  }
  insert_line(mesh, &q_end, &r_end);
}

void quad_to_triangles(const MeshCall& mesh, PointNode* const corners[4]) {
  std::uint8_t shared = 0xFF, any = 0;
  int undefined = 0, undefined_corner = 0;
  for (int i = 0; i < 4; ++i) {
    shared &= corners[i]->out_code;
    any |= corners[i]->out_code;
    if (corners[i]->out_code == kPointUndefined) {
      ++undefined;
      undefined_corner = i;
    }
  }
  if (shared != 0) return;  // wholly beyond one plane
  if (undefined > 1) return;
  const std::uint32_t colour = colour_facet(mesh, corners);
  const std::uint32_t colours[2] = {colour, colour};
  if (undefined == 0) {
    const auto emit = any == 0 ? insert_facet : clip_corners;
    emit(mesh, corners[0], corners[1], corners[2], colours);
    emit(mesh, corners[2], corners[3], corners[0], colours);
    return;
  }
  // The three defined corners, in corner order.
  PointNode* defined[3];
  for (int i = 0, k = 0; i < 4; ++i) {
    if (i != undefined_corner) defined[k++] = corners[i];
  }
  PointNode *a = defined[0], *b = defined[1], *d = defined[2];
  const std::uint8_t codes = a->out_code | b->out_code | d->out_code;
  if (codes == 0) {
    insert_facet(mesh, a, b, d, colours);
  } else if ((a->out_code & b->out_code & d->out_code) == 0) {
    clip_corners(mesh, a, b, d, colours);
  }
}
