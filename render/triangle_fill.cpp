#include "render/triangle_fill.h"

#include "render/face_lighting.h"
#include "render/projection.h"
#include "shell/state_block.h"

namespace {

constexpr std::uint32_t kAllFraction = 0xFFFFFFFF;

std::uint8_t all_codes(const EdgeRecord* edge) {
  return static_cast<std::uint8_t>(edge->first_out_code | edge->last_out_code);
}

int behind_ends(const EdgeRecord* edge) {
  return (edge->first_out_code & kOutBehindEye) + (edge->last_out_code & kOutBehindEye);
}

// The two ends of a prepared edge: upper (or left) and lower (or right).
EdgePoint upper_end(const EdgeRecord* edge) { return {edge->first_x, edge->first_y, edge->first_out_code}; }
EdgePoint lower_end(const EdgeRecord* edge) {
  return {edge->first_x + edge->dx, edge->first_y + edge->rows, edge->last_out_code};
}

// Of an edge with one end behind the eye: the cut point, and the visible end.
EdgePoint cut_end(const EdgeRecord* edge) {
  return (edge->first_out_code & kOutBehindEye) != 0 ? upper_end(edge) : lower_end(edge);
}
EdgePoint visible_end(const EdgeRecord* edge) {
  return (edge->first_out_code & kOutBehindEye) != 0 ? lower_end(edge) : upper_end(edge);
}

// Boundaries start at their edge's first point, biased so that the left one
// falls on ceiling(exact x) and the right one on floor(exact x) in every row.
Fixed left_start(const EdgeRecord* edge) {
  return fixed_add(fixed_from_int(edge->first_x), kAllFraction - static_cast<std::uint32_t>(edge->rows) / 2);
}
Fixed right_start(const EdgeRecord* edge) {
  return fixed_add(fixed_from_int(edge->first_x), static_cast<std::uint32_t>(edge->rows) / 2);
}

// Scan conversion of three prepared edges in cyclic order. The face seen is
// counter-clockwise (colour 1) when, at the top corner, the edge that arrives
// there in the cyclic order is the right boundary.
void scan_triangle(StateBlock* state, const EdgeRecord* const edges[3]) {
  if (state->fill_trapezoid_hook == nullptr) return;
  std::int32_t top = edges[0]->first_y;
  for (int i = 1; i < 3; ++i) top = edges[i]->first_y < top ? edges[i]->first_y : top;

  int horizontal = -1;
  int horizontals = 0;
  int at_top = 0;
  int below_top = -1;
  for (int i = 0; i < 3; ++i) {
    if (edges[i]->rows == 0) {
      ++horizontals;
      if (edges[i]->first_y == top) horizontal = i;
    }
    if (edges[i]->first_y == top) {
      ++at_top;
    } else {
      below_top = i;
    }
  }
  if (horizontals >= 2) return;

  const EdgeRecord* arriving;  // precedes the top corner (or the top edge) in the cycle
  const EdgeRecord* leaving;
  const EdgeRecord* third;     // the edge that does not start on the top row
  bool arriving_is_right;
  if (horizontal >= 0) {
    // Flat top: the sloping edges are told apart by their first x.
    arriving = edges[(horizontal + 2) % 3];
    leaving = edges[(horizontal + 1) % 3];
    third = edges[horizontal];
    if (arriving->first_x == leaving->first_x) return;
    arriving_is_right = arriving->first_x > leaving->first_x;
  } else {
    if (at_top != 2 || below_top < 0) return;
    arriving = edges[(below_top + 1) % 3];
    leaving = edges[(below_top + 2) % 3];
    third = edges[below_top];
    if (arriving->step == leaving->step) return;  // collinear
    arriving_is_right = arriving->step > leaving->step;
  }

  TrapezoidFillParams& t = state->trapezoid_params;
  if (!arriving_is_right) t.colour = t.other_colour;
  const EdgeRecord* right = arriving_is_right ? arriving : leaving;
  const EdgeRecord* left = arriving_is_right ? leaving : arriving;

  t.y = top;
  t.rows = static_cast<std::uint32_t>((left->rows < right->rows ? left->rows : right->rows) + 1);
  t.right_x = right_start(right);
  t.right_step = right->step;
  t.left_x = left_start(left);
  t.left_step = left->step;
  state->fill_trapezoid_hook(state);
  if (left->rows == right->rows || horizontal >= 0) return;

  // The third edge takes over from the one that ended at the middle corner,
  // one row below its first point.
  t.rows = static_cast<std::uint32_t>(third->rows);
  if (left->rows < right->rows) {
    t.left_x = fixed_add(left_start(third), third->step);
    t.left_step = third->step;
  } else {
    t.right_x = fixed_add(right_start(third), third->step);
    t.right_step = third->step;
  }
  state->fill_trapezoid_next_hook(state);
}

// The fill stage: out-codes, corners behind the eye, then scan conversion.
void fill_edges(StateBlock* state, EdgeRecord* const edges[3]) {
  const std::uint8_t codes_23 = all_codes(edges[1]) | all_codes(edges[2]);
  if (codes_23 != 0) {
    std::uint8_t shared = 0xFF;
    std::uint8_t any = 0;
    for (int i = 0; i < 3; ++i) {
      shared &= edges[i]->first_out_code & edges[i]->last_out_code;
      any |= all_codes(edges[i]);
    }
    if (shared != 0) return;  // wholly on one outer side, or wholly behind
    if ((any & kOutBehindEye) != 0) {
      int behind[3];
      for (int i = 0; i < 3; ++i) behind[i] = behind_ends(edges[i]);
      for (int i = 0; i < 3; ++i) {
        const int next = (i + 1) % 3;
        const int previous = (i + 2) % 3;
        if (behind[i] == 0 && behind[next] == 1 && behind[previous] == 1) {
          // One corner behind: the front edge i runs from F2 (shared with the
          // previous edge) to F1 (shared with the next); the cut points P1
          // and P2 lie on the next and the previous edge. The visible
          // quadrilateral F2 F1 P1 P2 is painted as (F2, P1, P2) and
          // (F2, F1, P1), both in the triangle's own winding.
          const EdgePoint p1 = cut_end(edges[next]);
          const EdgePoint p2 = cut_end(edges[previous]);
          const EdgePoint f2 = visible_end(edges[previous]);
          EdgeRecord p1_f2{};
          EdgeRecord p1_p2{};
          set_edge_points(&p1_f2, p1, f2);
          set_edge_points(&p1_p2, p1, p2);
          const EdgeRecord* first_half[3] = {&p1_f2, &p1_p2, edges[previous]};
          const EdgeRecord* second_half[3] = {edges[i], edges[next], &p1_f2};
          const std::uint32_t colour = state->trapezoid_params.colour;
          scan_triangle(state, first_half);
          state->trapezoid_params.colour = colour;
          scan_triangle(state, second_half);
          return;
        }
        if (behind[i] == 2 && behind[next] == 1 && behind[previous] == 1) {
          // Two corners behind: edge i, between them, becomes the segment
          // between the cut points of its neighbours, marked wholly behind.
          EdgeRecord rebuilt{};
          set_edge_points(&rebuilt, cut_end(edges[previous]), cut_end(edges[next]));
          rebuilt.first_out_code |= kOutBehindEye;
          rebuilt.last_out_code |= kOutBehindEye;
          const EdgeRecord* remaining[3] = {edges[0], edges[1], edges[2]};
          remaining[i] = &rebuilt;
          scan_triangle(state, remaining);
          return;
        }
      }
      return;  // no consistent set of cut edges
    }
  }
  const EdgeRecord* const scanned[3] = {edges[0], edges[1], edges[2]};
  scan_triangle(state, scanned);
}

ScreenVertex* shared_vertex(const EdgeRecord* a, const EdgeRecord* b) {
  if (a->first_vertex == b->first_vertex || a->first_vertex == b->second_vertex) return a->first_vertex;
  return a->second_vertex;
}

ScreenVertex* other_vertex(const EdgeRecord* edge, const ScreenVertex* end) {
  return edge->first_vertex == end ? edge->second_vertex : edge->first_vertex;
}

}  // namespace

void make_corner_triangle(StateBlock* state, ScreenVertex* const corners[3], const std::uint32_t colours[2],
                          EdgeRecord edges[3], TriangleRecord* triangle) {
  for (int i = 0; i < 3; ++i) {
    edges[i] = EdgeRecord{};
    edges[i].first_vertex = corners[i];
    edges[i].second_vertex = corners[(i + 1) % 3];
    edges[i].next = i < 2 ? &edges[i + 1] : nullptr;
  }
  prepare_edges(state, &edges[0]);
  *triangle = TriangleRecord{nullptr, {&edges[0], &edges[1], &edges[2]}, {colours[0], colours[1]}};
}

void fill_triangle(StateBlock* state, TriangleRecord* triangle) {
  const ScreenVertex* d = shared_vertex(triangle->edges[0], triangle->edges[1]);
  const FaceCorners corners{d, other_vertex(triangle->edges[0], d), other_vertex(triangle->edges[1], d)};
  light_face(state, corners, triangle->colours);

  state->trapezoid_params.colour = triangle->colours[0];
  state->trapezoid_params.other_colour = triangle->colours[1];
  fill_edges(state, triangle->edges);
}

void fill_quad(StateBlock* state, QuadRecord* quad) {
  EdgeRecord diagonal{};
  diagonal.first_vertex = shared_vertex(quad->edges[0], quad->edges[3]);
  diagonal.second_vertex = shared_vertex(quad->edges[1], quad->edges[2]);
  prepare_edge(state, &diagonal);
  TriangleRecord first{nullptr, {quad->edges[0], quad->edges[1], &diagonal}, {quad->colour, quad->colour}};
  TriangleRecord second{nullptr, {quad->edges[3], &diagonal, quad->edges[2]}, {quad->colour, quad->colour}};
  fill_triangle(state, &first);
  fill_triangle(state, &second);
}
