// Emit routines of operators, functions, relations and `&`.
#include "formula/emit_operand.h"
#include "formula/emit_routines.h"
#include "formula/node_kinds.h"
#include "formula/x87_emit.h"

namespace {

// Percent divides by this single-precision 100 in memory.
const float kHundred = 100.0f;

const ExprNode* operand_of(const ExprNode* node) { return static_cast<const UnaryNode*>(node)->operand; }

// Left first, then right, so the right operand ends on top of the x87 stack and the popping
// instruction that follows combines the two into one value.
void emit_both(StateBlock* state, const ExprNode* node, EmitState* emit) {
  const auto* binary = static_cast<const BinaryNode*>(node);
  emit_operand(state, binary->left, emit);
  emit_operand(state, binary->right, emit);
}

}  // namespace

void emit_add(StateBlock* state, const ExprNode* node, EmitState* emit) {
  emit_both(state, node, emit);
  emit_add_pop(state, emit);
}

void emit_subtract(StateBlock* state, const ExprNode* node, EmitState* emit) {
  emit_both(state, node, emit);
  emit_subtract_pop(state, emit);
}

// Same operands as subtract; DE E1 leaves right minus left where DE E9 leaves left minus right.
void emit_reverse_subtract(StateBlock* state, const ExprNode* node, EmitState* emit) {
  emit_both(state, node, emit);
  emit_reverse_subtract_pop(state, emit);
}

void emit_multiply(StateBlock* state, const ExprNode* node, EmitState* emit) {
  emit_both(state, node, emit);
  emit_multiply_pop(state, emit);
}

void emit_divide(StateBlock* state, const ExprNode* node, EmitState* emit) {
  emit_both(state, node, emit);
  emit_divide_pop(state, emit);
}

void emit_negate(StateBlock* state, const ExprNode* node, EmitState* emit) {
  emit_operand(state, operand_of(node), emit);
  emit_change_sign(state, emit);
}

// The value on top is divided by the single-precision 100 in kHundred, so 50 becomes 0.5.
void emit_percent(StateBlock* state, const ExprNode* node, EmitState* emit) {
  emit_operand(state, operand_of(node), emit);
  emit_divide_by_single(state, emit, &kHundred);
}

void emit_abs(StateBlock* state, const ExprNode* node, EmitState* emit) {
  emit_operand(state, operand_of(node), emit);
  emit_absolute(state, emit);
}

void emit_sqr(StateBlock* state, const ExprNode* node, EmitState* emit) {
  emit_operand(state, operand_of(node), emit);
  emit_square(state, emit);
}

void emit_sqrt(StateBlock* state, const ExprNode* node, EmitState* emit) {
  emit_operand(state, operand_of(node), emit);
  emit_square_root(state, emit);
}

void emit_ln(StateBlock* state, const ExprNode* node, EmitState* emit) {
  emit_operand(state, operand_of(node), emit);
  emit_natural_log(state, emit);
}

void emit_log(StateBlock* state, const ExprNode* node, EmitState* emit) {
  emit_operand(state, operand_of(node), emit);
  emit_common_log(state, emit);
}

// One operand on the stack is replaced by the one value the class's apply slot leaves.
void emit_unary_apply(StateBlock* state, const ExprNode* node, EmitState* emit) {
  emit_operand(state, operand_of(node), emit);
  emit_call_apply(state, emit, node->node_class, 1, 1);
}

void emit_binary_apply(StateBlock* state, const ExprNode* node, EmitState* emit) {
  emit_both(state, node, emit);
  emit_call_apply(state, emit, node->node_class, 2, 1);
}

// Compares the two operands and leaves the comparison status in AX with no value, which is what
// emit_status_operand expects of each side of `&`.
void emit_relation(StateBlock* state, const ExprNode* node, EmitState* emit) {
  emit_both(state, node, emit);
  emit_compare_status(state, emit);
}

// Number form of a relation: right minus left, so 2 < 5 gives 3.
void emit_relation_number(StateBlock* state, const ExprNode* node, EmitState* emit) {
  emit_both(state, node, emit);
  emit_reverse_subtract_pop(state, emit);
}

// The left status is pushed on the machine stack while the right side is emitted, then ORed with
// it, so a condition bit set by either side stays set in the result.
void emit_and(StateBlock* state, const ExprNode* node, EmitState* emit) {
  const auto* binary = static_cast<const BinaryNode*>(node);
  emit_status_operand(state, binary->left, emit);
  emit_push_status(state, emit);
  emit_status_operand(state, binary->right, emit);
  emit_or_pushed_status(state, emit);
}

// Each side is emitted in number form, and the pair is passed to the class's apply slot, which
// leaves one value.
void emit_and_number(StateBlock* state, const ExprNode* node, EmitState* emit) {
  const auto* binary = static_cast<const BinaryNode*>(node);
  emit_number_operand(state, binary->left, emit);
  emit_number_operand(state, binary->right, emit);
  emit_call_apply(state, emit, node->node_class, 2, 1);
}
