// Emit routines of the value nodes: constants, named constants, cells, the
// status node, and the nodes that have no value.
#include <bit>
#include <cstdint>

#include "formula/emit_routines.h"
#include "formula/node_kinds.h"
#include "formula/x87_emit.h"

namespace {

constexpr std::uint32_t kStatusC0 = 0x0100;
constexpr std::uint32_t kStatusC3 = 0x4000;

// The sign of a comparison status as a number, by C3 and C0. Compiled code
// loads them from here; NaN is the unit's default NaN, as the called
// routines make it.
const float kStatusNumbers[4] = {1.0f, -1.0f, 0.0f, std::bit_cast<float>(0xFFC00000u)};

}  // namespace

void emit_constant_node(StateBlock* state, const ExprNode* node, EmitState* emit) {
  emit_load_double(state, emit, &static_cast<const ConstantNode*>(node)->value);
}

void emit_constant_record(StateBlock* state, const ExprNode* node, EmitState* emit) {
  emit_load_double(state, emit, &static_cast<const ConstantRecord*>(node)->value);
}

void emit_variable_cell(StateBlock* state, const ExprNode* node, EmitState* emit) {
  const auto* cell = static_cast<const VariableCell*>(node);
  if (cell->binding_flags & 1) {
    emit_load_sample(state, emit);
  } else {
    emit_load_double(state, emit, &cell->value);
  }
}

void emit_nothing(StateBlock*, const ExprNode*, EmitState*) {}

void emit_status_node(StateBlock* state, const ExprNode* node, EmitState* emit) {
  emit_load_status(state, emit, static_cast<const StatusNode*>(node)->status);
}

void emit_status_node_number(StateBlock* state, const ExprNode* node, EmitState* emit) {
  const std::uint32_t status = static_cast<const StatusNode*>(node)->status;
  const std::uint32_t index = ((status & kStatusC0) ? 1 : 0) + ((status & kStatusC3) ? 2 : 0);
  emit_load_single(state, emit, &kStatusNumbers[index]);
}

void emit_data_grid(StateBlock* state, const ExprNode* node, EmitState* emit) {
  emit_load_accumulator(state, emit, address_operand(node));
  emit_call_apply(state, emit, node->node_class, 0, 1);
}
