// Helpers of the fold routines.
#pragma once

#include "formula/node_kinds.h"

inline FoldResult constant_result(long double value) { return {&ConstantNodeClass, nullptr, value}; }
inline FoldResult node_result(ExprNode* node) { return {node->node_class, node, 0}; }
inline bool is_constant(const FoldResult& result) { return result.result_class == &ConstantNodeClass; }

// The child's predicate-form fold (a class without one folds to NaN).
FoldResult fold_child(StateBlock* state, const ExprNode* child);

// The fold result as a node: the node itself, or a new ConstantNode holding
// the constant rounded to double.
ExprNode* box_result(StateBlock* state, const FoldResult& result);

// What a node of `node_class` evaluates to over operands of these values:
// the class's own evaluate routine, run on a node whose operands hold the
// values at full precision.
long double evaluate_over(StateBlock* state, const NodeClass* node_class, long double operand);
long double evaluate_over(StateBlock* state, const NodeClass* node_class, long double left, long double right);
