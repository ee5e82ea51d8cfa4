// Values of every function and operator against the C library's extended
// precision functions, the sign symmetry of the hyperbolic functions at
// extreme arguments, and NaN travelling through every form.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "formula_fixture.h"

namespace {

// One parameterised case: a one-line statement, the reference value, and a relative tolerance
// scaled by the expected magnitude.
struct ValueCase {
  const char* statement;
  long double expected;
  long double tolerance;  // relative
};

// gtest calls this to name a parameter in failure output, so each case shows its statement instead
// of a byte dump of the struct.
void PrintTo(const ValueCase& item, std::ostream* out) { *out << item.statement; }

constexpr long double kClose = 1e-15L;
constexpr long double kSeries = 1e-10L;  // gamma: the stored series is good to about 4e-11
const long double kPi = 3.14159265358979323846264338327950288L;

// Each case gets a fresh FormulaTest state block from SetUp, so no variables carry over from one
// statement to the next.
class FunctionValueTest : public FormulaTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(FunctionValueTest, MatchesReference) {
  const ValueCase& item = GetParam();
  const long double value = value_of({item.statement});
  // A relative tolerance of 0 still allows 1e-18 absolute. For ln(10) with kClose, the limit is
  // about 2.3e-15. The comparison is done in double, so it does not check bits beyond double
  // precision.
  const long double allowed = item.tolerance * std::fabs(item.expected) + 1e-18L;
  EXPECT_NEAR(static_cast<double>(value), static_cast<double>(item.expected), static_cast<double>(allowed))
      << item.statement;
}

// Reciprocal functions are checked against 1 over the C library's sin, cos, tan, sinh, cosh and
// tanh. Inverse reciprocals use identities such as acoth(2) = atanh(0.5). Gamma at negative
// half-integers uses closed forms: gamma(-0.5) = -2*sqrt(pi). x! is checked as tgamma(x + 1).
// acot(-1) = 3pi/4 and asec(-2) = 2pi/3 set those ranges.
INSTANTIATE_TEST_SUITE_P(OneArgument, FunctionValueTest, ::testing::Values(
    ValueCase{"abs(-0.3)", 0.3L * 1, 0},
    ValueCase{"sqr(1.5)", 2.25L, 0},
    ValueCase{"sqrt(2)", std::sqrt(2.0L), 0},
    ValueCase{"ln(10)", std::log(10.0L), kClose},
    ValueCase{"log(2)", std::log10(2.0L), kClose},
    ValueCase{"gamma(0.5)", std::sqrt(kPi), kSeries},
    ValueCase{"gamma(1.3)", std::tgamma(1.3L), kSeries},
    ValueCase{"gamma(7.25)", std::tgamma(7.25L), kSeries},
    ValueCase{"gamma(0.1)", std::tgamma(0.1L), kSeries},
    ValueCase{"gamma(-0.5)", -2 * std::sqrt(kPi), kSeries},
    ValueCase{"gamma(-1.5)", 4 * std::sqrt(kPi) / 3, kSeries},
    ValueCase{"gamma(-2.25)", std::tgamma(-2.25L), kSeries},
    ValueCase{"0.5!", std::tgamma(1.5L), kSeries},
    ValueCase{"4.5!", std::tgamma(5.5L), kSeries},
    ValueCase{"sin(0.7)", std::sin(0.7L), kClose},
    ValueCase{"cos(0.7)", std::cos(0.7L), kClose},
    ValueCase{"tan(0.7)", std::tan(0.7L), kClose},
    ValueCase{"cot(0.7)", 1 / std::tan(0.7L), kClose},
    ValueCase{"csc(0.7)", 1 / std::sin(0.7L), kClose},
    ValueCase{"sec(0.7)", 1 / std::cos(0.7L), kClose},
    ValueCase{"sin(-100)", std::sin(-100.0L), kClose},
    ValueCase{"sinh(1.5)", std::sinh(1.5L), kClose},
    ValueCase{"cosh(1.5)", std::cosh(1.5L), kClose},
    ValueCase{"tanh(0.5)", std::tanh(0.5L), kClose},
    ValueCase{"tanh(-0.5)", -std::tanh(0.5L), kClose},
    ValueCase{"tanh(30)", 1, kClose},
    ValueCase{"coth(0.5)", 1 / std::tanh(0.5L), kClose},
    ValueCase{"coth(-2)", -1 / std::tanh(2.0L), kClose},
    ValueCase{"csch(1.5)", 1 / std::sinh(1.5L), kClose},
    ValueCase{"sech(1.5)", 1 / std::cosh(1.5L), kClose},
    ValueCase{"sinh(-700)", std::sinh(-700.0L), kClose},
    ValueCase{"asinh(2)", std::asinh(2.0L), kClose},
    ValueCase{"asinh(-2)", -std::asinh(2.0L), kClose},
    ValueCase{"acosh(2)", std::acosh(2.0L), kClose},
    ValueCase{"atanh(0.5)", std::atanh(0.5L), kClose},
    ValueCase{"atanh(-0.5)", -std::atanh(0.5L), kClose},
    ValueCase{"acoth(2)", std::atanh(0.5L), kClose},
    ValueCase{"acoth(-2)", -std::atanh(0.5L), kClose},
    ValueCase{"acsch(2)", std::asinh(0.5L), kClose},
    ValueCase{"acsch(-2)", -std::asinh(0.5L), kClose},
    ValueCase{"asech(0.5)", std::acosh(2.0L), kClose},
    ValueCase{"asin(0.5)", kPi / 6, kClose},
    ValueCase{"asin(-1)", -kPi / 2, kClose},
    ValueCase{"acos(0.5)", kPi / 3, kClose},
    ValueCase{"atan(1)", kPi / 4, kClose},
    ValueCase{"atan(-1e300)", -kPi / 2, kClose},
    ValueCase{"acot(1)", kPi / 4, kClose},
    ValueCase{"acot(-1)", 3 * kPi / 4, kClose},
    ValueCase{"acsc(2)", kPi / 6, kClose},
    ValueCase{"acsc(-2)", -kPi / 6, kClose},
    ValueCase{"asec(2)", kPi / 3, kClose},
    ValueCase{"asec(-2)", 2 * kPi / 3, kClose},
    ValueCase{"ceiling(2.5)", 3, 0},
    ValueCase{"floor(-2.5)", -3, 0}));

// beta(2, 3) = 1!*2!/4! = 2/24 = 1/12. The angle cases match atan2 with the arguments swapped:
// angle(-1, -1) = atan2(-1, -1) = -3pi/4. A negative base with an exponent of odd denominator
// gives the real odd root: 0.6 = 3/5, so (-32)^0.6 = (-2)^3 = -8.
INSTANTIATE_TEST_SUITE_P(TwoArguments, FunctionValueTest, ::testing::Values(
    ValueCase{"beta(2, 3)", 1.0L / 12, kSeries},
    ValueCase{"beta(0.5, 0.5)", kPi, kSeries},
    ValueCase{"angle(0, 1)", kPi / 2, kClose},
    ValueCase{"angle(-1, 0)", kPi, kClose},
    ValueCase{"angle(-1, -1)", -3 * kPi / 4, kClose},
    ValueCase{"min(-1, -2)", -2, 0},
    ValueCase{"max(-1, -2)", -1, 0},
    ValueCase{"2^0.5", std::sqrt(2.0L), kClose},
    ValueCase{"2.5^1.5", std::pow(2.5L, 1.5L), kClose},
    ValueCase{"10^-3", 1e-3L, kClose},
    ValueCase{"(-27)^(1/3)", -3, kClose},
    ValueCase{"(-32)^(3/5)", -8, kClose},
    ValueCase{"(-32)^0.6", -8, kClose},
    ValueCase{"(-1.5)^-3", -1 / 3.375L, kClose},
    ValueCase{"7 - 2.5", 4.5L, 0},
    ValueCase{"1.5 * -4", -6, 0},
    ValueCase{"1 / 8", 0.125L, 0}));

// Every one-argument function gives NaN for a NaN argument, and so does
// every operator and two-argument function, except where min and max choose
// the other argument.
class NanPropagationTest : public FormulaTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NanPropagationTest, GivesUndefined) {
  // These rely on x, y, r, theta, rho and phi reading as NaN after reset_variables in SetUp.
  const long double value = value_of({GetParam()});
  EXPECT_TRUE(std::isnan(value)) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Functions, NanPropagationTest, ::testing::Values(
    "abs(x)", "sign(x)", "one(x)", "nonneg(x)", "sqr(x)", "sqrt(x)", "ln(x)", "log(x)", "ceiling(x)",
    "floor(x)", "gamma(x)", "sin(x)", "cos(x)", "tan(x)", "csc(x)", "sec(x)", "cot(x)", "sinh(x)",
    "cosh(x)", "tanh(x)", "csch(x)", "sech(x)", "coth(x)", "asinh(x)", "acosh(x)", "atanh(x)",
    "acsch(x)", "asech(x)", "acoth(x)", "asin(x)", "acos(x)", "atan(x)", "acsc(x)", "asec(x)",
    "acot(x)", "beta(x, 1)", "beta(1, x)", "angle(x, 1)", "angle(1, x)", "min(1, x)", "max(x, 1)",
    "r", "theta", "rho", "phi"));

// Operands like x * 0, 0 / x, 1^x and x^0 check that identities which would give a finite value
// still give NaN when one side is NaN.
INSTANTIATE_TEST_SUITE_P(Operators, NanPropagationTest, ::testing::Values(
    "x + 1", "1 - x", "x * 0", "0 / x", "-x", "x%", "x!", "x^2", "x^0.5", "x^3", "2^x", "0^x", "1^x",
    "x^0", "(-2)^x", "|x|", "x < 1", "1 = x", "x <= 1", "x > 1", "x >= 1", "x := x", "y := x + 1"));

TEST_F(FormulaTest, AndWithAnUndefinedSideIsNegativeZero) {
  // One NaN side, or both, is covered.
  for (const char* statement : {"x < 1 & 0 < 1", "0 < 1 & x < 1", "x < 1 & y < 1"}) {
    const long double value = value_of({statement});
    // Bit comparison is needed because -0 == 0 would pass EXPECT_EQ just as well as +0.
    EXPECT_TRUE(same_bits(value, -0.0L)) << statement;
  }
}

// Computed from |x| with the sign restored: no cancellation to -infinity or
// NaN for large negative arguments.
TEST_F(FormulaTest, OddHyperbolicFunctionsKeepSignSymmetry) {
  // Magnitudes run from near underflow to near overflow, where sign loss or cancellation would
  // first appear.
  for (const char* magnitude : {"1e-300", "0.25", "3", "40", "1e10", "1e300"}) {
    for (const char* function : {"asinh", "acsch", "tanh", "coth"}) {
      const std::string positive = std::string(function) + "(" + magnitude + ")";
      const std::string negative = std::string(function) + "(-" + magnitude + ")";
      const long double up = value_of({positive});
      const long double down = value_of({negative});
      EXPECT_FALSE(std::isnan(up)) << positive;
      // The negative result must be the exact bitwise negation of the positive one.
      EXPECT_TRUE(same_bits(down, -up)) << negative;
    }
  }
  // For large x, asinh(x) is about ln(2x) = ln 2 + 300 ln 10 = 0.693147 + 690.775528, which is
  // about 691.468675.
  EXPECT_NEAR(static_cast<double>(value_of({"asinh(-1e300)"})), -691.4686750787736, 1e-12);
}

}  // namespace

namespace {

// Classes no statement builds directly: the reverse subtraction of relation
// number forms, and the status node a constant relation folds to.
TEST_F(FormulaTest, ReverseSubtractAndStatusNodesEvaluate) {
  // The reverse subtraction takes its left operand from its right: 4 - 1.5 = 2.5.
  BinaryNode* reverse = make_binary_node(state, &ReverseSubtractClass, make_constant_node(state, 1.5),
                                         make_constant_node(state, 4));
  EXPECT_EQ(evaluate_node(state, reverse), 2.5L);
  release_node(state, reverse);

  // A status node evaluates to its stored word, read as a number.
  StatusNode* status = make_status_node(state, 0x4100);
  EXPECT_EQ(evaluate_node(state, status), 0x4100);
  release_node(state, status);
}

}  // namespace
