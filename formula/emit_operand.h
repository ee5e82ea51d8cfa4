// How an emit routine emits its children. Each child is emitted as if it
// started on an empty x87 stack, so its register need (the most values it
// holds at once, its called routines' scratch registers included) is measured
// on its own. When the values its parent already has pending plus that need
// pass the eight registers, the child's code is wrapped in the spill calls
// and runs on a stack of its own; a subtree of any depth then keeps its true
// value. A child that does not leave what its parent combines marks the code
// unbalanced.
#pragma once

#include <cstdint>

#include "formula/code_buffer.h"
#include "formula/expr_node.h"

inline constexpr std::uint32_t kX87Registers = 8;

// A child whose predicate form must leave exactly one value.
void emit_operand(StateBlock* state, const ExprNode* child, EmitState* emit);

// A child whose number form must leave exactly one value (the operands of
// the number form of `&`).
void emit_number_operand(StateBlock* state, const ExprNode* child, EmitState* emit);

// A child whose predicate form must leave a comparison status in AX and no
// value (the operands of `&`).
void emit_status_operand(StateBlock* state, const ExprNode* child, EmitState* emit);
