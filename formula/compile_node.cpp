#include "formula/compile_node.h"

#include <bit>

#include "formula/fold_routines.h"
#include "formula/fold_support.h"
#include "formula/x87_emit.h"

namespace {

// What unbalanced code is replaced by: the unit's default NaN, and the
// status of an unordered comparison (C0, C2 and C3).
const float kNan = std::bit_cast<float>(0xFFC00000u);
constexpr std::uint32_t kNanStatus = 0x4500;

// The root leaves a status and no value, or one value, or three (only a
// coordinate form can), and every node below got what it combines.
bool is_balanced(const EmitState& emit) {
  if (emit.unbalanced) return false;
  if (emit.status) return emit.depth == 0;
  return emit.depth == 1 || emit.depth == 3;
}

// Starts the code afresh with NaN in the shape the root gives.
void write_nan_code(StateBlock* state, EmitState* emit, bool number_form) {
  const bool status = emit->status || (emit->depth == 0 && !number_form);
  const std::uint32_t values = emit->depth == 3 ? 3 : 1;
  emit->free += static_cast<std::int32_t>(code_length(emit));
  emit->position = emit->buffer->code;
  emit->depth = 0;
  emit->unbalanced = false;
  if (status) {
    emit_load_status(state, emit, kNanStatus);
  } else {
    for (std::uint32_t i = 0; i < values; ++i) emit_load_single(state, emit, &kNan);
  }
}

CodeBuffer* compile(StateBlock* state, const ExprNode* tree, EmitRoutine root_emit, bool number_form) {
  EmitState emit;
  begin_code_buffer(state, &emit);
  if (root_emit != nullptr) root_emit(state, tree, &emit);
  if (!is_balanced(emit)) write_nan_code(state, &emit, number_form);
  emit_return(state, &emit);
  return emit.buffer;
}

}  // namespace

ExprNode* fold_node(StateBlock* state, const ExprNode* tree) { return box_result(state, fold_child(state, tree)); }

ExprNode* fold_node_number(StateBlock* state, const ExprNode* tree) {
  const FoldRoutine fold = tree->node_class->fold_number;
  return box_result(state, fold != nullptr ? fold(state, tree) : fold_undefined(state, tree));
}

CodeBuffer* compile_node(StateBlock* state, const ExprNode* tree) {
  return compile(state, tree, tree->node_class->emit, false);
}

CodeBuffer* compile_node_number(StateBlock* state, const ExprNode* tree) {
  return compile(state, tree, tree->node_class->emit_number, true);
}
