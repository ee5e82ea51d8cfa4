// The assembly seams: entering compiled code, calling C++ from it through the
// trampoline, running x87 routines from C++, and spilling the x87 stack.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

#include "codegen_test_support.h"
#include "formula/code_entry.h"
#include "formula/x87_emit.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

namespace {

// A C++ routine for compiled code: (a, b) -> (a - b), and records what it saw.
struct SeenByRoutine {
  const void* sample;
  const void* frame;
  std::uint32_t accumulator;
  std::uint16_t tag_word;  // the x87 stack the C++ code got
};
SeenByRoutine seen;

extern "C" void test_subtract_routine(X87CallContext* context) {
  seen = {context->sample, context->frame, context->accumulator, x87_tag_word()};
  context->values[0] = context->values[0] - context->values[1];
  context->accumulator = 0;
}
QLX_X87_CPP_ROUTINE(test_subtract_stub, test_subtract_routine, 2, 1);
const ApplyRoutine kSubtractSlot = test_subtract_stub;

// (a, b, c) -> (c, b, a)
extern "C" void test_reverse_routine(X87CallContext* context) {
  const long double first = context->values[0];
  context->values[0] = context->values[2];
  context->values[2] = first;
}
QLX_X87_CPP_ROUTINE(test_reverse_stub, test_reverse_routine, 3, 3);
const ApplyRoutine kReverseSlot = test_reverse_stub;

void put_bytes(StateBlock* state, EmitState* emit, std::initializer_list<std::uint8_t> bytes) {
  std::uint8_t* at = claim_code_bytes(state, emit, static_cast<std::uint32_t>(bytes.size()));
  for (std::uint8_t byte : bytes) *at++ = byte;
}

class CodegenEntryTest : public CodegenTest {
 protected:
  void SetUp() override {
    CodegenTest::SetUp();
    state = create_state_block();
    begin_code_buffer(state, &emit);
  }
  void TearDown() override {
    free_code_buffer(state, emit.buffer);
    CodegenTest::TearDown();
  }
  StateBlock* state = nullptr;
  EmitState emit{};
};

struct FakeSample {
  double coordinate;
  double other;
};

TEST_F(CodegenEntryTest, CodeReadsTheSampleRecordThroughEdx) {
  const FakeSample sample{2.75, 0.0};
  emit_load_sample(state, &emit);
  emit_return(state, &emit);
  EXPECT_EQ(run_compiled_value(emit.buffer, &sample, nullptr), 2.75L);
}

TEST_F(CodegenEntryTest, CodeFindsThePlotFrameInEbp) {
  int frame = 0;
  put_bytes(state, &emit, {0x89, 0xE8});  // mov eax, ebp
  emit_return(state, &emit);
  EXPECT_EQ(run_compiled_status(emit.buffer, nullptr, &frame),
            static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&frame)) & 0xFFFF);
}

TEST_F(CodegenEntryTest, StatusCodeReturnsTheComparisonOfRightAgainstLeft) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double left, right;
    std::uint32_t status;  // C3 C2 C0 of the status word
  };
  const Case cases[] = {
      {2.0, 1.0, 0x0100},  // right < left: C0
      {1.0, 2.0, 0x0000},
      {2.0, 2.0, 0x4000},  // equal: C3
      {nan, 2.0, 0x4500},  // unordered: C3 C2 C0
      {2.0, nan, 0x4500},
  };
  for (const Case& c : cases) {
    EmitState one;
    begin_code_buffer(state, &one);
    emit_load_double(state, &one, &c.left);
    emit_load_double(state, &one, &c.right);
    emit_compare_status(state, &one);
    emit_return(state, &one);
    EXPECT_EQ(run_compiled_status(one.buffer, nullptr, nullptr) & 0x4500, c.status) << c.left << " " << c.right;
    free_code_buffer(state, one.buffer);
  }
}

TEST_F(CodegenEntryTest, TripleCodeReturnsThreeValuesFirstDeepest) {
  const double values[3] = {1.0, 2.0, 3.0};
  for (const double& value : values) emit_load_double(state, &emit, &value);
  emit_return(state, &emit);
  long double results[3] = {};
  run_compiled_triple(emit.buffer, nullptr, nullptr, results);
  EXPECT_EQ(results[0], 1.0L);
  EXPECT_EQ(results[1], 2.0L);
  EXPECT_EQ(results[2], 3.0L);
}

TEST_F(CodegenEntryTest, TheThunkKeepsEbxEsiEdiAndEbp) {
  put_bytes(state, &emit, {0xBB, 0xEF, 0xBE, 0xAD, 0xDE});  // mov ebx, 0xDEADBEEF
  put_bytes(state, &emit, {0xBE, 0xEF, 0xBE, 0xAD, 0xDE});  // mov esi, 0xDEADBEEF
  put_bytes(state, &emit, {0xBF, 0xEF, 0xBE, 0xAD, 0xDE});  // mov edi, 0xDEADBEEF
  put_bytes(state, &emit, {0xBD, 0xEF, 0xBE, 0xAD, 0xDE});  // mov ebp, 0xDEADBEEF
  put_bytes(state, &emit, {0xD9, 0xEE});                    // fldz
  emit_return(state, &emit);
  std::uint32_t kept[4] = {};
  CodeBuffer* code = emit.buffer;
  std::uint32_t* out = kept;
  asm volatile(
      "pushl %%ebp\n\tpushl %%ebx\n\tpushl %%esi\n\tpushl %%edi\n\t"
      "pushl %[out]\n\t"
      "movl $0x11111111, %%ebx\n\tmovl $0x22222222, %%esi\n\t"
      "movl $0x33333333, %%edi\n\tmovl $0x44444444, %%ebp\n\t"
      "pushl $0\n\tpushl $0\n\tpushl %[code]\n\t"
      "call _run_compiled_value\n\t"
      "addl $12, %%esp\n\t"
      "fstp %%st(0)\n\t"
      "popl %%eax\n\t"
      "movl %%ebx, (%%eax)\n\tmovl %%esi, 4(%%eax)\n\tmovl %%edi, 8(%%eax)\n\tmovl %%ebp, 12(%%eax)\n\t"
      "popl %%edi\n\tpopl %%esi\n\tpopl %%ebx\n\tpopl %%ebp"
      : [code] "+c"(code), [out] "+d"(out)
      :
      : "eax", "memory", "cc");
  EXPECT_EQ(kept[0], 0x11111111u);
  EXPECT_EQ(kept[1], 0x22222222u);
  EXPECT_EQ(kept[2], 0x33333333u);
  EXPECT_EQ(kept[3], 0x44444444u);
}

// Generated code calls the C++ subtraction with `beneath` values pending
// under its two operands, then adds them all and the sample again (EDX kept).
long double run_subtract_call(StateBlock* state, std::uint32_t beneath, const FakeSample* sample, const void* frame) {
  static const double kValues[] = {10.0, 20.0, 30.0, 40.0, 50.0, 60.0};
  static const double kLeft = 9.0;
  EmitState emit;
  begin_code_buffer(state, &emit);
  for (std::uint32_t i = 0; i < beneath; ++i) emit_load_double(state, &emit, &kValues[i]);
  emit_load_double(state, &emit, &kLeft);
  emit_load_sample(state, &emit);
  emit_load_accumulator(state, &emit, 0x600D);
  emit_call_indirect(state, &emit, &kSubtractSlot, 2, 1, 0);
  for (std::uint32_t i = 0; i < beneath; ++i) emit_add_pop(state, &emit);
  emit_load_sample(state, &emit);
  emit_add_pop(state, &emit);
  emit_return(state, &emit);
  const long double value = run_compiled_value(emit.buffer, sample, frame);
  free_code_buffer(state, emit.buffer);
  return value;
}

TEST_F(CodegenEntryTest, TrampolineCallsCppWithAnEmptyStackAndKeepsWhatLiesBeneath) {
  const FakeSample sample{4.0, 0.0};
  int frame = 0;
  for (std::uint32_t beneath : {0u, 1u, 6u}) {
    SCOPED_TRACE(beneath);
    seen = {};
    const long double expected = 9.0L - 4.0L + 4.0L + 10.0L * beneath * (beneath + 1) / 2;
    EXPECT_EQ(run_subtract_call(state, beneath, &sample, &frame), expected);
    EXPECT_EQ(seen.sample, &sample);
    EXPECT_EQ(seen.frame, &frame);
    EXPECT_EQ(seen.accumulator, 0x600Du);
    EXPECT_EQ(seen.tag_word, 0xFFFF);
  }
}

TEST_F(CodegenEntryTest, TrampolineReturnsThreeResultsFirstDeepest) {
  const double values[3] = {1.0, 2.0, 3.0};
  for (const double& value : values) emit_load_double(state, &emit, &value);
  emit_call_indirect(state, &emit, &kReverseSlot, 3, 3, 0);
  emit_return(state, &emit);
  long double results[3] = {};
  run_compiled_triple(emit.buffer, nullptr, nullptr, results);
  EXPECT_EQ(results[0], 3.0L);
  EXPECT_EQ(results[1], 2.0L);
  EXPECT_EQ(results[2], 1.0L);
}

TEST_F(CodegenEntryTest, SpillGivesASubtreeAllEightRegisters) {
  // Seven values pending, then eight more inside the spill: fifteen in all.
  static const double kOne = 1.0;
  for (int i = 0; i < 7; ++i) emit_load_double(state, &emit, &kOne);
  emit_call_indirect(state, &emit, &x87_spill_slots[0], 0, 0, 0);
  for (int i = 0; i < 7; ++i) emit_load_double(state, &emit, &kOne);
  emit_load_sample(state, &emit);
  for (int i = 0; i < 7; ++i) emit_add_pop(state, &emit);
  emit_call_indirect(state, &emit, &x87_spill_slots[1], 1, 1, 0);
  for (int i = 0; i < 7; ++i) emit_add_pop(state, &emit);
  emit_return(state, &emit);
  const FakeSample sample{0.5, 0.0};
  EXPECT_EQ(run_compiled_value(emit.buffer, &sample, nullptr), 14.5L);
}

TEST_F(CodegenEntryTest, SpillKeepsTheControlWord) {
  static const double kThird = 3.0;
  static const double kOne = 1.0;
  emit_load_double(state, &emit, &kOne);
  emit_load_double(state, &emit, &kThird);
  emit_divide_pop(state, &emit);  // 1/3 in 64 bits, pending across the spill
  emit_call_indirect(state, &emit, &x87_spill_slots[0], 0, 0, 0);
  emit_load_double(state, &emit, &kOne);
  emit_load_double(state, &emit, &kThird);
  emit_divide_pop(state, &emit);  // needs the program's precision again
  emit_call_indirect(state, &emit, &x87_spill_slots[1], 1, 1, 0);
  emit_subtract_pop(state, &emit);
  emit_return(state, &emit);
  // Rounding toward zero: 1/3 differs from the round-to-nearest value.
  const std::uint16_t toward_zero = 0x1F3F;
  asm volatile("fldcw %0" : : "m"(toward_zero));
  const long double difference = run_compiled_value(emit.buffer, nullptr, nullptr);
  std::uint16_t control = 0;
  asm volatile("fnstcw %0" : "=m"(control));
  restore_program_control_word();
  EXPECT_TRUE(same_bits(difference, 0.0L));
  EXPECT_EQ(control & ~0x40, toward_zero);  // bit 6 is reserved and reads as 1
}

}  // namespace
