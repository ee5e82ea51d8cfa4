// The assembly seams between C++ and compiled formulas.
//
// Compiled code is a near procedure entered with the current SampleRecord in
// EDX and the plot's RenderFrame in EBP; the run_compiled_* thunks enter it
// from C++ (keeping EBP, EBX, ESI and EDI) and collect what it leaves. Called
// routines of the x87 convention take their operands from the x87 stack (the
// first deepest), leave their results there and keep every register but EAX;
// the C++ routine trampoline lets compiled code call a C++ function, which
// expects an empty x87 stack.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formula/code_buffer.h"
#include "formula/expr_node.h"

// Compiled code that leaves one value (a formula in number form, or a plain
// formula in predicate form).
extern "C" long double run_compiled_value(const CodeBuffer* code, const void* sample, const void* frame);

// Compiled predicate code of a relation or `&`: the comparison status word
// (C0 bit 8, C2 bit 10, C3 bit 14), nothing left on the x87 stack.
extern "C" std::uint32_t run_compiled_status(const CodeBuffer* code, const void* sample, const void* frame);

// Compiled code of a coordinate form: three values, the first at results[0].
extern "C" void run_compiled_triple(const CodeBuffer* code, const void* sample, const void* frame,
                                    long double results[3]);

// What a call through the trampoline reads and leaves, seen from C++.
struct X87CallContext {
  long double values[3];      // operands in (the first at 0), results out (the first at 0)
  const void* sample;         // EDX: the current SampleRecord
  const void* frame;          // EBP: the plot's RenderFrame
  std::uint32_t accumulator;  // EAX at the call; EAX at the return
};
static_assert(sizeof(long double) == 12);
static_assert(offsetof(X87CallContext, sample) == 36 && offsetof(X87CallContext, frame) == 40 &&
              offsetof(X87CallContext, accumulator) == 44 && sizeof(X87CallContext) == 48);

// A C++ function that compiled code may call through the trampoline: it
// reads its operands from the context and writes its results (and, when it
// wants, the accumulator) back into it.
using X87CppRoutine = void (*)(X87CallContext* context);

struct X87CppDescriptor {
  X87CppRoutine routine;
  std::uint32_t operands;
  std::uint32_t results;
};
static_assert(sizeof(X87CppDescriptor) == 12);

// The common body of every C++ routine stub: stores the operands, saves the
// rest of the x87 stack (FNSAVE, control word reloaded) only when something
// lies beneath them, calls the C++ function, restores and pushes the results.
// Entered with the descriptor's address pushed above the return address.
extern "C" void qlx_x87_cpp_trampoline();

// Defines `stub`, a routine of the x87 convention that calls the extern "C"
// function `function` (an X87CppRoutine) through the trampoline with
// `operands` values in and `results` out. A stub needs no x87 register beyond
// its operands and results; use it as an `apply` slot with apply_scratch 0
// (or results - operands, when more results than operands come back).
#define QLX_X87_CPP_ROUTINE(stub, function, operands, results)                                     \
  extern "C" void stub();                                                                          \
  extern "C" const X87CppDescriptor stub##_descriptor = {function, operands, results};             \
  asm(".text\n\t.globl _" #stub "\n_" #stub ":\n\tpushl $_" #stub "_descriptor\n\t"                \
      "jmp _qlx_x87_cpp_trampoline\n")

// Spilling: compiled code wraps a subtree that would not fit the registers
// left in a call of the enter routine (saves the whole x87 state on the
// machine stack and starts with an empty one) and a call of the leave routine
// (restores it and pushes the subtree's one value on top). Compiled code
// calls them through these two words: [0] enter, [1] leave.
extern "C" void qlx_x87_spill_enter();
extern "C" void qlx_x87_spill_leave();
extern const ApplyRoutine x87_spill_slots[2];
