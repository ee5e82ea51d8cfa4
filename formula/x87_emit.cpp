#include "formula/x87_emit.h"

#include <cstring>

#include "formula/code_entry.h"
#include "formula/expr_node.h"

namespace {

void write_u32(std::uint8_t* at, std::uint32_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
  at[2] = static_cast<std::uint8_t>(value >> 16);
  at[3] = static_cast<std::uint8_t>(value >> 24);
}

void put2(StateBlock* state, EmitState* emit, std::uint8_t b0, std::uint8_t b1) {
  std::uint8_t* at = claim_code_bytes(state, emit, 2);
  at[0] = b0;
  at[1] = b1;
}

// Two opcode bytes followed by a 32-bit absolute operand.
void put2_u32(StateBlock* state, EmitState* emit, std::uint8_t b0, std::uint8_t b1, std::uint32_t value) {
  std::uint8_t* at = claim_code_bytes(state, emit, 6);
  at[0] = b0;
  at[1] = b1;
  write_u32(at + 2, value);
}

void put1_u32(StateBlock* state, EmitState* emit, std::uint8_t b0, std::uint32_t value) {
  std::uint8_t* at = claim_code_bytes(state, emit, 5);
  at[0] = b0;
  write_u32(at + 1, value);
}

// Bookkeeping of the x87 stack the code leaves behind it.
void note_push(EmitState* emit, std::uint32_t count) {
  emit->depth += count;
  if (emit->depth > emit->peak) emit->peak = emit->depth;
  emit->status = false;
}

void note_use(EmitState* emit, std::uint32_t count) {
  if (emit->depth < count) {
    emit->unbalanced = true;
    emit->depth = count;
  }
  emit->status = false;
}

void note_pop(EmitState* emit, std::uint32_t count) {
  note_use(emit, count);
  emit->depth -= count;
}

// st(0) = scale * log2 st(0), the scale pushed by the constant load D9 `load_scale`.
void put_scaled_log2(StateBlock* state, EmitState* emit, std::uint8_t load_scale) {
  note_use(emit, 1);
  put2(state, emit, 0xD9, load_scale);  // fldln2 or fldlg2
  note_push(emit, 1);
  put2(state, emit, 0xD9, 0xC9);        // fxch st(1)
  put2(state, emit, 0xD9, 0xF1);        // fyl2x: scale * log2 x
  note_pop(emit, 1);
}

}  // namespace

void emit_load_double(StateBlock* state, EmitState* emit, const double* address) {
  put2_u32(state, emit, 0xDD, 0x05, address_operand(address));  // fld qword [a32]
  note_push(emit, 1);
}

void emit_load_sample(StateBlock* state, EmitState* emit) {
  put2(state, emit, 0xDD, 0x02);  // fld qword [edx]
  note_push(emit, 1);
}

void emit_load_single(StateBlock* state, EmitState* emit, const float* address) {
  put2_u32(state, emit, 0xD9, 0x05, address_operand(address));  // fld dword [a32]
  note_push(emit, 1);
}

void emit_change_sign(StateBlock* state, EmitState* emit) {
  put2(state, emit, 0xD9, 0xE0);  // fchs
  note_use(emit, 1);
}

void emit_absolute(StateBlock* state, EmitState* emit) {
  put2(state, emit, 0xD9, 0xE1);  // fabs
  note_use(emit, 1);
}

void emit_square_root(StateBlock* state, EmitState* emit) {
  put2(state, emit, 0xD9, 0xFA);  // fsqrt
  note_use(emit, 1);
}

void emit_square(StateBlock* state, EmitState* emit) {
  put2(state, emit, 0xD8, 0xC8);  // fmul st, st(0)
  note_use(emit, 1);
}

void emit_natural_log(StateBlock* state, EmitState* emit) {
  put_scaled_log2(state, emit, 0xED);  // fldln2: ln 2 * log2 x
}

void emit_common_log(StateBlock* state, EmitState* emit) {
  put_scaled_log2(state, emit, 0xEC);  // fldlg2: log10 2 * log2 x
}

void emit_divide_by_single(StateBlock* state, EmitState* emit, const float* address) {
  put2_u32(state, emit, 0xD8, 0x35, address_operand(address));  // fdiv dword [a32]
  note_use(emit, 1);
}

void emit_add_pop(StateBlock* state, EmitState* emit) {
  put2(state, emit, 0xDE, 0xC1);  // faddp st(1), st
  note_pop(emit, 2);
  note_push(emit, 1);
}

void emit_subtract_pop(StateBlock* state, EmitState* emit) {
  put2(state, emit, 0xDE, 0xE9);  // fsubp st(1), st: st(1) - st
  note_pop(emit, 2);
  note_push(emit, 1);
}

void emit_reverse_subtract_pop(StateBlock* state, EmitState* emit) {
  put2(state, emit, 0xDE, 0xE1);  // fsubrp st(1), st: st - st(1)
  note_pop(emit, 2);
  note_push(emit, 1);
}

void emit_multiply_pop(StateBlock* state, EmitState* emit) {
  put2(state, emit, 0xDE, 0xC9);  // fmulp st(1), st
  note_pop(emit, 2);
  note_push(emit, 1);
}

void emit_divide_pop(StateBlock* state, EmitState* emit) {
  put2(state, emit, 0xDE, 0xF9);  // fdivp st(1), st: st(1) / st
  note_pop(emit, 2);
  note_push(emit, 1);
}

void emit_compare_status(StateBlock* state, EmitState* emit) {
  put2(state, emit, 0xDE, 0xD9);  // fcompp: st against st(1), pop both
  put2(state, emit, 0xDF, 0xE0);  // fnstsw ax
  note_pop(emit, 2);
  emit->status = true;
}

void emit_push_status(StateBlock* state, EmitState* emit) {
  *claim_code_bytes(state, emit, 1) = 0x50;  // push eax
  emit->status = false;
}

void emit_or_pushed_status(StateBlock* state, EmitState* emit) {
  std::uint8_t* at = claim_code_bytes(state, emit, 6);
  at[0] = 0x0B;  // or eax, [esp]
  at[1] = 0x04;
  at[2] = 0x24;
  at[3] = 0x83;  // add esp, 4
  at[4] = 0xC4;
  at[5] = 0x04;
  emit->status = true;
}

void emit_load_status(StateBlock* state, EmitState* emit, std::uint32_t status) {
  put1_u32(state, emit, 0xB8, status);  // mov eax, imm32
  emit->status = true;
}

void emit_load_accumulator(StateBlock* state, EmitState* emit, std::uint32_t value) {
  put1_u32(state, emit, 0xB8, value);  // mov eax, imm32
  emit->status = false;
}

void emit_call_indirect(StateBlock* state, EmitState* emit, const void* slot, std::uint32_t operands,
                        std::uint32_t results, std::uint32_t scratch) {
  put2_u32(state, emit, 0xFF, 0x15, address_operand(slot));  // call dword [a32]
  note_use(emit, operands);
  note_push(emit, scratch);
  emit->depth -= scratch + operands;
  note_push(emit, results);
}

void emit_call_apply(StateBlock* state, EmitState* emit, const NodeClass* node_class, std::uint32_t operands,
                     std::uint32_t results) {
  emit_call_indirect(state, emit, &node_class->apply, operands, results, node_class->apply_scratch);
}

void emit_return(StateBlock* state, EmitState* emit) {
  *claim_code_bytes(state, emit, 1) = 0xC3;  // ret
}

void emit_spill_around(StateBlock* state, EmitState* emit, std::uint32_t start) {
  const std::uint32_t end = code_length(emit);
  claim_code_bytes(state, emit, 6);  // may move the buffer: work with offsets
  std::uint8_t* code = emit->buffer->code;
  std::memmove(code + start + 6, code + start, end - start);
  code[start] = 0xFF;  // call dword [enter slot]
  code[start + 1] = 0x15;
  write_u32(code + start + 2, address_operand(&x87_spill_slots[0]));
  put2_u32(state, emit, 0xFF, 0x15, address_operand(&x87_spill_slots[1]));  // call dword [leave slot]
}
