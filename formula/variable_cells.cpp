#include "formula/variable_cells.h"

#include "formula/emit_routines.h"
#include "formula/fold_routines.h"
#include "formula/keyword_table.h"
#include "formula/node_memory.h"
#include "formula/token_code.h"
#include "shell/state_block.h"

namespace {

long double evaluate_cell(StateBlock*, const ExprNode* node) { return static_cast<const VariableCell*>(node)->value; }

constexpr double kNaN = __builtin_nan("");

// Defaults in cell order; `time` (cell 0) takes its value from the runner.
constexpr double kDefaults[kVariableCellCount] = {
    0,                   // time (not reset)
    1, -2, 2,            // a, a.minimum, a.maximum
    1, -2, 2,            // b
    1, -2, 2,            // c
    1, -2, 2,            // d
    kNaN, kNaN, kNaN,    // x, y, z
    1, -3, 3, 40,        // u, graph3d.minimumu, graph3d.maximumu, graph3d.stepsu
    1, -3, 3, 40,        // v, graph3d.minimumv, graph3d.maximumv, graph3d.stepsv
    21,                  // graph3d.resolution
    0, 0, 1,             // graph3d.transparency and its range
    0, 0, 1,             // graph3d.shading and its range
    0, 0, 1,             // graph3d.highlight and its range
    0.5, 0, 1,           // graph3d.contrast and its range
    1, 1, 1,             // graph3d.mesh, graph3d.box, graph3d.perspective
    0, 0, 5,             // graph3d.view, graph3d.color, graph3d.background
    -3, -3, -3, 3, 3, 3, // graph3d.minimumx .. graph3d.maximumz
    0, 0, 1,             // graph3d.vectorshading and its range
    0, 0, 1,             // graph3d.vectorhighlight and its range
    3, -1, 0,            // graph3d.vectorcolor, graph3d.vectoralign, graph3d.vectorarrowhead
};

}  // namespace

extern const NodeClass VariableCellClass = {
    release_nothing, evaluate_cell, fold_variable_cell, fold_variable_cell, emit_variable_cell, emit_variable_cell, nullptr, 0};

void setup_variable_cells(StateBlock* state) {
  for (VariableCell& cell : state->variable_cells) {
    cell.node_class = &VariableCellClass;
    cell.keyword = nullptr;
  }
  for (const KeywordRecord* record = KeywordList; record != nullptr; record = record->next) {
    if (static_cast<std::uint8_t>(record->kind) == kTokenVariable) {
      state->variable_cells[record->value.cell_index].keyword = record;
    }
  }
}

void reset_variables(StateBlock* state) {
  for (std::uint32_t i = kCellTime + 1; i < kVariableCellCount; ++i) {
    state->variable_cells[i].value = kDefaults[i];
    state->variable_cells[i].binding_flags = 0;
  }
  state->surface_colour_expression = &ColourRecords[kColourByHeight];
  state->vector_colour_expression = &ColourRecords[kColourBlack];
  state->zoom = 1;
}

void clear_cell_marks(StateBlock* state) {
  for (VariableCell& cell : state->variable_cells) cell.mark = 0;
}

double variable_default(CellIndex cell) { return cell == kCellTime ? kNaN : kDefaults[cell]; }
