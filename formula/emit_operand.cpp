/*
 * Emits one child of an emit routine: it zeroes EmitState's depth and peak, runs the child's emit
 * slot, checks that the child left a value or a status, then restores the parent's counters with
 * the child's need added.
 */
#include "formula/emit_operand.h"

#include "formula/x87_emit.h"

namespace {

enum class Gives { value, status };

void emit_child(StateBlock* state, const ExprNode* child, EmitState* emit, EmitRoutine routine, Gives gives) {
  const std::uint32_t start = code_length(emit);
  const std::uint32_t pending = emit->depth;
  const std::uint32_t parent_peak = emit->peak;

  emit->depth = 0;
  emit->peak = 0;
  if (routine != nullptr) routine(state, child, emit);
  const bool balanced = gives == Gives::value ? !emit->status && emit->depth == 1
                                              : emit->status && emit->depth == 0;
  if (!balanced) emit->unbalanced = true;

  // Example: with 3 values pending and a child peaking at 6, peak is 9, more than 8, so the
  // child's code is wrapped in the spill calls and counts only as the one value it leaves, giving
  // 4.
  std::uint32_t peak = pending + emit->peak;
  if (gives == Gives::value && peak > kX87Registers) {
    emit_spill_around(state, emit, start);
    peak = pending + 1;
  }
  emit->depth = pending + (gives == Gives::value ? 1 : 0);
  emit->peak = peak > parent_peak ? peak : parent_peak;
  emit->status = gives == Gives::status;
}

}  // namespace

void emit_operand(StateBlock* state, const ExprNode* child, EmitState* emit) {
  emit_child(state, child, emit, child->node_class->emit, Gives::value);
}

void emit_number_operand(StateBlock* state, const ExprNode* child, EmitState* emit) {
  emit_child(state, child, emit, child->node_class->emit_number, Gives::value);
}

void emit_status_operand(StateBlock* state, const ExprNode* child, EmitState* emit) {
  emit_child(state, child, emit, child->node_class->emit, Gives::status);
}
