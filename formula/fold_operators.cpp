// Fold routines of operators, functions, relations and `&`.
#include "formula/fold_routines.h"
#include "formula/fold_support.h"
#include "formula/node_memory.h"

namespace {

constexpr std::uint32_t kStatusC0 = 0x0100;
constexpr std::uint32_t kStatusC2 = 0x0400;
constexpr std::uint32_t kStatusC3 = 0x4000;

const BinaryNode* binary(const ExprNode* node) { return static_cast<const BinaryNode*>(node); }

ConstantNode* as_constant_node(ExprNode* node) {
  return node->node_class == &ConstantNodeClass ? static_cast<ConstantNode*>(node) : nullptr;
}

// The condition bits compiled code gets from comparing right (on top)
// against left: C0 when right < left, C3 when equal, all three unordered.
std::uint32_t comparison_status(long double left, long double right) {
  if (__builtin_isunordered(left, right)) return kStatusC0 | kStatusC2 | kStatusC3;
  if (right < left) return kStatusC0;
  if (right == left) return kStatusC3;
  return 0;
}

FoldResult rebuilt(StateBlock* state, const NodeClass* node_class, const FoldResult& left, const FoldResult& right) {
  return node_result(make_binary_node(state, node_class, box_result(state, left), box_result(state, right)));
}

}  // namespace

// A constant beside an add or subtract node that already holds a constant is
// added into that constant: (x + 2) + 3 and 3 + (x + 2) give x + 5, and
// (2 - x) + 3 gives 5 - x. Otherwise the constant goes to the right.
FoldResult fold_add(StateBlock* state, const ExprNode* node) {
  const FoldResult left = fold_child(state, binary(node)->left);
  const FoldResult right = fold_child(state, binary(node)->right);
  if (is_constant(left) && is_constant(right)) {
    return constant_result(evaluate_over(state, node->node_class, left.value, right.value));
  }
  if (is_constant(left) == is_constant(right)) return rebuilt(state, node->node_class, left, right);

  const long double constant = is_constant(left) ? left.value : right.value;
  ExprNode* other = is_constant(left) ? right.node : left.node;
  ConstantNode* inner = nullptr;
  if (other->node_class == &AddClass) inner = as_constant_node(binary(other)->right);
  if (other->node_class == &SubtractClass) inner = as_constant_node(binary(other)->left);
  if (inner != nullptr) {
    // `other` is a fresh fold result, never the source tree.
    inner->value = static_cast<double>(inner->value + constant);
    return node_result(other);
  }
  return node_result(make_binary_node(state, &AddClass, other, make_constant_node(state, static_cast<double>(constant))));
}

FoldResult fold_binary(StateBlock* state, const ExprNode* node) {
  const FoldResult left = fold_child(state, binary(node)->left);
  const FoldResult right = fold_child(state, binary(node)->right);
  if (is_constant(left) && is_constant(right)) {
    return constant_result(evaluate_over(state, node->node_class, left.value, right.value));
  }
  return rebuilt(state, node->node_class, left, right);
}

FoldResult fold_unary(StateBlock* state, const ExprNode* node) {
  const FoldResult operand = fold_child(state, static_cast<const UnaryNode*>(node)->operand);
  if (is_constant(operand)) return constant_result(evaluate_over(state, node->node_class, operand.value));
  return node_result(make_unary_node(state, node->node_class, operand.node));
}

// Predicate form: two constant sides give the status compiled code would
// compute; otherwise an equal node (which relation it was no longer matters).
FoldResult fold_relation(StateBlock* state, const ExprNode* node) {
  const FoldResult left = fold_child(state, binary(node)->left);
  const FoldResult right = fold_child(state, binary(node)->right);
  if (is_constant(left) && is_constant(right)) {
    return node_result(make_status_node(state, comparison_status(left.value, right.value)));
  }
  return rebuilt(state, &EqualClass, left, right);
}

// Number form: right - left.
FoldResult fold_relation_number(StateBlock* state, const ExprNode* node) {
  const FoldResult left = fold_child(state, binary(node)->left);
  const FoldResult right = fold_child(state, binary(node)->right);
  if (is_constant(left) && is_constant(right)) {
    return constant_result(evaluate_over(state, &ReverseSubtractClass, left.value, right.value));
  }
  return rebuilt(state, &ReverseSubtractClass, left, right);
}

// Predicate form: two constant statuses combine into one (either side
// outside makes the whole outside).
FoldResult fold_and(StateBlock* state, const ExprNode* node) {
  const FoldResult left = fold_child(state, binary(node)->left);
  const FoldResult right = fold_child(state, binary(node)->right);
  if (left.result_class == &StatusNodeClass && right.result_class == &StatusNodeClass) {
    static_cast<StatusNode*>(left.node)->status |= static_cast<StatusNode*>(right.node)->status;
    release_node(state, right.node);
    return left;
  }
  return rebuilt(state, node->node_class, left, right);
}

// Number form: the sides stay in predicate form (a constant relation is a
// StatusNode, whose number form is its sign); never a constant.
FoldResult fold_and_number(StateBlock* state, const ExprNode* node) {
  const FoldResult left = fold_child(state, binary(node)->left);
  const FoldResult right = fold_child(state, binary(node)->right);
  return rebuilt(state, node->node_class, left, right);
}
