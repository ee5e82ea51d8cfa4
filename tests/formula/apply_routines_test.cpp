// The called routines under the x87 convention of compiled code: operands
// replaced by results, values beneath them kept, no register but EAX changed,
// no more x87 registers used than the class declares, and the caller's
// control word left as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "formula/apply_routines.h"
#include "formula/node_kinds.h"
#include "formula_fixture.h"

namespace {

// Filled and read by test_x87_call (assembly below); offsets are fixed there.
struct X87Frame {
  // Each long double takes 12 bytes in this layout, so the eight fillers take 96 bytes and the
  // operands start at 96.
  long double fillers[8];        // pushed first, fillers[0] deepest
  long double operands[3];       // then the operands, operands[0] deepest
  long double results[3];        // what the routine left, results[0] deepest
  // Counts read by the assembly: how many fillers and operands it loads, and how many results it
  // pops.
  std::uint32_t filler_count;
  std::uint32_t operand_count;
  std::uint32_t result_count;
  std::uint32_t registers_kept;  // 1 when EBX, ECX, EDX, ESI, EDI and EBP survived
  // The fillers as popped after the results, so the test can check that the routine left them
  // untouched.
  long double fillers_after[8];
  std::uint32_t status_word;     // right after the routine returned
};
// These offsets are written into the assembly below as constants. If the struct changed without
// the assembly, the helper would read and write the wrong fields.
static_assert(offsetof(X87Frame, operands) == 96 && offsetof(X87Frame, results) == 132 &&
              offsetof(X87Frame, filler_count) == 168 && offsetof(X87Frame, fillers_after) == 184 &&
              offsetof(X87Frame, status_word) == 280);

// Loads the fillers and then the operands onto the x87 stack, puts marker values in six registers,
// calls the routine, and records the status word, whether the markers survived, the results and
// the fillers.
extern "C" void test_x87_call(ApplyRoutine routine, X87Frame* frame);

// After the four pushes, the routine is at esp+20 and the frame at esp+24; the name carries the
// leading underscore of 32-bit Windows C symbols. fnclex clears exception flags first, so the
// stored status shows only what the routine raised. The status is stored before EAX is reused for
// the register check, and EAX itself is never compared. Values are popped from the top down, so
// the last slot is filled first and index 0 ends up deepest.
asm(R"(
        .intel_syntax noprefix
        .text
        .globl _test_x87_call
_test_x87_call:
        push    ebp
        push    ebx
        push    esi
        push    edi
        mov     eax, [esp+20]
        mov     edx, [esp+24]
        fnclex
        mov     ecx, [edx+168]
        xor     esi, esi
1:      cmp     esi, ecx
        jae     2f
        imul    edi, esi, 12
        fld     tbyte ptr [edx+edi]
        inc     esi
        jmp     1b
2:      mov     ecx, [edx+172]
        xor     esi, esi
3:      cmp     esi, ecx
        jae     4f
        imul    edi, esi, 12
        fld     tbyte ptr [edx+edi+96]
        inc     esi
        jmp     3b
4:      mov     ebp, 0x11111111
        mov     ebx, 0x22222222
        mov     esi, 0x33333333
        mov     edi, 0x44444444
        mov     ecx, 0x55555555
        mov     edx, 0x66666666
        call    eax
        fnstsw  ax
        movzx   eax, ax
        push    eax
        xor     eax, eax
        cmp     ebp, 0x11111111
        jne     5f
        cmp     ebx, 0x22222222
        jne     5f
        cmp     esi, 0x33333333
        jne     5f
        cmp     edi, 0x44444444
        jne     5f
        cmp     ecx, 0x55555555
        jne     5f
        cmp     edx, 0x66666666
        jne     5f
        mov     eax, 1
5:      pop     ecx
        mov     edx, [esp+24]
        mov     [edx+180], eax
        mov     [edx+280], ecx
        mov     ecx, [edx+176]
6:      test    ecx, ecx
        jz      7f
        dec     ecx
        imul    edi, ecx, 12
        fstp    tbyte ptr [edx+edi+132]
        jmp     6b
7:      mov     ecx, [edx+168]
8:      test    ecx, ecx
        jz      9f
        dec     ecx
        imul    edi, ecx, 12
        fstp    tbyte ptr [edx+edi+184]
        jmp     8b
9:      pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret
        .att_syntax prefix
)");

// The control word as loaded (bit 6 is reserved and reads as set).
std::uint16_t control_word() {
  std::uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  // Clearing bit 6 lets the value be compared with the program's control word whatever that
  // reserved bit reads as.
  return word & 0xFFBF;
}

// Tag word of the x87 environment: 0xFFFF when every register is empty.
std::uint16_t tag_word() {
  // fnstenv also masks every x87 exception, so fldenv loads the same environment back at once to
  // leave the control word unchanged. In the 28-byte 32-bit layout, the tag word is the fifth
  // 16-bit word.
  std::uint16_t environment[14];
  asm volatile("fnstenv %0\n\tfldenv %0" : "=m"(environment));
  return environment[4];
}

struct RoutineCase {
  const char* name;
  ApplyRoutine routine;
  std::uint32_t operands;
  std::uint32_t results;
  std::uint32_t scratch;  // x87 registers the routine may use beyond its operands
};

// A NaN operand checks that each routine lets NaN through without breaking the stack rules.
const long double kNaN = std::numeric_limits<long double>::quiet_NaN();

// Operand sets for each arity, with zero, negative values, large values and NaN, so each routine's
// edge paths also run under the convention checks.
std::vector<std::vector<long double>> samples_for(std::uint32_t operands) {
  switch (operands) {
    case 1: return {{0.3L}, {1.7L}, {-2.5L}, {5.5L}, {0.0L}, {-0.75L}, {1e4L}, {kNaN}};
    case 2: return {{2.5L, 1.5L}, {-8, 1.0L / 3}, {-2, 3}, {-0.5L, 2.5L}, {0, 0}, {0.5L, -0.25L}, {-8, 0.5L}};
    default: return {{2, 1, 0.5L}, {1, 1e30L, 2}, {1, 2, 1e30L}};
  }
}

// Fillers get the distinct values 1000 + i, so a filler that was swapped or overwritten shows up.
// The zeroed frame gives unused slots known bits.
X87Frame call(const RoutineCase& item, const std::vector<long double>& operands, std::uint32_t fillers) {
  X87Frame frame;
  std::memset(&frame, 0, sizeof frame);
  for (std::uint32_t i = 0; i < 8; ++i) frame.fillers[i] = 1000 + i;
  for (std::uint32_t i = 0; i < item.operands; ++i) frame.operands[i] = operands[i];
  frame.filler_count = fillers;
  frame.operand_count = item.operands;
  frame.result_count = item.results;
  test_x87_call(item.routine, &frame);
  return frame;
}

class RoutineConventionTest : public ::testing::TestWithParam<RoutineCase> {
 protected:
  // Each case starts from the program's control word, and the test expects it back unchanged
  // afterwards.
  void SetUp() override { restore_program_control_word(); }
};

TEST_P(RoutineConventionTest, KeepsWhatLiesBeneathAndEveryRegister) {
  const RoutineCase& item = GetParam();
  const std::uint32_t used = item.operands + item.scratch;
  ASSERT_LE(used, 8u);
  // The fillers leave the routine exactly the registers it declares. With one operand and one
  // scratch register, used is 2 and 6 fillers go beneath. With three operands, three results and
  // no scratch, 5 fillers go beneath. A routine that takes more registers than it declares
  // overflows the stack, which sets the fault bit checked below.
  const std::uint32_t fillers = 8 - (used > item.results ? used : item.results);
  for (const std::vector<long double>& operands : samples_for(item.operands)) {
    // Each sample runs once on an empty stack and once crowded; the results must match bit for
    // bit, so crowding must not change the value.
    const X87Frame alone = call(item, operands, 0);
    const X87Frame crowded = call(item, operands, fillers);
    EXPECT_EQ(alone.registers_kept, 1u) << item.name;
    EXPECT_EQ(crowded.status_word & 0x40, 0u) << item.name << ": x87 stack fault with " << fillers << " beneath";
    for (std::uint32_t i = 0; i < item.results; ++i) {
      EXPECT_TRUE(same_bits(alone.results[i], crowded.results[i])) << item.name << " result " << i;
    }
    for (std::uint32_t i = 0; i < fillers; ++i) {
      EXPECT_TRUE(same_bits(crowded.fillers_after[i], 1000.0L + i)) << item.name << " filler " << i;
    }
    // The helper pops every result and filler, so any register still in use means the routine left
    // extra values behind.
    EXPECT_EQ(tag_word(), 0xFFFF) << item.name << " left values on the x87 stack";
    EXPECT_EQ(control_word(), 0x133F) << item.name;
  }
}

// Uses the class's own apply_scratch, so the declared count is what gets tested.
#define QLX_CLASS_ROUTINE(node_class, operands, results) \
  RoutineCase { #node_class, node_class.apply, operands, results, node_class.apply_scratch }

INSTANTIATE_TEST_SUITE_P(Classes, RoutineConventionTest, ::testing::Values(
    QLX_CLASS_ROUTINE(SignClass, 1, 1), QLX_CLASS_ROUTINE(OneClass, 1, 1), QLX_CLASS_ROUTINE(NonnegClass, 1, 1),
    QLX_CLASS_ROUTINE(CeilingClass, 1, 1), QLX_CLASS_ROUTINE(FloorClass, 1, 1),
    QLX_CLASS_ROUTINE(GammaClass, 1, 1), QLX_CLASS_ROUTINE(FactorialClass, 1, 1),
    QLX_CLASS_ROUTINE(SinClass, 1, 1), QLX_CLASS_ROUTINE(CosClass, 1, 1), QLX_CLASS_ROUTINE(TanClass, 1, 1),
    QLX_CLASS_ROUTINE(CotClass, 1, 1), QLX_CLASS_ROUTINE(CscClass, 1, 1), QLX_CLASS_ROUTINE(SecClass, 1, 1),
    QLX_CLASS_ROUTINE(SinhClass, 1, 1), QLX_CLASS_ROUTINE(CoshClass, 1, 1), QLX_CLASS_ROUTINE(TanhClass, 1, 1),
    QLX_CLASS_ROUTINE(CothClass, 1, 1), QLX_CLASS_ROUTINE(CschClass, 1, 1), QLX_CLASS_ROUTINE(SechClass, 1, 1),
    QLX_CLASS_ROUTINE(AsinhClass, 1, 1), QLX_CLASS_ROUTINE(AcoshClass, 1, 1),
    QLX_CLASS_ROUTINE(AtanhClass, 1, 1), QLX_CLASS_ROUTINE(AcothClass, 1, 1),
    QLX_CLASS_ROUTINE(AcschClass, 1, 1), QLX_CLASS_ROUTINE(AsechClass, 1, 1),
    QLX_CLASS_ROUTINE(AsinClass, 1, 1), QLX_CLASS_ROUTINE(AcosClass, 1, 1), QLX_CLASS_ROUTINE(AtanClass, 1, 1),
    QLX_CLASS_ROUTINE(AcotClass, 1, 1), QLX_CLASS_ROUTINE(AcscClass, 1, 1), QLX_CLASS_ROUTINE(AsecClass, 1, 1),
    QLX_CLASS_ROUTINE(BetaClass, 2, 1), QLX_CLASS_ROUTINE(AngleClass, 2, 1), QLX_CLASS_ROUTINE(MinClass, 2, 1),
    QLX_CLASS_ROUTINE(MaxClass, 2, 1), QLX_CLASS_ROUTINE(PowerClass, 2, 1), QLX_CLASS_ROUTINE(AndClass, 2, 1),
    QLX_CLASS_ROUTINE(CylindricalClass, 3, 3), QLX_CLASS_ROUTINE(SphericalClass, 3, 3)));

// Inline sequences have no class, so their scratch counts are given here: none for sqrt, one each
// for ln and log.
INSTANTIATE_TEST_SUITE_P(InlineSequences, RoutineConventionTest, ::testing::Values(
    RoutineCase{"inline_sqrt", inline_sqrt, 1, 1, 0}, RoutineCase{"inline_ln", inline_ln, 1, 1, 1},
    RoutineCase{"inline_log", inline_log, 1, 1, 1}));

// Lets gtest print the routine's name, instead of the struct's bytes, in parameter names and
// failure messages.
void PrintTo(const RoutineCase& item, std::ostream* out) { *out << item.name; }

class CoordinateRoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { restore_program_control_word(); }

  void expect_triple(ApplyRoutine routine, long double a, long double b, long double c, long double x,
                     long double y, long double z) {
    long double results[3];
    call_apply_3(routine, a, b, c, results);
    const long double expected[3] = {x, y, z};
    for (int i = 0; i < 3; ++i) {
      // NaN can't be compared with EXPECT_NEAR, so it is checked with isnan.
      if (std::isnan(expected[i])) {
        EXPECT_TRUE(std::isnan(results[i])) << i;
      } else {
        EXPECT_NEAR(static_cast<double>(results[i]), static_cast<double>(expected[i]), 1e-15) << i;
      }
    }
  }
};

TEST_F(CoordinateRoutineTest, CylindricalTurnsRadiusAndAngleIntoPoints) {
  const long double half_pi = 1.5707963267948966L;
  expect_triple(apply_cylindrical, 2, half_pi, 5, 0, 2, 5);
  expect_triple(apply_cylindrical, 1, 0, -1, 1, 0, -1);
  expect_triple(apply_cylindrical, 3, 1e30L, 4, 4, kNaN, 4);  // angle out of range: (c, NaN, c)
}

TEST_F(CoordinateRoutineTest, SphericalTurnsRadiusAndAnglesIntoPoints) {
  const long double half_pi = 1.5707963267948966L;
  expect_triple(apply_spherical, 1, 0, half_pi, 1, 0, 0);
  expect_triple(apply_spherical, 2, half_pi, half_pi, 0, 2, 0);
  expect_triple(apply_spherical, 2, 0, 0, 0, 0, 2);
  expect_triple(apply_spherical, 2, 1e30L, 0, kNaN, kNaN, 2);     // only b out of range
  expect_triple(apply_spherical, 2, 0, 1e30L, kNaN, kNaN, kNaN);  // c out of range
}

// Per the table, a negative base gives a real result only when the exponent is a fraction with an
// odd denominator (1/3, 2/3, 0.2). Even denominators (1/2, 1/4, 1/6) give NaN. Zero to a negative
// power gives 0, and 0^0 gives NaN.
TEST(PowerRoutineTest, NegativeBaseNeedsAnOddDenominator) {
  restore_program_control_word();
  struct Case {
    long double base, exponent, expected;
  };
  const Case cases[] = {
      {-8, 1.0L / 3, -2},   {-8, 2.0L / 3, 4},   {-1, 1.0L / 3, -1}, {-32, 0.2L, -2},
      {-8, 0.5L, kNaN},     {-8, 0.25L, kNaN},   {-8, 1.0L / 6, kNaN}, {-2, -2, 0.25L},
      {-2, 3, -8},          {-8, kNaN, kNaN},    {kNaN, 0, kNaN},    {0, -1, 0},
      {0, 0, kNaN},         {0, kNaN, kNaN},     {4, 0.5L, 2},       {2, -1, 0.5L},
  };
  for (const Case& item : cases) {
    const long double value = call_apply_2(apply_power, item.base, item.exponent);
    if (std::isnan(item.expected)) {
      EXPECT_TRUE(std::isnan(value)) << static_cast<double>(item.base) << " ^ " << static_cast<double>(item.exponent);
    } else {
      EXPECT_NEAR(static_cast<double>(value), static_cast<double>(item.expected), 1e-17)
          << static_cast<double>(item.base) << " ^ " << static_cast<double>(item.exponent);
    }
    // Checked after each call, so a routine that changes the control word is caught on the first
    // case that does it.
    EXPECT_EQ(control_word(), 0x133F);
  }
}

// gamma(1.5) and 0.5! must both return exactly gamma_coefficients[0], so factorial of x is gamma
// of x + 1. gamma(2.5) must equal 1.5 times that coefficient, one step of recursion.
TEST(GammaRoutineTest, UsesTheSeriesAtItsCentreAndRecursesOutward) {
  restore_program_control_word();
  EXPECT_TRUE(same_bits(call_apply_1(apply_gamma, 1.5L), static_cast<long double>(gamma_coefficients[0])));
  EXPECT_TRUE(same_bits(call_apply_1(apply_factorial, 0.5L), static_cast<long double>(gamma_coefficients[0])));
  EXPECT_TRUE(same_bits(call_apply_1(apply_gamma, 2.5L), 1.5L * gamma_coefficients[0]));
  // Two calls must give identical bits, so the result can't depend on anything an earlier call
  // left behind.
  EXPECT_TRUE(same_bits(call_apply_1(apply_gamma, 2000.0L), call_apply_1(apply_gamma, 2000.0L)));
  // 2000.5 overflows to infinity, while 2000 stays finite.
  EXPECT_TRUE(std::isinf(call_apply_1(apply_gamma, 2000.5L)));
  EXPECT_TRUE(std::isnan(call_apply_1(apply_gamma, -1e30L)));
  EXPECT_TRUE(std::isnan(call_apply_1(apply_gamma, -std::numeric_limits<long double>::infinity())));
  EXPECT_EQ(control_word(), 0x133F);
}

}  // namespace
