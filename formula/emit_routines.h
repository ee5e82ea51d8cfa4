// The emit and emit_number slots of the node classes: each appends the
// node's x87 code (children first, in order, then its own instructions).
// Children are emitted in predicate form, except the operands of `&` in
// number form. A child that would not fit in the registers left is spilled
// (see emit_operand.h); a child that does not give its parent the value or
// status it combines makes the code unbalanced, and compile_node then writes
// code that yields NaN instead.
#pragma once

#include "formula/code_buffer.h"
#include "formula/expr_node.h"

// Values: DD 05 a32 (constant, record, cell), DD 02 (cell bound to the sample).
void emit_constant_node(StateBlock* state, const ExprNode* node, EmitState* emit);
void emit_constant_record(StateBlock* state, const ExprNode* node, EmitState* emit);
void emit_variable_cell(StateBlock* state, const ExprNode* node, EmitState* emit);
// Text, tuples, assignments, error nodes: no code (they have no value).
void emit_nothing(StateBlock* state, const ExprNode* node, EmitState* emit);
// StatusNode: B8 and the status; number form D9 05 and the address of 1, -1, 0 or NaN.
void emit_status_node(StateBlock* state, const ExprNode* node, EmitState* emit);
void emit_status_node_number(StateBlock* state, const ExprNode* node, EmitState* emit);

// Arithmetic, inline (one routine for both forms).
void emit_add(StateBlock* state, const ExprNode* node, EmitState* emit);               // DE C1
void emit_subtract(StateBlock* state, const ExprNode* node, EmitState* emit);          // DE E9
void emit_reverse_subtract(StateBlock* state, const ExprNode* node, EmitState* emit);  // DE E1
void emit_multiply(StateBlock* state, const ExprNode* node, EmitState* emit);          // DE C9
void emit_divide(StateBlock* state, const ExprNode* node, EmitState* emit);            // DE F9
void emit_negate(StateBlock* state, const ExprNode* node, EmitState* emit);            // D9 E0
void emit_percent(StateBlock* state, const ExprNode* node, EmitState* emit);           // D8 35 a32
void emit_abs(StateBlock* state, const ExprNode* node, EmitState* emit);               // D9 E1
void emit_sqr(StateBlock* state, const ExprNode* node, EmitState* emit);               // D8 C8
void emit_sqrt(StateBlock* state, const ExprNode* node, EmitState* emit);              // D9 FA
void emit_ln(StateBlock* state, const ExprNode* node, EmitState* emit);                // D9 ED D9 C9 D9 F1
void emit_log(StateBlock* state, const ExprNode* node, EmitState* emit);               // D9 EC D9 C9 D9 F1

// Called classes: the operands, then FF 15 and the address of the apply slot.
void emit_unary_apply(StateBlock* state, const ExprNode* node, EmitState* emit);   // UnaryNode classes
void emit_binary_apply(StateBlock* state, const ExprNode* node, EmitState* emit);  // BinaryNode classes

// Relations and `&`.
void emit_relation(StateBlock* state, const ExprNode* node, EmitState* emit);         // DE D9 DF E0
void emit_relation_number(StateBlock* state, const ExprNode* node, EmitState* emit);  // right - left, DE E1
void emit_and(StateBlock* state, const ExprNode* node, EmitState* emit);              // 50 ... 0B 04 24 83 C4 04
void emit_and_number(StateBlock* state, const ExprNode* node, EmitState* emit);       // operands' number forms, apply

// Argument-list forms: three values, first deepest.
void emit_coordinate_form(StateBlock* state, const ExprNode* node, EmitState* emit);   // vector, rectangular
void emit_coordinate_apply(StateBlock* state, const ExprNode* node, EmitState* emit);  // cylindrical, spherical
void emit_near(StateBlock* state, const ExprNode* node, EmitState* emit);              // near and folded near

// Data grids: B8 and the node's address (the grid in EAX), then FF 15 and the
// address of the class's apply slot, the sampler, which leaves one value.
void emit_data_grid(StateBlock* state, const ExprNode* node, EmitState* emit);

// Derived coordinates must be folded first: stops the program.
void emit_unfolded_stop(StateBlock* state, const ExprNode* node, EmitState* emit);
