/*
 * Walks each item's trees down one level per slice and per row: begin_slice and begin_row rebind
 * the three axis cells, fold the level above and compile the result, and end_row and end_slice
 * free what they made. The calls must run as begin_slice, then each row's begin_row and end_row,
 * then end_slice, because the row trees are folded from the slice trees. Per sample, sample_sign
 * and draw_vector run the row code, while edge_values runs number code at three points along an
 * edge for the root finder.
 */
#include "render/plot_sample_source.h"

#include "formula/code_entry.h"
#include "formula/compile_node.h"
#include "formula/variable_cell.h"
#include "render/graph_record.h"
#include "render/plot_passes.h"
#include "shell/state_block.h"

namespace {

// Binding flags of the axis cells (VariableCell): read from the sample
// record, read from the cell at run time, or folded to the cell's value.
constexpr std::uint8_t kFromSample = 3;
constexpr std::uint8_t kFromCell = 2;
constexpr std::uint8_t kFolded = 0;

constexpr std::uint32_t kStatusC0 = 0x0100;

// The runners take a CodeBuffer, so the CompiledCode handle is cast back to one.
const CodeBuffer* code_of(CompiledCode code) { return static_cast<const CodeBuffer*>(code); }

void bind_slots(RenderFrame* frame, std::uint8_t slot1, std::uint8_t slot2, std::uint8_t slot3) {
  frame->axis_slots[0]->cell->binding_flags = slot1;
  frame->axis_slots[1]->cell->binding_flags = slot2;
  frame->axis_slots[2]->cell->binding_flags = slot3;
}

// Nulls the pointer so that a later release of the same field does nothing.
void release_tree(StateBlock* state, ExprNode*& tree) {
  if (tree != nullptr) tree->node_class->release(state, tree);
  tree = nullptr;
}

void free_code(StateBlock* state, CompiledCode& code) {
  if (code != nullptr) free_code_buffer(state, static_cast<CodeBuffer*>(code));
  code = nullptr;
}

void begin_slice(RenderFrame* frame) {
  StateBlock* state = frame->state;
  // Slot 1 comes from the sample, slot 2 from its cell so that edge_values can move it, and slot 3
  // folds to the slice value the sweep stored just before.
  bind_slots(frame, kFromSample, kFromCell, kFolded);
  for (int i = 0; i < frame->item_count; ++i) {
    GraphItem* item = frame->items[i].item;
    item->slice_tree = fold_node(state, item->folded_tree);
    item->slice_number_tree = fold_node_number(state, item->folded_number_tree);
    // This number code is what edge_values runs for slot 0 and slot 1 edges.
    item->slice_number_code = compile_node_number(state, item->slice_number_tree);
  }
}

// With one item the row code still reads the row from its cell; with several
// each item's row is folded to its value.
void begin_row(RenderFrame* frame) {
  StateBlock* state = frame->state;
  bind_slots(frame, kFromSample, frame->item_count == 1 ? kFromCell : kFolded, kFolded);
  for (int i = 0; i < frame->item_count; ++i) {
    GraphItem* item = frame->items[i].item;
    item->row_tree = fold_node(state, item->slice_tree);
    item->row_code = compile_node(state, item->row_tree);
  }
}

void end_row(RenderFrame* frame) {
  for (int i = 0; i < frame->item_count; ++i) {
    GraphItem* item = frame->items[i].item;
    free_code(frame->state, item->row_code);
    release_tree(frame->state, item->row_tree);
  }
}

void end_slice(RenderFrame* frame) {
  for (int i = 0; i < frame->item_count; ++i) {
    GraphItem* item = frame->items[i].item;
    free_code(frame->state, item->slice_number_code);
    release_tree(frame->state, item->slice_tree);
    release_tree(frame->state, item->slice_number_tree);
  }
}

std::uint8_t sample_sign(RenderFrame* frame, int item, SampleRecord* column) {
  // The sign is 1 when this status bit is set and 0 otherwise; the sweep compares it with the flag
  // bytes.
  const std::uint32_t status = run_compiled_status(code_of(frame->items[item].item->row_code), column, frame);
  return (status & kStatusC0) != 0 ? 1 : 0;
}

// The values along slot 2 or 3: the slot's cell set in turn to the previous
// sample, the mid-point and this sample, then given its value back.
void values_along_cell(RenderFrame* frame, const CodeBuffer* code, int slot, SampleRecord* column,
                       const double coordinates[3], long double values[3]) {
  double* cell = frame->slot_values[slot];
  // The cell is restored afterwards so that the row or slice value the sweep set stays in force.
  const double kept = *cell;
  for (int i = 0; i < 3; ++i) {
    *cell = coordinates[i];
    values[i] = run_compiled_value(code, column, frame);
  }
  *cell = kept;
}

void edge_values(RenderFrame* frame, int item, int slot, SampleRecord* column, long double values[3]) {
  const GraphItem* graph_item = frame->items[item].item;
  if (slot == 0) {
    const CodeBuffer* code = code_of(graph_item->slice_number_code);
    // The previous column lies one stride earlier; callers ask for slot 0 only where a previous
    // column exists.
    const auto* previous = reinterpret_cast<const SampleRecord*>(reinterpret_cast<const std::uint8_t*>(column) -
                                                                 frame->sample_stride);
    values[0] = run_compiled_value(code, previous, frame);
    values[1] = run_compiled_value(code, &column->midpoint, frame);
    values[2] = run_compiled_value(code, column, frame);
  } else if (slot == 1) {
    // Needs a row_index of at least 1, since slot 1 edges are solved only where a previous row
    // exists.
    const double rows[3] = {row_at(frame, frame->row_index - 1)->coordinate, frame->row->midpoint,
                            frame->row->coordinate};
    values_along_cell(frame, code_of(graph_item->slice_number_code), 1, column, rows, values);
  } else {
    const double slices[3] = {frame->previous_slice_coordinate, frame->slice_midpoint, frame->slice_coordinate};
    // Slot 3 uses the plot-level number code, because the slice code has slot 3 folded to the
    // current slice and would not follow the cell.
    values_along_cell(frame, code_of(graph_item->number_code), 2, column, slices, values);
  }
}

// The colour expression at a cell centre, with the axis cells given their
// values back afterwards.
long double colour_expression_value(RenderFrame* frame, const double point[3]) {
  StateBlock* state = frame->state;
  double kept[3];
  // Saves, overwrites and afterwards restores all three cells, so the sweep's slice and row values
  // survive the evaluation.
  for (int slot = 0; slot < 3; ++slot) {
    kept[slot] = *frame->slot_values[slot];
    *frame->slot_values[slot] = point[slot];
  }
  const ExprNode* expression = state->surface_colour_expression;
  const long double value = expression->node_class->evaluate(state, expression);
  for (int slot = 0; slot < 3; ++slot) *frame->slot_values[slot] = kept[slot];
  return value;
}

void draw_vector(RenderFrame* frame, int item, SampleRecord* column) {
  // An empty slot returns before the row code runs.
  if (frame->passes->draw_segment == nullptr) return;
  GraphItem* graph_item = frame->items[item].item;
  long double values[3];
  run_compiled_triple(code_of(graph_item->row_code), column, frame, values);
  frame->passes->draw_segment(frame, graph_item, column, values);
}

}  // namespace

const SampleSource kCompiledSampleSource = {begin_slice, begin_row,   end_row,
                                            end_slice,   sample_sign, edge_values,
                                            colour_expression_value, draw_vector};
