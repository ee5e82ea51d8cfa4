/*
 * Turns a node into its value by first reducing each operand node to a long double through
 * evaluate_node, then running the class's apply routine on them; a NaN the routine gives for an
 * out-of-domain operand comes back as the value.
 */
#include "formula/called_evaluation.h"

#include "formula/apply_routines.h"
#include "formula/node_memory.h"

long double evaluate_unary_apply(StateBlock* state, const ExprNode* node) {
  const long double operand = evaluate_node(state, static_cast<const UnaryNode*>(node)->operand);
  return call_apply_1(node->node_class->apply, operand);
}

long double evaluate_binary_apply(StateBlock* state, const ExprNode* node) {
  const auto* binary = static_cast<const BinaryNode*>(node);
  const long double left = evaluate_node(state, binary->left);
  const long double right = evaluate_node(state, binary->right);
  return call_apply_2(node->node_class->apply, left, right);
}
