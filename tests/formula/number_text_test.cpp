/*
 * Tests the two-way conversion between long double values and decimal text: write_number_text and
 * format_number write a value in plain or exponent form rounded to a digit count, and parse_number
 * reads a literal back. Exact results are checked with same_bits on the ten x87 bytes, and
 * stored_as_double models a value kept as a double before it is shown or compared. Every test
 * first restores the program control word, because both directions depend on 64-bit precision and
 * round-to-nearest.
 */
#include "formula/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "formula/text_node.h"
#include "runtime/pool_allocator.h"
#include "formula_fixture.h"
#include "shell/state_block.h"

namespace {

// Rounds through memory, as a ConstantNode or a data grid stores a value.
double stored_as_double(long double value) {
  // The volatile store forces a write to memory, so the value really is rounded to 53 bits instead
  // of keeping its extra x87 precision in a register.
  volatile double stored = static_cast<double>(value);
  return stored;
}

std::string text_of(long double value, std::int32_t digits = 18) {
  char buffer[kNumberTextCapacity];
  // Filling with 0x55 means the terminator check below only passes if the writer put the NUL there
  // itself.
  std::memset(buffer, 0x55, sizeof buffer);
  const std::uint32_t length = write_number_text(value, digits, buffer);
  // The length must stay below the capacity so the terminating NUL also fits in the buffer.
  EXPECT_LT(length, kNumberTextCapacity);
  EXPECT_EQ(buffer[length], '\0');
  return std::string(buffer, length);
}

long double parse(const char* text) { return parse_number(text, static_cast<std::uint32_t>(std::strlen(text))); }

// Only the ten bytes of the x87 extended format are compared, so padding bytes in the larger long
// double object cannot cause a mismatch; unlike ==, this also tells -0 from +0.
bool same_bits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

class NumberText : public ::testing::Test {
 protected:
  // Formatting and parsing both round, so every test needs the program's precision and rounding
  // mode, not whatever an earlier test left behind.
  void SetUp() override { restore_program_control_word(); }
};

TEST_F(NumberText, FormatsPlainAndExponentForms) {
  struct Case {
    long double value;
    std::int32_t digits;
    const char* text;
  };
  const long double inf = std::numeric_limits<long double>::infinity();
  // Trailing zeros and a leading zero before the point are dropped. With 4 digits, 1234567 (d = 6)
  // is still written in full, but 12345678 (d = 7) becomes 1.235e7. Rounding can change the form:
  // 0.0099999 rounds to .01000 and prints ".01", while 0.000099999 rounds to 1.000e-4 and prints
  // "1e-4". NaN and both infinities share one message, and -0 prints as "0".
  const Case cases[] = {
      {0.5L, 18, ".5"},
      {-0.25L, 18, "-.25"},
      {2.5L, 18, "2.5"},
      {100.0L, 18, "100"},
      {1.0L, 18, "1"},
      {0.0009765625L, 18, ".0009765625"},              // d = -4, still plain
      {std::ldexp(1.0L, -20), 18, "9.5367431640625e-7"},  // d = -7
      {std::ldexp(1.0L, 70), 18, "1.1805916207174113e21"},
      {1.0L / 3.0L, 18, ".333333333333333333"},
      {-2.0L / 3.0L, 18, "-.666666666666666667"},
      {static_cast<double>(1e-5), 18, "1.00000000000000008e-5"},
      {1e19L, 18, "10000000000000000000"},          // d = 19: the last plain decade
      {1e20L, 18, "1e20"},
      {std::ldexp(1.0L, 64), 19, "18446744073709551616"},  // all twenty digits exact
      {123456.0L, 4, "123456"},
      {1234567.0L, 4, "1234567"},                   // d = n + 2: all integer digits
      {12345678.0L, 4, "1.235e7"},
      {std::ldexp(1.0L, -20), 4, "9.537e-7"},
      {9999.7L, 4, "10000"},                        // carry out in the plain form
      {9.99995e10L, 4, "1e11"},                     // carry out in the exponent form
      {0.0099999L, 4, ".01"},
      {0.000099999L, 4, "1e-4"},
      {-1e-5L, 4, "-1e-5"},
      {2.5L, 1, "2"},                               // ties to even
      {3.5L, 1, "4"},
      {0.125L, 2, ".12"},
      {0.375L, 2, ".38"},
      {9.99L, 2, "10"},
      {0.0L, 18, "0"},
      {-0.0L, 18, "0"},
      {std::numeric_limits<long double>::quiet_NaN(), 18, "indeterminate or overflow"},
      {inf, 18, "indeterminate or overflow"},
      {-inf, 18, "indeterminate or overflow"},
      {static_cast<double>(1.7976931348623157e308), 18, "1.79769313486231571e308"},
      {static_cast<double>(4.9406564584124654e-324), 18, "4.94065645841246544e-324"},  // double denormal
      {std::numeric_limits<long double>::denorm_min(), 18, "3.6451995318824746e-4951"},
      {-std::numeric_limits<long double>::denorm_min(), 4, "-3.645e-4951"},
  };
  for (const Case& c : cases) {
    // The expected text labels any failure, so one failing case among many can be found.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(text_of(c.value, c.digits), c.text);
  }
}

TEST_F(NumberText, FormatNumberMakesATextNodeAtTheStateDigits) {
  // Only create_state_block is used, without the formula fixture's setup; format_number reads only
  // significant_digits here.
  StateBlock* state = create_state_block();
  struct Case {
    std::int32_t digits;
    const char* text;
  };
  const Case cases[] = {{18, ".333333333333333333"}, {10, ".3333333333"}, {4, ".3333"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    state->significant_digits = c.digits;
    TextNode* text = format_number(state, 1.0L / 3.0L);
    EXPECT_EQ(text->node_class, &TextNodeClass);
    EXPECT_EQ(std::string(text->bytes, text->length), c.text);
    EXPECT_EQ(text->bytes[text->length], '\0');
    // The node is freed through its own class's release function, which is the route the node type
    // provides.
    text->node_class->release(state, text);
  }
}

TEST_F(NumberText, DigitCountsOutsideOneToNineteenAreClamped) {
  // Digit counts of 0 and -7 act as 1, so 2.5 rounds to even and gives "2"; 40 gives the same text
  // as 19.
  EXPECT_EQ(text_of(2.5L, 0), "2");
  EXPECT_EQ(text_of(2.5L, -7), "2");
  EXPECT_EQ(text_of(1.0L / 3.0L, 40), text_of(1.0L / 3.0L, 19));
}

TEST_F(NumberText, LongestTextsFitTheBuffer) {
  // These are negative values close to where the form switches or where the exponent is longest
  // (denormal, maximum), so each text has its sign, a long exponent or many digits. Each is tried
  // at all 19 digit counts, and text_of's own length and terminator checks do the asserting.
  const long double values[] = {-std::nextafter(1e20L, 0.0L), -std::nextafter(1e-4L, 0.0L) * 0.999L,
                                -std::numeric_limits<long double>::denorm_min() * 3.0L,
                                -std::numeric_limits<long double>::max()};
  for (long double value : values) {
    for (std::int32_t digits = 1; digits <= 19; ++digits) text_of(value, digits);
  }
}

TEST_F(NumberText, ParsesLiterals) {
  struct Case {
    const char* text;
    long double value;
  };
  // Near 2^64 the long double spacing is 2. So 2^64+1 lies halfway and ties to the even neighbour
  // 2^64, while 2^64+3 lies halfway between 2^64+2 (odd last bit) and 2^64+4 and goes to 2^64+4.
  // 2^65-1 rounds up and carries into the exponent. A zero mantissa gives 0 even with huge
  // exponents.
  const Case cases[] = {
      {"5.", 5.0L},
      {".5", 0.5L},
      {"0", 0.0L},
      {"007", 7.0L},
      {"1e+3", 1000.0L},
      {"1E-0", 1.0L},
      {"2.5e0001", 25.0L},
      {"18446744073709551615", 18446744073709551615.0L},                    // 2^64 - 1 still fits
      {"18446744073709551616", std::ldexp(1.0L, 64)},
      {"18446744073709551617", std::ldexp(1.0L, 64)},                       // half, kept bit even
      {"18446744073709551619", std::ldexp(1.0L, 64) + 4.0L},                // half, kept bit odd
      {"36893488147419103231", std::ldexp(1.0L, 65)},                       // rounding carries out
      {"0e5000", 0.0L},
      {"0.000e99999", 0.0L},
      {"0e2147483647", 0.0L},
      {"1e-2147483648", 0.0L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(same_bits(parse(c.text), c.value));
  }
}

TEST_F(NumberText, ParsedValuesStoredAsDoubles) {
  struct Case {
    const char* text;
    double value;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Parsing keeps extended precision; the double rounding afterwards is what turns 1E400 and
  // 1e2147483647 into infinity and 1e-400 into 0.
  const Case cases[] = {
      {"1E-05", 1e-5},
      {"0.1", 0.1},
      {"9.5367431640625e-7", 0x1p-20},
      {"1.1805916207174113e21", 0x1p70},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"4.9406564584124654e-324", 4.9406564584124654e-324},
      {"1E400", inf},
      {"1e2147483647", inf},
      {"1e-400", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(stored_as_double(parse(c.text)), c.value);
  }
}

// A literal as the tokenizer keeps it (a double) and as the status bar shows it.
TEST_F(NumberText, LiteralsAsShown) {
  struct Case {
    const char* literal;
    const char* shown;
  };
  // For example, the literal 0.1 stored as a double shows as .100000000000000006 at 18 digits,
  // because 18 digits expose the double's rounding error.
  const Case cases[] = {
      {".5", ".5"},
      {"1E-05", "1.00000000000000008e-5"},
      {"0.1", ".100000000000000006"},
      {"1e+3", "1000"},
      {"1E-0", "1"},
      {"0e5000", "0"},
      {"1E400", "indeterminate or overflow"},
      {"123456789012345678901234", "1.23456789012345686e23"},
      {"9.5367431640625e-7", "9.5367431640625e-7"},
      {"1.1805916207174113e21", "1.1805916207174113e21"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.literal);
    EXPECT_EQ(text_of(stored_as_double(parse(c.literal))), c.shown);
  }
}

TEST_F(NumberText, MalformedLiteralsAreNaN) {
  // Rejected forms include a sign, a leading space, trailing characters, a second point, an
  // exponent with no digits or a fractional part, and an empty or lone-point text. 1e2147483648 is
  // rejected, and so is .1e-2147483648, although 1e-2147483648 is accepted.
  const char* const texts[] = {"",   ".",    "1E",         "1E-",          "1e+",          "1.2.3",
                               "..5", ".e5", "1e3000000000", "1e2147483648", ".1e-2147483648", "12a",
                               "1e5x", "-1",  "1e--5",       " 1",           "1e5.0"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(std::isnan(parse(text)));
  }
}

TEST_F(NumberText, DigitsBeyondTheTwentiethScaleTheValue) {
  // Digits after the twentieth are not kept but still count toward the scale, so the 24-digit
  // integer matches its exponent form bit for bit. The trailing .999 neither rounds up nor changes
  // the result.
  EXPECT_TRUE(same_bits(parse("123456789012345678901234"), parse("1.23456789012345678901234E23")));
  EXPECT_TRUE(same_bits(parse("123456789012345678901234"), parse("123456789012345678901234.999")));
  // Leading zeros after the point do not use up the twenty kept digits, so 1 is still read at the
  // scale 1e-21.
  EXPECT_TRUE(same_bits(parse("0.000000000000000000001"), parse("1e-21")));
  EXPECT_EQ(stored_as_double(parse("123456789012345678901234")), 1.23456789012345678901234e23);
}

TEST_F(NumberText, ShortTextsReadBackExactly) {
  // These values all have short exact decimal forms, so writing at 18 digits and reading back must
  // give identical bits.
  const long double values[] = {0.5L, 2.5L, 100.0L, 0.0009765625L, std::ldexp(1.0L, 64),
                                1e19L, 123456.0L};
  for (long double value : values) {
    const std::string text = text_of(value);
    SCOPED_TRACE(text);
    EXPECT_TRUE(same_bits(parse(text.c_str()), value));
  }
}

// Seventeen digits identify every double; text and reading must not lose it.
TEST_F(NumberText, DoublesRoundTripThroughSeventeenDigits) {
  // The fixed seed and xor-shift steps give the same 20000 bit patterns on every run, so a failure
  // can be reproduced.
  std::uint64_t seed = 0x2545F4914F6CDD1Dull;
  for (int i = 0; i < 20000; ++i) {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    double value;
    // Clearing the top bit makes every candidate non-negative. Infinities, NaNs and zero are
    // skipped below, so only finite non-zero doubles, including denormals, are tried.
    const std::uint64_t bits = seed & 0x7FFFFFFFFFFFFFFFull;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value) || value == 0.0) continue;
    const std::string text = text_of(value, 17);
    EXPECT_EQ(stored_as_double(parse(text.c_str())), value) << text;
  }
}

}  // namespace
