/*
 * Turns a graph statement's expression into a GraphRecord and makes it the scene's graph.
 * build_graph_record first checks the whole expression, then wraps each element in a GraphItem. It
 * then reads the flags, axis ranges, sample counts, u/v ranges and view preset from the variable
 * cells, and writes that preset into the camera. Any previous graph goes back to the pools. Counts
 * pass through an integer conversion that yields the integer indefinite for NaN or out-of-range
 * values, and are then clamped to at least 2 and at most kMaxSamplesPerAxis.
 */
#include "render/graph_record.h"

#include <cmath>
#include <limits>

#include "formula/node_kinds.h"
#include "render/plot_graph.h"
#include "render/view_presets.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

namespace {

bool is_coordinate_form(const ExprNode* node) {
  const NodeClass* c = node->node_class;
  return c == &RectangularClass || c == &CylindricalClass || c == &SphericalClass;
}

bool is_relation_or_vector(const ExprNode* node) {
  const NodeClass* c = node->node_class;
  return c == &EqualClass || c == &LessClass || c == &LessEqualClass || c == &AndClass || c == &VectorClass;
}

bool is_graph_expression(const ExprNode* node) { return is_coordinate_form(node) || is_relation_or_vector(node); }

// A list is checked whole: coordinate forms never mix with the other kinds.
bool is_graph_list(const ListNode* list) {
  // The first item decides the kind, and every item, the first included, must then be of that same
  // kind.
  const bool parametric = is_coordinate_form(list->item);
  for (; list != nullptr; list = list->next) {
    if (parametric ? !is_coordinate_form(list->item) : !is_relation_or_vector(list->item)) return false;
  }
  return true;
}

void release_tree(StateBlock* state, ExprNode* node) {
  if (node->node_class->release != nullptr) node->node_class->release(state, node);
}

GraphItem* make_item(StateBlock* state, ExprNode* expression, GraphItem* next) {
  auto* item = alloc_record<GraphItem>(state);
  item->next = next;
  item->expression = expression;
  const NodeClass* c = expression->node_class;
  item->region = c == &LessEqualClass ? 0xFF : c == &LessClass ? 0x7F : 0;
  item->vector = c == &VectorClass ? 0xFF : 0;
  item->parametric = is_coordinate_form(expression) ? 0xFF : 0;
  return item;
}

// The items of an accepted statement. A list's cells are freed as they are
// passed; each element's item points to the one before it, so the first item
// is the last element written.
GraphItem* make_items(StateBlock* state, ExprNode* expression) {
  if (expression->node_class != &ListNodeClass) return make_item(state, expression, nullptr);
  GraphItem* items = nullptr;
  auto* list = static_cast<ListNode*>(expression);
  while (list != nullptr) {
    ListNode* next = list->next;
    items = make_item(state, list->item, items);
    free_record(state, list);
    list = next;
  }
  return items;
}

// What the unit's integer store gives: NaN and values out of range become
// the integer indefinite, 0x80000000.
std::int32_t to_int32_like_fistp(long double value) {
  // Only values that round into int32 range pass; for example 2147483647.4 gives 2147483647, while
  // 2147483647.5 gives the indefinite.
  if (!(value > -2147483648.5L && value < 2147483647.5L)) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(std::nearbyint(value));
}

std::int32_t steps_from(double value) {
  const std::int32_t steps = to_int32_like_fistp(value);
  // A negative count, including the indefinite from NaN, falls back to 40; for example -3 gives 40
  // and 5000 gives 1000.
  if (steps < 0) return 40;
  return steps > kMaxSamplesPerAxis ? kMaxSamplesPerAxis : steps;
}

std::uint8_t view_preset_from(double view) {
  for (std::uint8_t preset = kViewTop; preset <= kViewTextbook; ++preset) {
    // Only an exact match counts, so a fractional or unknown view number selects the standard
    // preset.
    if (view == preset) return preset;
  }
  return kViewStandard;
}

bool is_set(double value) { return value != 0 || std::isnan(value); }  // NaN counts as on

void fill_axes(StateBlock* state, GraphRecord* record) {
  const VariableCell* cells = state->variable_cells;
  const CellIndex axis_cell[3] = {kCellX, kCellY, kCellZ};
  const CellIndex minimum_cell[3] = {kCellMinimumX, kCellMinimumY, kCellMinimumZ};
  const CellIndex maximum_cell[3] = {kCellMaximumX, kCellMaximumY, kCellMaximumZ};
  long double half_range[3];
  long double largest = 0;
  for (int i = 0; i < 3; ++i) {
    AxisBlock& axis = record->axes[i];
    axis.cell = &state->variable_cells[axis_cell[i]];
    axis.working_minimum = axis.saved_minimum = cells[minimum_cell[i]].value;
    axis.working_maximum = axis.saved_maximum = cells[maximum_cell[i]].value;
    half_range[i] = std::fabs(0.5L * axis.saved_maximum - 0.5L * axis.saved_minimum);
    // Once a NaN half range is taken, later comparisons against it are false, so largest stays NaN
    // and every axis scale becomes NaN.
    if (half_range[i] > largest || std::isnan(half_range[i])) largest = half_range[i];
  }
  const long double resolution = cells[kCellResolution].value;
  for (int i = 0; i < 3; ++i) {
    AxisBlock& axis = record->axes[i];
    // With ranges x -2..2, y 0..1 and z -1..1, the half ranges are 2, 0.5 and 1, so the scales are
    // 1, 0.25 and 0.5. With resolution 41 the counts are then 41, 11 and 21. If all ranges are
    // zero, 0/0 gives NaN and each count ends at 2.
    axis.scale = static_cast<double>(half_range[i] / largest);
    // The integer indefinite (a NaN or overflowed count) plus one stays
    // negative, and so becomes 2.
    std::int64_t count = std::int64_t{to_int32_like_fistp((resolution - 1) * static_cast<long double>(axis.scale))} + 1;
    // A data grid read in this run samples the graph at its own points.
    if ((state->extra_flags & kExtraGridCountsFixed) != 0) count = state->fixed_grid_counts[i];
    // Fixed grid counts are clamped here too, so they also stay within 2..kMaxSamplesPerAxis.
    if (count < 2) count = 2;
    if (count > kMaxSamplesPerAxis) count = kMaxSamplesPerAxis;
    axis.working_count = axis.saved_count = static_cast<std::int32_t>(count);
  }
}

void write_view_preset(StateBlock* state, std::uint8_t preset) {
  const ViewPreset& p = ViewPresetTable[preset];
  ViewRecord* view = state->scene->view;
  view->azimuth = p.azimuth;
  view->elevation = p.elevation;
  view->camera_x = p.camera_x;
  view->camera_y = p.camera_y;
  view->camera_z = p.camera_z;
}

void plot_graph_object(StateBlock* state, SceneObject* object, const float* matrix) {
  plot_graph(state, static_cast<GraphRecord*>(object), matrix);
}

}  // namespace

extern const SceneObjectClass GraphRecordClass = {release_graph_record, plot_graph_object};

bool build_graph_record(StateBlock* state, ExprNode* expression) {
  const bool accepted = expression->node_class == &ListNodeClass
                            ? is_graph_list(static_cast<const ListNode*>(expression))
                            : is_graph_expression(expression);
  if (!accepted) {
    // On rejection nothing has been allocated yet, and the expression is released here, so the
    // caller must not use it again.
    release_tree(state, expression);
    return false;
  }
  auto* record = alloc_record<GraphRecord>(state);
  record->object_class = &GraphRecordClass;
  // This runs only after acceptance, because make_items frees the list cells as it passes them.
  record->items = make_items(state, expression);

  const VariableCell* cells = state->variable_cells;
  std::uint8_t flags = 0;
  if (state->uses_time != 0) flags |= kGraphUsesTime;
  if (is_set(cells[kCellMesh].value)) flags |= kGraphMesh;
  if (is_set(cells[kCellBox].value)) flags |= kGraphBox;
  if (is_set(cells[kCellPerspective].value)) flags |= kGraphPerspective;

  fill_axes(state, record);
  record->u_steps = steps_from(cells[kCellStepsU].value);
  record->v_steps = steps_from(cells[kCellStepsV].value);
  record->u_minimum = cells[kCellMinimumU].value;
  record->u_maximum = cells[kCellMaximumU].value;
  record->v_minimum = cells[kCellMinimumV].value;
  record->v_maximum = cells[kCellMaximumV].value;

  const std::uint8_t preset = view_preset_from(cells[kCellView].value);
  // The preset occupies the low bits that kGraphViewMask selects, beside the flag bits set above.
  record->flags = flags | preset;
  write_view_preset(state, preset);

  // The graph it replaces is no longer drawn: its memory goes back to the pools.
  SceneObject* previous = set_scene_graph(state, record);
  if (previous != nullptr) previous->object_class->release(state, previous);
  return true;
}

void release_graph_record(StateBlock* state, SceneObject* object) {
  auto* record = static_cast<GraphRecord*>(object);
  GraphItem* item = record->items;
  while (item != nullptr) {
    // next is read before the item is freed, since free_record returns the item's memory to the
    // pool.
    GraphItem* next = item->next;
    release_tree(state, item->expression);
    free_record(state, item);
    item = next;
  }
  free_record(state, record);
}
