// The instructions compiled formulas are made of, one emitter each. Every
// emitter appends its exact bytes to the buffer and keeps the x87 count in
// the EmitState: values pushed (depth), the most held at once (peak), and
// whether the code now leaves a comparison status in AX instead of a value.
// An instruction that finds fewer values than it consumes marks the code
// unbalanced; compile_node then replaces it.
#pragma once

#include <cstdint>

#include "formula/code_buffer.h"

struct NodeClass;

// Loads (one value more).
void emit_load_double(StateBlock* state, EmitState* emit, const double* address);  // DD 05 a32
void emit_load_sample(StateBlock* state, EmitState* emit);                         // DD 02
void emit_load_single(StateBlock* state, EmitState* emit, const float* address);   // D9 05 a32

// Operations on the top value.
void emit_change_sign(StateBlock* state, EmitState* emit);                              // D9 E0
void emit_absolute(StateBlock* state, EmitState* emit);                                 // D9 E1
void emit_square_root(StateBlock* state, EmitState* emit);                              // D9 FA
void emit_square(StateBlock* state, EmitState* emit);                                   // D8 C8
void emit_natural_log(StateBlock* state, EmitState* emit);                              // D9 ED D9 C9 D9 F1
void emit_common_log(StateBlock* state, EmitState* emit);                               // D9 EC D9 C9 D9 F1
void emit_divide_by_single(StateBlock* state, EmitState* emit, const float* address);  // D8 35 a32

// Operations combining the top two values (left beneath, right on top) into one.
void emit_add_pop(StateBlock* state, EmitState* emit);               // DE C1: left + right
void emit_subtract_pop(StateBlock* state, EmitState* emit);          // DE E9: left - right
void emit_reverse_subtract_pop(StateBlock* state, EmitState* emit);  // DE E1: right - left
void emit_multiply_pop(StateBlock* state, EmitState* emit);          // DE C9: left * right
void emit_divide_pop(StateBlock* state, EmitState* emit);            // DE F9: left / right

// Comparison statuses in AX.
void emit_compare_status(StateBlock* state, EmitState* emit);             // DE D9 DF E0
void emit_push_status(StateBlock* state, EmitState* emit);                // 50
void emit_or_pushed_status(StateBlock* state, EmitState* emit);           // 0B 04 24 83 C4 04
void emit_load_status(StateBlock* state, EmitState* emit, std::uint32_t status);  // B8 imm32

// AX set to a value that is not a status (the grid a sampler reads).
void emit_load_accumulator(StateBlock* state, EmitState* emit, std::uint32_t value);  // B8 imm32

// An indirect call of a routine of the x87 convention through the word at
// `slot`: it takes `operands` values, uses `scratch` registers beyond them
// and leaves `results` values.
void emit_call_indirect(StateBlock* state, EmitState* emit, const void* slot, std::uint32_t operands,
                        std::uint32_t results, std::uint32_t scratch);  // FF 15 a32

// A call through a class's apply slot (its scratch count from the class).
void emit_call_apply(StateBlock* state, EmitState* emit, const NodeClass* node_class, std::uint32_t operands,
                     std::uint32_t results);

void emit_return(StateBlock* state, EmitState* emit);  // C3

// Wraps the code from byte `start` to the write position, which must leave
// one value, in calls of the spill routines: FF 15 and the enter slot before
// it (the code is moved up), FF 15 and the leave slot after it. The wrapped
// code then runs on an empty x87 stack. Leaves the bookkeeping to the caller.
void emit_spill_around(StateBlock* state, EmitState* emit, std::uint32_t start);

// The address an instruction's 32-bit absolute operand holds.
inline std::uint32_t address_operand(const void* address) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address));
}
