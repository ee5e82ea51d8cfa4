/*
 * Gives the statement-level nodes their class tables: an assignment is released node first and
 * then its right side, and it evaluates through assign_variable. A list chain is released link by
 * link, while tuples, error nodes and the graph-statement marker evaluate to the undefined value.
 * assign_variable writes the cell and, for the two colour cells, also records the written right
 * side in the StateBlock.
 */
#include "formula/statement_nodes.h"

#include "formula/emit_routines.h"
#include "formula/fold_routines.h"
#include "formula/node_memory.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

namespace {

// Pointer range test: true only for the address of one of the kColourRecordCount elements of
// ColourRecords, with the one-past-end address excluded.
bool is_colour_record(const ExprNode* node) {
  return node >= &ColourRecords[0] && node < &ColourRecords[kColourRecordCount];
}

// The right side is read before free_small returns the node's storage; reading it after the free
// would touch memory already given back.
void release_assignment(StateBlock* state, ExprNode* node) {
  ExprNode* right = static_cast<AssignmentNode*>(node)->right;
  free_small(state, node, sizeof(AssignmentNode));
  release_node(state, right);
}

long double evaluate_assignment(StateBlock* state, const ExprNode* node) {
  return assign_variable(state, static_cast<const AssignmentNode*>(node));
}

// Iterative walk: next and item are saved before each link is freed, and each item is then
// released with its own class.
void release_list(StateBlock* state, ExprNode* node) {
  auto* list = static_cast<ListNode*>(node);
  while (list != nullptr) {
    ListNode* next = list->next;
    ExprNode* item = list->item;
    free_small(state, list, sizeof(ListNode));
    release_node(state, item);
    list = next;
  }
}

// A tuple has no value; only the graph builder walks it.
long double evaluate_undefined(StateBlock*, const ExprNode*) { return kUndefinedValue; }

}  // namespace

extern const NodeClass AssignmentNodeClass = {
    release_assignment, evaluate_assignment, fold_undefined, fold_undefined, emit_nothing, emit_nothing, nullptr, 0};
extern const NodeClass ListNodeClass = {
    release_list, evaluate_undefined, fold_undefined, fold_undefined, emit_nothing, emit_nothing, nullptr, 0};
// Error nodes are never released; evaluating one gives the undefined value.
extern const NodeClass ErrorNodeClass = {
    nullptr, evaluate_undefined, fold_undefined, fold_undefined, emit_nothing, emit_nothing, nullptr, 0};
// The runner recognises graph statements by this address; a graph statement
// is never released, and has no value.
extern const NodeClass PlotStatementMarker = {
    nullptr, evaluate_undefined, nullptr, nullptr, nullptr, nullptr, nullptr, 0};

long double assign_variable(StateBlock* state, const AssignmentNode* assignment) {
  VariableCell* cell = assignment->cell;
  const ExprNode* right = assignment->right;
  const bool surface = cell == &state->variable_cells[kCellColor];
  const bool vectors = cell == &state->variable_cells[kCellVectorColor];
  if (surface) state->surface_colour_expression = right;
  if (vectors) state->vector_colour_expression = right;
  // For graph3d.color := x+y, surface_colour_expression keeps x+y, but the cell receives the value
  // of ColourRecords[kColourByExpression].
  if ((surface || vectors) && !is_colour_record(right)) right = &ColourRecords[kColourByExpression];
  const long double value = evaluate_node(state, right);
  // The cell keeps a double, but the caller gets the unrounded extended value.
  cell->value = static_cast<double>(value);
  cell->binding_flags = 0;
  return value;
}
