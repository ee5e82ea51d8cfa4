#include "render/clip_stages.h"

#include "render/display_list.h"
#include "render/render_frame.h"
#include "render/triangle_fill.h"
#include "shell/state_block.h"

namespace {

// A triangle on its way through the stages: three corners in winding order.
struct ClipTriangle {
  const ScreenVertex* corners[3];
  std::uint32_t colours[2];
};

constexpr int kStageCount = 6;

float ScreenVertex::* const kAxisFields[3] = {&ScreenVertex::world_x, &ScreenVertex::world_y, &ScreenVertex::world_z};

void run_stage(StateBlock* state, int stage, const ClipTriangle& triangle);

// Past the last stage: the corners are copied, projected as the plot
// projects, and the triangle goes into the display list.
void insert_clipped(StateBlock* state, const ClipTriangle& triangle) {
  ScreenVertex vertices[3];
  ScreenVertex* corners[3];
  for (int i = 0; i < 3; ++i) {
    vertices[i] = *triangle.corners[i];
    vertices[i].next = i < 2 ? &vertices[i + 1] : nullptr;
    corners[i] = &vertices[i];
  }
  const RenderFrame* frame = state->plot_frame;
  frame->projector(state, frame->matrix, &vertices[0]);
  EdgeRecord edges[3];
  TriangleRecord record;
  make_corner_triangle(state, corners, triangle.colours, edges, &record);
  insert_triangle_record(state, &record);
}

void pass_on(StateBlock* state, int stage, const ClipTriangle& triangle) {
  if (stage + 1 < kStageCount) {
    run_stage(state, stage + 1, triangle);
  } else {
    insert_clipped(state, triangle);
  }
}

// The point of the edge from `from` to `to` where the stage's axis reaches
// the plane: exactly the plane's value on the axis.
ScreenVertex cut(const ScreenVertex& from, const ScreenVertex& to, int axis, float plane) {
  float ScreenVertex::* const field = kAxisFields[axis];
  const long double t = (plane - static_cast<long double>(from.*field)) / (to.*field - static_cast<long double>(from.*field));
  ScreenVertex point{};
  for (float ScreenVertex::* const other : kAxisFields) {
    point.*other = static_cast<float>(from.*other + t * (to.*other - static_cast<long double>(from.*other)));
  }
  point.*field = plane;
  return point;
}

void run_stage(StateBlock* state, int stage, const ClipTriangle& triangle) {
  const int axis = stage / 2;
  const bool max_plane = (stage & 1) != 0;
  const double plane = state->clip_planes[stage];
  bool inside[3];
  int inside_count = 0;
  for (int i = 0; i < 3; ++i) {
    const float value = triangle.corners[i]->*kAxisFields[axis];
    inside[i] = max_plane ? inside_max_plane(value, plane) : inside_min_plane(value, plane);
    inside_count += inside[i];
  }
  if (inside_count == 0) return;
  if (inside_count == 3) {
    pass_on(state, stage, triangle);
    return;
  }
  const float p = static_cast<float>(plane);
  // The corner on its own (inside when one is, outside when two are), then
  // the two that follow it in the winding.
  int alone = 0;
  while (inside[alone] != (inside_count == 1)) ++alone;
  const ScreenVertex& a = *triangle.corners[alone];
  const ScreenVertex& b = *triangle.corners[(alone + 1) % 3];
  const ScreenVertex& d = *triangle.corners[(alone + 2) % 3];
  if (inside_count == 1) {
    const ScreenVertex b_cut = cut(a, b, axis, p);
    const ScreenVertex d_cut = cut(a, d, axis, p);
    pass_on(state, stage, {{&a, &b_cut, &d_cut}, {triangle.colours[0], triangle.colours[1]}});
    return;
  }
  // Two inside: the outside corner O = a becomes O' on its edge to b, and a
  // new corner N lies on its edge from d. The quadrilateral O' b d N is
  // passed on as (O', b, N) and (b, d, N).
  const ScreenVertex o_moved = cut(a, b, axis, p);
  const ScreenVertex n = cut(a, d, axis, p);
  pass_on(state, stage, {{&o_moved, &b, &n}, {triangle.colours[0], triangle.colours[1]}});
  pass_on(state, stage, {{&b, &d, &n}, {triangle.colours[0], triangle.colours[1]}});
}

const ScreenVertex* shared_end(const EdgeRecord* a, const EdgeRecord* b) {
  return a->first_vertex == b->first_vertex || a->first_vertex == b->second_vertex ? a->first_vertex : a->second_vertex;
}

void start_at(StateBlock* state, int stage, const TriangleRecord* record) {
  const EdgeRecord* const* edges = record->edges;
  ClipTriangle triangle{{shared_end(edges[2], edges[0]), shared_end(edges[0], edges[1]), shared_end(edges[1], edges[2])},
                        {record->colours[0], record->colours[1]}};
  run_stage(state, stage, triangle);
}

}  // namespace

void clip_triangle_xmin(StateBlock* state, const TriangleRecord* triangle) { start_at(state, 0, triangle); }
void clip_triangle_xmax(StateBlock* state, const TriangleRecord* triangle) { start_at(state, 1, triangle); }
void clip_triangle_ymin(StateBlock* state, const TriangleRecord* triangle) { start_at(state, 2, triangle); }
void clip_triangle_ymax(StateBlock* state, const TriangleRecord* triangle) { start_at(state, 3, triangle); }
void clip_triangle_zmin(StateBlock* state, const TriangleRecord* triangle) { start_at(state, 4, triangle); }
void clip_triangle_zmax(StateBlock* state, const TriangleRecord* triangle) { start_at(state, 5, triangle); }

void clip_facet(StateBlock* state, const ScreenVertex* const corners[3], const std::uint32_t colours[2]) {
  run_stage(state, 0, {{corners[0], corners[1], corners[2]}, {colours[0], colours[1]}});
}
