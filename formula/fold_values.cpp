// Fold routines of the value nodes.
#include "formula/fold_routines.h"
#include "formula/fold_support.h"
#include "formula/node_memory.h"

FoldResult fold_constant_node(StateBlock*, const ExprNode* node) {
  return constant_result(static_cast<const ConstantNode*>(node)->value);
}

FoldResult fold_constant_record(StateBlock*, const ExprNode* node) {
  return constant_result(static_cast<const ConstantRecord*>(node)->value);
}

// A cell the plot varies (either binding bit) stays symbolic: the fold gives
// the cell itself, shared, not a copy.
FoldResult fold_variable_cell(StateBlock*, const ExprNode* node) {
  const auto* cell = static_cast<const VariableCell*>(node);
  if (cell->binding_flags & 3) return node_result(const_cast<VariableCell*>(cell));
  return constant_result(cell->value);
}

FoldResult fold_undefined(StateBlock*, const ExprNode*) { return constant_result(kUndefinedValue); }

FoldResult fold_status_node(StateBlock* state, const ExprNode* node) {
  return node_result(make_status_node(state, static_cast<const StatusNode*>(node)->status));
}
