/*
 * Projects linked lists of vertices to clamped screen positions with out-codes, then turns each
 * edge into a rasteriser record. An end behind the eye is replaced by the edge's cut with the
 * depth-0 plane. The two ends are ordered by y, and the x step per row is kept in 32.32 fixed
 * point. prepare_edge reads the depth, view, screen and out-code fields that the transforms write,
 * so the vertices must be projected first.
 */
#include "render/projection.h"

#include "render/float_to_int.h"
#include "shell/state_block.h"

namespace {

std::int32_t screen_coordinate(long double value) { return round_clamped(value, -kScreenLimit, kScreenLimit); }

// Behind the eye: the behind bit plus the side bits of the view position,
// rounded, against the drawing area relative to its centre (y upward).
std::uint8_t behind_bits(const StateBlock* state, float view_x, float view_y) {
  const auto& bounds = state->centred_bounds;
  const std::int32_t x = round_to_int32(view_x);
  const std::int32_t y = round_to_int32(view_y);
  // The behind bit is always set, so two points behind the eye share a bit and the line drawers
  // skip the edge between them.
  std::uint8_t code = kOutBehindEye;
  // With the centred bounds, a point is inside when view_x + cx lies from 0 to the area's right
  // column, and cy - view_y from 0 to its bottom row.
  if (x < bounds.left) {
    code |= kOutLeft;
  } else if (x >= bounds.right) {
    code |= kOutRight;
  }
  if (y <= bounds.bottom) {
    code |= kOutBelow;
  } else if (y > bounds.top) {
    code |= kOutAbove;
  }
  return code;
}

template <bool kPerspective>
void project_list(StateBlock* state, const float* m, ScreenVertex* vertex) {
  const long double cx = state->screen_centre.x;
  const long double cy = state->screen_centre.y;
  const long double eye = state->eye_distance;
  for (; vertex != nullptr; vertex = vertex->next) {
    const long double wx = vertex->world_x, wy = vertex->world_y, wz = vertex->world_z;
    // Matrix rows: m[0..2] give view x, m[3..5] depth, m[6..8] view y, and m[9..11] the
    // translation; the sums are formed in long double and stored as float.
    vertex->view_x = static_cast<float>(m[0] * wx + m[1] * wy + m[2] * wz + m[9]);
    vertex->depth = static_cast<float>(m[3] * wx + m[4] * wy + m[5] * wz + m[10]);
    vertex->view_y = static_cast<float>(m[6] * wx + m[7] * wy + m[8] * wz + m[11]);
    // Only negative depth is behind; depth 0 is projected with factor 1.
    if (vertex->depth < 0.0f) {
      vertex->out_code = behind_bits(state, vertex->view_x, vertex->view_y);
      continue;
    }
    // Example: eye 1000, depth 1000 gives f = 0.5, so view_x 200 lands 100 pixels right of the
    // centre.
    const long double f = kPerspective ? eye / (vertex->depth + eye) : 1.0L;
    vertex->screen_x = screen_coordinate(vertex->view_x * f + cx);
    // Screen y grows downward, so view y is subtracted from the centre.
    vertex->screen_y = screen_coordinate(cy - vertex->view_y * f);
    vertex->out_code = side_bits(state, vertex->screen_x, vertex->screen_y);
  }
}

bool is_behind(const ScreenVertex* vertex) { return (vertex->out_code & kOutBehindEye) != 0; }

EdgePoint front_point(const ScreenVertex* vertex) { return {vertex->screen_x, vertex->screen_y, vertex->out_code}; }

// Where the edge from `behind` to `front` meets the depth-0 plane, where the
// perspective factor is 1.
EdgePoint cut_point(const StateBlock* state, const ScreenVertex* behind, const ScreenVertex* front) {
  const long double behind_depth = behind->depth;
  // behind_depth is negative and front depth is not, so s lies in (-1, 0]. Example: depths -1 and
  // 3 give s = -0.25, the point a quarter of the way to the front end, where depth is 0.
  const long double s = behind_depth / (front->depth - behind_depth);
  const long double view_x = behind->view_x - s * (front->view_x - static_cast<long double>(behind->view_x));
  const long double view_y = behind->view_y - s * (front->view_y - static_cast<long double>(behind->view_y));
  const std::int32_t x = screen_coordinate(view_x + state->screen_centre.x);
  const std::int32_t y = screen_coordinate(state->screen_centre.y - view_y);
  return {x, y, static_cast<std::uint8_t>(kOutBehindEye | side_bits(state, x, y))};
}

}  // namespace

std::uint8_t side_bits(const StateBlock* state, std::int32_t x, std::int32_t y) {
  const ClipRect& clip = state->clip_rect;
  std::uint8_t code = 0;
  // Clip bounds are inclusive; screen y grows downward, so past bottom is below.
  if (x < clip.left) {
    code |= kOutLeft;
  } else if (x > clip.right) {
    code |= kOutRight;
  }
  if (y > clip.bottom) {
    code |= kOutBelow;
  } else if (y < clip.top) {
    code |= kOutAbove;
  }
  return code;
}

void transform_vertices(StateBlock* state, const float* matrix, ScreenVertex* first) {
  project_list<true>(state, matrix, first);
}

void transform_vertices_parallel(StateBlock* state, const float* matrix, ScreenVertex* first) {
  project_list<false>(state, matrix, first);
}

Fixed edge_step(std::int32_t dx, std::int32_t rows) {
  const std::uint64_t divisor = static_cast<std::uint32_t>(rows);
  // The magnitude is taken in unsigned 64-bit, so dx = INT32_MIN still works.
  const std::uint64_t distance = dx < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(std::int64_t{dx})
                                        : static_cast<std::uint64_t>(dx);
  const std::uint64_t whole = distance / divisor;
  // The remainder is below rows, which is under 2^31, so shifting it by 32 fits 64 bits.
  const std::uint64_t scaled_remainder = (distance % divisor) << 32;
  std::uint64_t value = (whole << 32) + scaled_remainder / divisor;
  const std::uint64_t last_remainder = scaled_remainder % divisor;
  // Example: dx 2, rows 3 leaves remainder 2 > 1, rounding the fraction up to 2863311531.
  if (last_remainder > divisor - last_remainder) ++value;
  return static_cast<Fixed>(dx < 0 ? std::uint64_t{0} - value : value);
}

void set_edge_points(EdgeRecord* edge, EdgePoint a, EdgePoint b) {
  // Horizontal edges skip the division: rows 0, step 0, ends ordered by x.
  if (a.y == b.y) {
    const EdgePoint& left = b.x >= a.x ? a : b;
    const EdgePoint& right = b.x >= a.x ? b : a;
    edge->first_x = left.x;
    edge->first_y = left.y;
    edge->rows = 0;
    edge->dx = right.x - left.x;
    edge->step = 0;
    edge->last_out_code = right.out_code;
    edge->first_out_code = left.out_code;
    return;
  }
  const EdgePoint& upper = a.y < b.y ? a : b;
  const EdgePoint& lower = a.y < b.y ? b : a;
  edge->first_x = upper.x;
  edge->first_y = upper.y;
  edge->rows = lower.y - upper.y;
  edge->dx = lower.x - upper.x;
  edge->step = edge_step(edge->dx, edge->rows);
  edge->last_out_code = lower.out_code;
  edge->first_out_code = upper.out_code;
}

void prepare_edge(StateBlock* state, EdgeRecord* edge) {
  const ScreenVertex* v1 = edge->first_vertex;
  const ScreenVertex* v2 = edge->second_vertex;
  if (is_behind(v1) && is_behind(v2)) {
    // Wholly behind the eye: the shared behind bit keeps it from being drawn.
    edge->last_out_code = v2->out_code;
    edge->first_out_code = v1->out_code;
    return;
  }
  const EdgePoint a = is_behind(v1) ? cut_point(state, v1, v2) : front_point(v1);
  // cut_point takes the behind end first, hence the swapped arguments.
  const EdgePoint b = is_behind(v2) ? cut_point(state, v2, v1) : front_point(v2);
  set_edge_points(edge, a, b);
}

void prepare_edges(StateBlock* state, EdgeRecord* first) {
  for (EdgeRecord* edge = first; edge != nullptr; edge = edge->next) prepare_edge(state, edge);
}
