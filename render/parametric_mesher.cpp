#include "render/parametric_mesher.h"

#include <cmath>

#include "formula/code_entry.h"
#include "formula/compile_node.h"
#include "formula/variable_cell.h"
#include "render/graph_record.h"
#include "render/palette_table.h"
#include "render/pixel_format.h"
#include "render/render_frame.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

namespace {

// Binding flags: u is read from the point's sample record, v folded to the
// row's value.
constexpr std::uint8_t kFromSample = 3;
constexpr std::uint8_t kFolded = 0;

struct RowList {
  PointNode* head;  // u minimum
  PointNode* tail;  // u maximum
};

// n + 1 points, each put at the head, so that the head has u = u minimum.
// With n = 0 the one column stands at u minimum.
RowList make_row(StateBlock* state, const GraphRecord* record) {
  const std::int32_t n = record->u_steps;
  RowList row{nullptr, nullptr};
  for (std::int32_t i = 0; i <= n; ++i) {
    auto* point = alloc_record<PointNode>(state);
    if (n == 0) {
      point->u = record->u_minimum;
    } else {
      const long double f = static_cast<long double>(i) / n;
      point->u = static_cast<double>(record->u_maximum * (1 - f) + record->u_minimum * f);
    }
    point->next = row.head;
    if (row.head != nullptr) row.head->prev = point;
    row.head = point;
    if (row.tail == nullptr) row.tail = point;
  }
  return row;
}

void free_row(StateBlock* state, RowList row) {
  for (PointNode* point = row.head; point != nullptr;) {
    PointNode* next = point->next;
    free_record(state, point);
    point = next;
  }
}

double row_v(const GraphRecord* record, std::int32_t j) {
  const std::int32_t m = record->v_steps;
  if (j == 0) return record->v_minimum;
  const long double f = static_cast<long double>(j) / m;
  return static_cast<double>(record->v_maximum * f + record->v_minimum * (1 - f));
}

// One row: even rows walk their list from u minimum, odd rows from u
// maximum, so that the cell diagonals alternate from row to row. `previous`
// is the other list, holding the row before.
void mesh_row(MeshCall& mesh, const CodeBuffer* code, std::int32_t j, RowList current, RowList previous) {
  const bool forward = (j & 1) == 0;
  const bool mesh_lines = (mesh.frame->flags & kGraphMesh) != 0;
  PointNode* point = forward ? current.head : current.tail;
  PointNode* above = forward ? previous.head : previous.tail;  // same column, previous row
  PointNode* before = nullptr;                                   // computed just before, this row
  PointNode* above_before = nullptr;
  for (; point != nullptr; point = forward ? point->next : point->prev) {
    long double coordinates[3];
    run_compiled_triple(code, &point->u, mesh.frame, coordinates);
    classify_point(mesh, coordinates, point);
    if (mesh_lines) {
      if (j >= 1) draw_mesh_line(mesh, point, above);
      if (before != nullptr) draw_mesh_line(mesh, point, before);
    }
    if (j >= 1 && before != nullptr) {
      PointNode* const even_corners[4] = {point, above, above_before, before};
      PointNode* const odd_corners[4] = {point, before, above_before, above};
      quad_to_triangles(mesh, forward ? even_corners : odd_corners);
    }
    before = point;
    above_before = above;
    above = forward ? above->next : above->prev;
  }
}

}  // namespace

bool begin_mesh_call(MeshCall* mesh, RenderFrame* frame) {
  StateBlock* state = frame->state;
  mesh->frame = frame;
  mesh->state = state;
  for (int slot = 0; slot < 3; ++slot) {
    const int axis = frame->slot_axes[slot];
    mesh->centre[axis] = frame->centre[slot];
    mesh->scale[axis] = frame->scale[slot];
  }
  for (int axis = 0; axis < 3; ++axis) {
    if (!(mesh->scale[axis] > 0)) return false;
    // Each axis' planes are its smaller and its larger end, whichever the
    // document set as the minimum.
    const AxisBlock& block = frame->record->axes[axis];
    const long double low = std::fmin(block.working_minimum, block.working_maximum);
    const long double high = std::fmax(block.working_minimum, block.working_maximum);
    state->clip_planes[2 * axis] = static_cast<double>((low - mesh->centre[axis]) * mesh->scale[axis]);
    state->clip_planes[2 * axis + 1] = static_cast<double>((high - mesh->centre[axis]) * mesh->scale[axis]);
  }
  const AxisBlock& z = frame->record->axes[2];
  state->clip_planes[6] = static_cast<double>((z.saved_minimum - mesh->centre[2]) * mesh->scale[2]);
  state->clip_planes[7] = static_cast<double>((z.saved_maximum - mesh->centre[2]) * mesh->scale[2]);
  mesh->facet_code = surface_colour_code(state);
  mesh->line_colour = palette_pixel(state, kPaletteBlack);
  mesh->v = mesh->previous_v = 0;
  return true;
}

void mesh_parametric_surface(RenderFrame* frame, GraphItem* item) {
  MeshCall mesh;
  if (!begin_mesh_call(&mesh, frame)) return;
  StateBlock* state = frame->state;
  const GraphRecord* record = frame->record;
  VariableCell& u = state->variable_cells[kCellU];
  VariableCell& v = state->variable_cells[kCellV];
  u.binding_flags = kFromSample;
  v.binding_flags = kFolded;

  const RowList rows[2] = {make_row(state, record), make_row(state, record)};
  for (std::int32_t j = 0; j <= record->v_steps; ++j) {
    mesh.previous_v = mesh.v;
    mesh.v = row_v(record, j);
    v.value = mesh.v;
    ExprNode* tree = fold_node_number(state, item->folded_number_tree);
    CodeBuffer* code = compile_node_number(state, tree);
    mesh_row(mesh, code, j, rows[j & 1], rows[(j & 1) ^ 1]);
    free_code_buffer(state, code);
    tree->node_class->release(state, tree);
  }
  free_row(state, rows[0]);
  free_row(state, rows[1]);
}
