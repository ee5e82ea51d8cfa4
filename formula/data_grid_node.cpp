// The data-grid class: a shared, reference-counted node whose compiled code
// calls the grid sampler.
#include <cmath>

#include "formula/code_entry.h"
#include "formula/data_grid.h"
#include "formula/emit_routines.h"
#include "formula/node_memory.h"
#include "render/graph_record.h"
#include "render/render_frame.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

namespace {

// The product fits 32 bits for every grid read_grid builds, since value_count_of refuses more than
// 0x7FFFFFFF values.
std::uint32_t value_count(const DataGridNode* grid) {
  return static_cast<std::uint32_t>(grid->counts[0]) * static_cast<std::uint32_t>(grid->counts[1]) *
         static_cast<std::uint32_t>(grid->counts[2]);
}

void release_grid(StateBlock* state, ExprNode* node) {
  auto* grid = static_cast<DataGridNode*>(node);
  // The size is recomputed from the counts and matches the one read_grid allocated; only the last
  // release frees the node.
  if (--grid->references == 0) free_block(state, grid, data_grid_node_size(value_count(grid)));
}

// A grid has values only at the samples of a plot.
long double evaluate_grid(StateBlock*, const ExprNode*) { return kUndefinedValue; }

FoldResult fold_grid(StateBlock*, const ExprNode* node) {
  // The node is shared, not copied. The const is dropped only to count one more holder, whose
  // release later drops it again.
  auto* grid = static_cast<DataGridNode*>(const_cast<ExprNode*>(node));
  ++grid->references;
  return {&DataGridClass, grid, 0};
}

// Twice the index along one axis: the nearest of the 2n - 1 grid points and
// mid-points to v over [minimum, maximum], clamped to the ends; -1 when v or
// the range is NaN or the range is empty.
std::int32_t double_index(long double v, double minimum, double maximum, std::int32_t last_index) {
  // Example: last_index 2 over [0, 10] gives last 4. Then v = 2.5 gives t = 1, the mid-point
  // between points 0 and 1, and v = 6 gives t = 2.4, rounded to 2, which is grid point 1.
  const long double range = static_cast<long double>(maximum) - minimum;
  const long double last = 2.0L * last_index;
  const long double t = last * (v - minimum) / range;
  if (range == 0 || std::isnan(t)) return -1;
  if (t <= 0) return 0;
  if (t >= last) return 2 * last_index;
  return static_cast<std::int32_t>(std::nearbyint(t));
}

float element(const DataGridNode* grid, const std::int32_t k[3]) {
  return grid->values[(k[2] * grid->counts[1] + k[1]) * grid->counts[0] + k[0]];
}

long double sample_grid(const DataGridNode* grid, const RenderFrame* frame, const void* sample) {
  const StateBlock* state = frame->state;
  const AxisBlock* axes = frame->record->axes;
  const CellIndex cells[3] = {kCellX, kCellY, kCellZ};
  bool sample_taken = false;
  std::int32_t k2[3];
  for (int axis = 0; axis < 3; ++axis) {
    const VariableCell& cell = state->variable_cells[cells[axis]];
    long double v = cell.value;
    // Only the first bound axis reads the sample, as a double; a later bound axis uses its cell
    // value.
    if (!sample_taken && (cell.binding_flags & 1) != 0) {
      if (sample == nullptr) return kUndefinedValue;
      v = *static_cast<const double*>(sample);
      sample_taken = true;
    }
    k2[axis] = double_index(v, axes[axis].saved_minimum, axes[axis].saved_maximum, grid->last_index[axis]);
    if (k2[axis] < 0) return kUndefinedValue;
  }
  // An odd doubled index marks a mid-point; halving truncates, and only the first odd axis is
  // averaged. Example: k2 = {3, 5, 2} gives k = {1, 2, 1}, the mean of (1,2,1) and (2,2,1), and
  // y's half step is dropped. k + 1 stays in range because an odd k2 is at most 2 * last_index -
  // 1.
  std::int32_t k[3] = {k2[0] / 2, k2[1] / 2, k2[2] / 2};
  for (int axis = 0; axis < 3; ++axis) {
    if ((k2[axis] & 1) == 0) continue;
    const long double first = element(grid, k);
    ++k[axis];
    return (first + element(grid, k)) / 2;
  }
  return element(grid, k);
}

}  // namespace

extern "C" void sample_data_grid(X87CallContext* context) {
  // EAX carries the grid's address from the emitted B8 load. Setting the accumulator to 0 makes
  // the trampoline return with EAX 0.
  const auto* grid = reinterpret_cast<const DataGridNode*>(static_cast<std::uintptr_t>(context->accumulator));
  const auto* frame = static_cast<const RenderFrame*>(context->frame);
  context->accumulator = 0;
  context->values[0] =
      frame == nullptr || frame->record == nullptr ? kUndefinedValue : sample_grid(grid, frame, context->sample);
}
// No operands and one result, so the class's last field is results minus operands, which is 1.
QLX_X87_CPP_ROUTINE(apply_data_grid, sample_data_grid, 0, 1);

extern const NodeClass DataGridClass = {release_grid, evaluate_grid,  fold_grid,       fold_grid,
                                        emit_data_grid, emit_data_grid, apply_data_grid, 1};
