// Instruction emitters and code buffers: exact bytes, the x87 bookkeeping,
// and what the instructions compute when run.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "codegen_test_support.h"
#include "formula/code_entry.h"
#include "formula/x87_emit.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

namespace {

// The emitters embed an operand's address rather than its value, so these constants need static
// storage: the expected bytes carry their addresses, and the run tests read them when the code
// executes.
const double kOne = 1.0;
const float kHundred = 100.0f;
const float kSingleOne = 1.0f;
// Only the address of its apply member is used, inside the expected call bytes; nothing in these
// tests runs the call, so the function slots can stay null.
const NodeClass kCalledClass = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 3};

using EmitStep = void (*)(StateBlock*, EmitState*);

// One emitter with the exact bytes it must write and the stack bookkeeping expected around it;
// depth_before is preset as both depth and peak before the step runs.
struct ByteCase {
  const char* name;
  EmitStep step;
  std::vector<std::uint8_t> bytes;
  std::uint32_t depth_before;
  std::uint32_t depth_after;
  // The highest depth seen during the step. Because peak starts at depth_before, a step that only
  // pops reports its starting depth: natural log starts at 1, pushes a constant (peak 2), and its
  // combining instruction leaves 1.
  std::uint32_t peak;
  // Expected emit.status afterwards: the compare, combine-pushed-status and load-status cases set
  // it, while push status and load accumulator do not.
  bool status;
};

// Appends the operand's address to the opcode bytes, so the expectation matches wherever the
// constant lies in this process. A double load is {0xDD, 0x05} plus a four-byte address, the six
// bytes the growth tests count on.
std::vector<std::uint8_t> with_address(std::vector<std::uint8_t> bytes, const void* address) {
  append_address(bytes, address);
  return bytes;
}

std::vector<ByteCase> byte_cases() {
  return {
      {"load double", [](StateBlock* s, EmitState* e) { emit_load_double(s, e, &kOne); },
       with_address({0xDD, 0x05}, &kOne), 0, 1, 1, false},
      {"load sample", [](StateBlock* s, EmitState* e) { emit_load_sample(s, e); }, {0xDD, 0x02}, 0, 1, 1, false},
      {"load single", [](StateBlock* s, EmitState* e) { emit_load_single(s, e, &kSingleOne); },
       with_address({0xD9, 0x05}, &kSingleOne), 2, 3, 3, false},
      {"change sign", [](StateBlock* s, EmitState* e) { emit_change_sign(s, e); }, {0xD9, 0xE0}, 1, 1, 1, false},
      {"absolute", [](StateBlock* s, EmitState* e) { emit_absolute(s, e); }, {0xD9, 0xE1}, 1, 1, 1, false},
      {"square root", [](StateBlock* s, EmitState* e) { emit_square_root(s, e); }, {0xD9, 0xFA}, 1, 1, 1, false},
      {"square", [](StateBlock* s, EmitState* e) { emit_square(s, e); }, {0xD8, 0xC8}, 1, 1, 1, false},
      {"natural log", [](StateBlock* s, EmitState* e) { emit_natural_log(s, e); },
       {0xD9, 0xED, 0xD9, 0xC9, 0xD9, 0xF1}, 1, 1, 2, false},
      {"common log", [](StateBlock* s, EmitState* e) { emit_common_log(s, e); },
       {0xD9, 0xEC, 0xD9, 0xC9, 0xD9, 0xF1}, 1, 1, 2, false},
      {"percent", [](StateBlock* s, EmitState* e) { emit_divide_by_single(s, e, &kHundred); },
       with_address({0xD8, 0x35}, &kHundred), 1, 1, 1, false},
      {"add", [](StateBlock* s, EmitState* e) { emit_add_pop(s, e); }, {0xDE, 0xC1}, 2, 1, 2, false},
      {"subtract", [](StateBlock* s, EmitState* e) { emit_subtract_pop(s, e); }, {0xDE, 0xE9}, 2, 1, 2, false},
      {"reverse subtract", [](StateBlock* s, EmitState* e) { emit_reverse_subtract_pop(s, e); }, {0xDE, 0xE1},
       2, 1, 2, false},
      {"multiply", [](StateBlock* s, EmitState* e) { emit_multiply_pop(s, e); }, {0xDE, 0xC9}, 2, 1, 2, false},
      {"divide", [](StateBlock* s, EmitState* e) { emit_divide_pop(s, e); }, {0xDE, 0xF9}, 2, 1, 2, false},
      {"compare", [](StateBlock* s, EmitState* e) { emit_compare_status(s, e); }, {0xDE, 0xD9, 0xDF, 0xE0}, 2,
       0, 2, true},
      {"push status", [](StateBlock* s, EmitState* e) { emit_push_status(s, e); }, {0x50}, 0, 0, 0, false},
      {"or pushed status", [](StateBlock* s, EmitState* e) { emit_or_pushed_status(s, e); },
       {0x0B, 0x04, 0x24, 0x83, 0xC4, 0x04}, 0, 0, 0, true},
      {"load status", [](StateBlock* s, EmitState* e) { emit_load_status(s, e, 0x4500); },
       {0xB8, 0x00, 0x45, 0x00, 0x00}, 0, 0, 0, true},
      {"load accumulator", [](StateBlock* s, EmitState* e) { emit_load_accumulator(s, e, 0x12345678); },
       {0xB8, 0x78, 0x56, 0x34, 0x12}, 0, 0, 0, false},
      {"call apply", [](StateBlock* s, EmitState* e) { emit_call_apply(s, e, &kCalledClass, 2, 1); },
       with_address({0xFF, 0x15}, &kCalledClass.apply), 3, 2, 6, false},
      {"call three results", [](StateBlock* s, EmitState* e) { emit_call_indirect(s, e, &kOne, 3, 3, 1); },
       with_address({0xFF, 0x15}, &kOne), 3, 3, 4, false},
      {"return", [](StateBlock* s, EmitState* e) { emit_return(s, e); }, {0xC3}, 0, 0, 0, false},
  };
}

TEST(CodegenEmitTest, EachEmitterWritesItsBytesAndCountsTheStack) {
  StateBlock* state = create_state_block();
  for (const ByteCase& c : byte_cases()) {
    SCOPED_TRACE(c.name);
    EmitState emit;
    begin_code_buffer(state, &emit);
    // Presetting the depth gives two-operand emitters their operands without emitting any loads,
    // so only the step's own bytes land in the buffer and unbalanced stays false.
    emit.depth = emit.peak = c.depth_before;
    c.step(state, &emit);
    EXPECT_EQ(code_bytes(emit), c.bytes);
    EXPECT_EQ(emit.depth, c.depth_after);
    EXPECT_EQ(emit.peak, c.peak);
    EXPECT_EQ(emit.status, c.status);
    EXPECT_FALSE(emit.unbalanced);
    free_code_buffer(state, emit.buffer);
  }
}

// An add reached with only one value on the stack must mark the code unbalanced. The expected
// depth of 1 shows the add leaves the count unchanged instead of taking the unsigned counter below
// zero.
TEST(CodegenEmitTest, AnInstructionShortOfOperandsMarksTheCodeUnbalanced) {
  StateBlock* state = create_state_block();
  EmitState emit;
  begin_code_buffer(state, &emit);
  emit_load_sample(state, &emit);
  emit_add_pop(state, &emit);  // one value where two are combined
  EXPECT_TRUE(emit.unbalanced);
  EXPECT_EQ(emit.depth, 1u);
  free_code_buffer(state, emit.buffer);
}

// Four bytes of each block are not counted as free: 64 gives 60, and 128 gives 128 - 4 - 61 = 63
// after the return. The return needs one byte when none is free, so the block doubles and the 60
// bytes of code move across.
TEST(CodegenEmitTest, BufferStartsAt64BytesAndDoublesKeepingItsCode) {
  StateBlock* state = create_state_block();
  EmitState emit;
  CodeBuffer* first = begin_code_buffer(state, &emit);
  EXPECT_EQ(first->size, 64u);
  EXPECT_EQ(emit.free, 60);

  // Ten 6-byte loads fill the 60 free bytes exactly; the return grows it.
  for (int i = 0; i < 10; ++i) emit_load_double(state, &emit, &kOne);
  EXPECT_EQ(emit.buffer, first);
  EXPECT_EQ(emit.free, 0);
  const std::vector<std::uint8_t> before = code_bytes(emit);
  emit_return(state, &emit);
  // Growing replaces the block, so a pointer to the old one is stale after any emit; code that
  // keeps the buffer must reread emit.buffer.
  ASSERT_NE(emit.buffer, first);
  EXPECT_EQ(emit.buffer->size, 128u);
  EXPECT_EQ(code_length(&emit), 61u);
  EXPECT_EQ(emit.free, 128 - 4 - 61);
  std::vector<std::uint8_t> expected = before;
  expected.push_back(0xC3);
  EXPECT_EQ(code_bytes(emit), expected);

  // The old block went back to the pool: the next 64-byte block is that one.
  EmitState other;
  // The first block went back to the pool when the buffer grew, so the next 64-byte request gets
  // that block again.
  EXPECT_EQ(begin_code_buffer(state, &other), first);
  free_code_buffer(state, other.buffer);
  free_code_buffer(state, emit.buffer);
}

// 200 six-byte loads make 1200 bytes of code. The block goes 64, 128, 256, 512, 1024, 2048; at
// 1024 only 1020 bytes are free, so it stops at 2048 with 844 free.
TEST(CodegenEmitTest, GrowingAgainDoublesEachTime) {
  StateBlock* state = create_state_block();
  EmitState emit;
  begin_code_buffer(state, &emit);
  for (int i = 0; i < 200; ++i) emit_load_double(state, &emit, &kOne);
  EXPECT_EQ(emit.buffer->size, 2048u);
  EXPECT_EQ(code_length(&emit), 1200u);
  EXPECT_EQ(emit.free, 2048 - 4 - 1200);
  // Each six-byte step must still begin with the load opcodes, showing every copy made during
  // growth kept the code in order.
  for (std::uint32_t i = 0; i < 1200; i += 6) {
    ASSERT_EQ(emit.buffer->code[i], 0xDD);
    ASSERT_EQ(emit.buffer->code[i + 1], 0x05);
  }
  free_code_buffer(state, emit.buffer);
}

// Two values, one instruction combining them, return: run and compare.
struct RunCase {
  const char* name;
  EmitStep step;
  // Loaded first, so it sits below right: subtract gives left - right (7 - 2 = 5) and reverse
  // subtract gives right - left (-5).
  double left;
  double right;
  // Compared bit for bit as long double, so any rounding to double would fail the case.
  long double expected;
};

class CodegenRunTest : public CodegenTest {};

TEST_F(CodegenRunTest, InstructionsComputeWhatTheirTableSays) {
  // The 1/3 case can match 1.0L / 3.0L bit for bit only if the quotient keeps the full 64-bit
  // significand instead of being rounded to double.
  const RunCase cases[] = {
      {"add", emit_add_pop, 7.0, 2.0, 9.0L},
      {"subtract: left - right", emit_subtract_pop, 7.0, 2.0, 5.0L},
      {"reverse subtract: right - left", emit_reverse_subtract_pop, 7.0, 2.0, -5.0L},
      {"multiply", emit_multiply_pop, 7.0, 2.0, 14.0L},
      {"divide: left / right", emit_divide_pop, 7.0, 2.0, 3.5L},
      {"divide keeps 64 bits", emit_divide_pop, 1.0, 3.0, 1.0L / 3.0L},
  };
  StateBlock* state = create_state_block();
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    EmitState emit;
    begin_code_buffer(state, &emit);
    emit_load_double(state, &emit, &c.left);
    emit_load_double(state, &emit, &c.right);
    c.step(state, &emit);
    emit_return(state, &emit);
    // Both pointers are null because this code reads neither a sample nor anything through the
    // second argument.
    EXPECT_TRUE(same_bits(run_compiled_value(emit.buffer, nullptr, nullptr), c.expected));
    free_code_buffer(state, emit.buffer);
  }
}

TEST_F(CodegenRunTest, OneValueInstructionsComputeWhatTheirTableSays) {
  struct OneCase {
    const char* name;
    void (*step)(StateBlock*, EmitState*);
    double operand;
    long double expected;
  };
  // Percent divides 5 by the single-precision 100 and must equal 0.05L in every bit, so the
  // division keeps extended precision.
  const OneCase cases[] = {
      {"change sign", emit_change_sign, 2.5, -2.5L},
      {"absolute", emit_absolute, -2.5, 2.5L},
      {"square root", emit_square_root, 2.0, std::sqrt(2.0L)},
      {"square", emit_square, -3.0, 9.0L},
      {"natural log", emit_natural_log, 1.0, 0.0L},
      {"common log", emit_common_log, 1000.0, 3.0L},
      {"percent", [](StateBlock* s, EmitState* e) { emit_divide_by_single(s, e, &kHundred); }, 5.0, 0.05L},
  };
  StateBlock* state = create_state_block();
  for (const OneCase& c : cases) {
    SCOPED_TRACE(c.name);
    EmitState emit;
    begin_code_buffer(state, &emit);
    emit_load_double(state, &emit, &c.operand);
    c.step(state, &emit);
    emit_return(state, &emit);
    const long double value = run_compiled_value(emit.buffer, nullptr, nullptr);
    // The logs go through a loaded constant and a second instruction, so only the double value is
    // checked. A tolerance of 1e-18 is below the spacing of doubles near 3 (about 4.4e-16), so for
    // common log the value must still round to exactly 3.
    if (c.step == emit_natural_log || c.step == emit_common_log) {
      EXPECT_NEAR(static_cast<double>(value), static_cast<double>(c.expected), 1e-18);
    } else {
      EXPECT_TRUE(same_bits(value, c.expected)) << static_cast<double>(value);
    }
    free_code_buffer(state, emit.buffer);
  }
}

}  // namespace
