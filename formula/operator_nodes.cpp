// Arithmetic operators, relations, `&` and the status node: evaluation.
// Operands are evaluated left before right and combined at the unit's 64-bit
// precision, as the inline instructions of compiled code combine them.
#include "formula/apply_routines.h"
#include "formula/called_evaluation.h"
#include "formula/node_memory.h"

namespace {

const BinaryNode* binary(const ExprNode* node) { return static_cast<const BinaryNode*>(node); }

long double operand_value(StateBlock* state, const ExprNode* node) {
  return evaluate_node(state, static_cast<const UnaryNode*>(node)->operand);
}

long double evaluate_add(StateBlock* state, const ExprNode* node) {
  const long double left = evaluate_node(state, binary(node)->left);
  return left + evaluate_node(state, binary(node)->right);
}

long double evaluate_subtract(StateBlock* state, const ExprNode* node) {
  const long double left = evaluate_node(state, binary(node)->left);
  return left - evaluate_node(state, binary(node)->right);
}

// Right minus left: also the number form of every relation.
long double evaluate_reverse_subtract(StateBlock* state, const ExprNode* node) {
  const long double left = evaluate_node(state, binary(node)->left);
  return evaluate_node(state, binary(node)->right) - left;
}

long double evaluate_multiply(StateBlock* state, const ExprNode* node) {
  const long double left = evaluate_node(state, binary(node)->left);
  return left * evaluate_node(state, binary(node)->right);
}

long double evaluate_divide(StateBlock* state, const ExprNode* node) {
  const long double left = evaluate_node(state, binary(node)->left);
  return left / evaluate_node(state, binary(node)->right);
}

long double evaluate_negate(StateBlock* state, const ExprNode* node) { return -operand_value(state, node); }

long double evaluate_percent(StateBlock* state, const ExprNode* node) { return operand_value(state, node) / 100.0L; }

long double evaluate_status(StateBlock*, const ExprNode* node) { return static_cast<const StatusNode*>(node)->status; }

}  // namespace

extern const NodeClass AddClass = {release_binary, evaluate_add, nullptr, nullptr, nullptr, nullptr, nullptr, 0};
extern const NodeClass SubtractClass = {release_binary, evaluate_subtract, nullptr, nullptr, nullptr, nullptr, nullptr, 0};
extern const NodeClass ReverseSubtractClass = {
    release_binary, evaluate_reverse_subtract, nullptr, nullptr, nullptr, nullptr, nullptr, 0};
extern const NodeClass MultiplyClass = {release_binary, evaluate_multiply, nullptr, nullptr, nullptr, nullptr, nullptr, 0};
extern const NodeClass DivideClass = {release_binary, evaluate_divide, nullptr, nullptr, nullptr, nullptr, nullptr, 0};
extern const NodeClass NegateClass = {release_unary, evaluate_negate, nullptr, nullptr, nullptr, nullptr, nullptr, 0};
extern const NodeClass PercentClass = {release_unary, evaluate_percent, nullptr, nullptr, nullptr, nullptr, nullptr, 0};
extern const NodeClass FactorialClass = {
    release_unary, evaluate_unary_apply, nullptr, nullptr, nullptr, nullptr, apply_factorial, 3};
extern const NodeClass PowerClass = {
    release_binary, evaluate_binary_apply, nullptr, nullptr, nullptr, nullptr, apply_power, 1};

// The three relations share every operation; only their identity differs.
extern const NodeClass EqualClass = {
    release_binary, evaluate_reverse_subtract, nullptr, nullptr, nullptr, nullptr, nullptr, 0};
extern const NodeClass LessClass = {
    release_binary, evaluate_reverse_subtract, nullptr, nullptr, nullptr, nullptr, nullptr, 0};
extern const NodeClass LessEqualClass = {
    release_binary, evaluate_reverse_subtract, nullptr, nullptr, nullptr, nullptr, nullptr, 0};

extern const NodeClass AndClass = {release_binary, evaluate_binary_apply, nullptr, nullptr, nullptr, nullptr, apply_and, 1};

extern const NodeClass StatusNodeClass = {release_status, evaluate_status, nullptr, nullptr, nullptr, nullptr, nullptr, 0};
