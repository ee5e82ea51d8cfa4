#include "formula/fold_support.h"

#include "formula/fold_routines.h"
#include "formula/node_memory.h"

namespace {

// An operand that holds a value at full precision, for the evaluate routines
// that fold a node whose operands are constants. It lives on the stack for
// one evaluation only; evaluate is its one operation.
struct HeldValue : ExprNode {
  long double value;
};

long double evaluate_held_value(StateBlock*, const ExprNode* node) { return static_cast<const HeldValue*>(node)->value; }

const NodeClass HeldValueClass = {nullptr, evaluate_held_value, nullptr, nullptr, nullptr, nullptr, nullptr, 0};

}  // namespace

FoldResult fold_child(StateBlock* state, const ExprNode* child) {
  const FoldRoutine fold = child->node_class->fold;
  return fold != nullptr ? fold(state, child) : fold_undefined(state, child);
}

ExprNode* box_result(StateBlock* state, const FoldResult& result) {
  if (is_constant(result)) return make_constant_node(state, static_cast<double>(result.value));
  return result.node;
}

long double evaluate_over(StateBlock* state, const NodeClass* node_class, long double operand) {
  HeldValue held{{&HeldValueClass}, operand};
  const UnaryNode node{{node_class}, &held};
  return node_class->evaluate(state, &node);
}

long double evaluate_over(StateBlock* state, const NodeClass* node_class, long double left, long double right) {
  HeldValue held_left{{&HeldValueClass}, left};
  HeldValue held_right{{&HeldValueClass}, right};
  const BinaryNode node{{node_class}, &held_left, &held_right};
  return node_class->evaluate(state, &node);
}
