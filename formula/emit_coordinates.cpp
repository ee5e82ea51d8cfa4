// Emit routines of the argument-list forms and of the derived coordinates.
#include "formula/compile_node.h"
#include "formula/emit_operand.h"
#include "formula/emit_routines.h"
#include "formula/fold_routines.h"
#include "formula/node_kinds.h"
#include "formula/x87_emit.h"
#include "runtime/fail_fast.h"

namespace {

// Stands for a missing argument of a form that reaches code unfolded.
const double kZero = 0.0;

// The three arguments, first to third: the values a form works on.
void emit_three_arguments(StateBlock* state, const ExprNode* node, EmitState* emit) {
  const auto* form = static_cast<const VariadicNode*>(node);
  for (std::uint32_t i = 0; i < 3; ++i) {
    if (i < form->count) {
      emit_operand(state, form->arguments[i], emit);
    } else {
      emit_load_double(state, emit, &kZero);
    }
  }
}

}  // namespace

void emit_coordinate_form(StateBlock* state, const ExprNode* node, EmitState* emit) {
  emit_three_arguments(state, node, emit);
}

void emit_coordinate_apply(StateBlock* state, const ExprNode* node, EmitState* emit) {
  emit_three_arguments(state, node, emit);
  emit_call_apply(state, emit, node->node_class, 3, 3);
}

void emit_near(StateBlock* state, const ExprNode* node, EmitState* emit) {
  emit_three_arguments(state, node, emit);
  emit_call_apply(state, emit, &FoldedNearClass, 3, 1);
}

void emit_unfolded_stop(StateBlock*, const ExprNode*, EmitState*) {
  fail_fast_stop(kFailUnfoldedNode, __builtin_return_address(0));
}
