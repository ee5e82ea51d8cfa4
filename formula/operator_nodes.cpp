// Arithmetic operators, relations, `&` and the status node: evaluation.
// Operands are evaluated left before right and combined at the unit's 64-bit
// precision, as the inline instructions of compiled code combine them.
#include "formula/apply_routines.h"
#include "formula/called_evaluation.h"
#include "formula/emit_routines.h"
#include "formula/fold_routines.h"
#include "formula/node_memory.h"

namespace {

// Unchecked cast, so it may only be used by evaluators whose node classes pair them with
// release_binary, that is, classes whose nodes are BinaryNodes.
const BinaryNode* binary(const ExprNode* node) { return static_cast<const BinaryNode*>(node); }

// Reads the single operand of a UnaryNode; negate and percent use it, and their classes pair it
// with release_unary.
long double operand_value(StateBlock* state, const ExprNode* node) {
  return evaluate_node(state, static_cast<const UnaryNode*>(node)->operand);
}

// The left operand goes into a named local before the right is evaluated, which fixes
// left-before-right order; inside one expression such as `a + b` the two calls would be
// unsequenced.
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
  // The left side is still evaluated first even though it is subtracted; for left 3 and right 5
  // the result is 5 - 3 = 2.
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

// Divides in extended precision, so an operand of 50 gives 0.5.
long double evaluate_percent(StateBlock* state, const ExprNode* node) { return operand_value(state, node) / 100.0L; }

// A leaf: no operand is evaluated, and the node's stored status is returned as a long double.
long double evaluate_status(StateBlock*, const ExprNode* node) { return static_cast<const StatusNode*>(node)->status; }

}  // namespace

// Slots in order: release, evaluate, two fold routines, two emit routines, an apply routine and a
// final count. The arithmetic classes put one routine in both fold slots and both emit slots;
// relations, & and the status node put a separate *_number routine in the second of each pair.
extern const NodeClass AddClass = {
    release_binary, evaluate_add, fold_add, fold_add, emit_add, emit_add, nullptr, 0};
extern const NodeClass SubtractClass = {
    release_binary, evaluate_subtract, fold_binary, fold_binary, emit_subtract, emit_subtract, nullptr, 0};
extern const NodeClass ReverseSubtractClass = {
    release_binary, evaluate_reverse_subtract, fold_binary, fold_binary, emit_reverse_subtract, emit_reverse_subtract, nullptr, 0};
extern const NodeClass MultiplyClass = {
    release_binary, evaluate_multiply, fold_binary, fold_binary, emit_multiply, emit_multiply, nullptr, 0};
extern const NodeClass DivideClass = {
    release_binary, evaluate_divide, fold_binary, fold_binary, emit_divide, emit_divide, nullptr, 0};
extern const NodeClass NegateClass = {
    release_unary, evaluate_negate, fold_unary, fold_unary, emit_negate, emit_negate, nullptr, 0};
extern const NodeClass PercentClass = {
    release_unary, evaluate_percent, fold_unary, fold_unary, emit_percent, emit_percent, nullptr, 0};
// Factorial, power and & have no evaluator of their own: the shared apply evaluators and emitters
// call the routine in the seventh slot, and the last field differs between them (3 here, 1 for
// power and &).
extern const NodeClass FactorialClass = {
    release_unary, evaluate_unary_apply, fold_unary, fold_unary, emit_unary_apply, emit_unary_apply, apply_factorial, 3};
extern const NodeClass PowerClass = {
    release_binary, evaluate_binary_apply, fold_binary, fold_binary, emit_binary_apply, emit_binary_apply, apply_power, 1};

// The three relations share every operation; only their identity differs.
extern const NodeClass EqualClass = {
    release_binary, evaluate_reverse_subtract, fold_relation, fold_relation_number, emit_relation, emit_relation_number, nullptr, 0};
// The parser's is_inequality compares class addresses and accepts only Less and LessEqual (it also
// turns > and >= into these with the sides exchanged), so these tables must stay separate objects
// even though their contents are equal.
extern const NodeClass LessClass = {
    release_binary, evaluate_reverse_subtract, fold_relation, fold_relation_number, emit_relation, emit_relation_number, nullptr, 0};
extern const NodeClass LessEqualClass = {
    release_binary, evaluate_reverse_subtract, fold_relation, fold_relation_number, emit_relation, emit_relation_number, nullptr, 0};

extern const NodeClass AndClass = {
    release_binary, evaluate_binary_apply, fold_and, fold_and_number, emit_and, emit_and_number, apply_and, 1};

// Has its own release routine, and evaluation reads only the node's stored status.
extern const NodeClass StatusNodeClass = {
    release_status, evaluate_status, fold_status_node, fold_status_node, emit_status_node, emit_status_node_number, nullptr, 0};
