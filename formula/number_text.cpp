#include "formula/number_text.h"

#include <bit>
#include <cstring>
#include <limits>

#include "formula/text_node.h"
#include "shell/state_block.h"

namespace {

// log2 10 as two doubles whose sum is exact far beyond double precision; the
// high part has its five lowest significand bits clear, so E * high is exact
// in 64 bits for every exponent whose power of ten is a finite, non-zero
// extended value.
constexpr double kLog2TenHigh = std::bit_cast<double>(0x400A934F0979A360ull);
constexpr double kLog2TenLow = std::bit_cast<double>(0x3D015FC9257EDFE0ull);
constexpr double kTenToNineteen = 1e19;

constexpr char kOverflowText[] = "indeterminate or overflow";

// --- x87 instructions the decimal scaling is made of ---------------------

long double round_to_integer(long double x) {
  long double result;
  asm("frndint" : "=t"(result) : "0"(x));  // D9 FC, current rounding (to nearest)
  return result;
}

long double two_to_the_minus_one(long double fraction) {
  long double result;
  asm("f2xm1" : "=t"(result) : "0"(fraction));  // D9 F0, |fraction| <= 1
  return result;
}

long double scale_by_power_of_two(long double x, long double power) {
  long double result;
  asm("fscale" : "=t"(result) : "0"(x), "u"(power));  // D9 FD, st0 * 2^trunc(st1)
  return result;
}

// 10^E split as factor * 2^power, factor within [2^-0.5, 2^0.5]: the caller
// multiplies by the factor and then scales, so that an intermediate 10^E that
// would leave the extended range never has to exist.
struct PowerOfTen {
  long double factor;
  long double power;
};

PowerOfTen power_of_ten(std::int32_t exponent) {
  const long double e = exponent;
  const long double t = e * static_cast<long double>(kLog2TenHigh);
  const long double integer = round_to_integer(t);
  const long double fraction = (t - integer) + e * static_cast<long double>(kLog2TenLow);
  return {1.0L + two_to_the_minus_one(fraction), integer};
}

// --- parse_number ---------------------------------------------------------

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The 96-bit decimal accumulator: high word and low 64 bits.
struct Accumulator {
  std::uint64_t low;
  std::uint32_t high;
};

void multiply_add(Accumulator& a, std::uint32_t digit) {
  // 10 * low + digit as two 32-bit halves, the carries going to high.
  const std::uint64_t low_part = (a.low & 0xFFFFFFFFu) * 10 + digit;
  const std::uint64_t high_part = (a.low >> 32) * 10 + (low_part >> 32);
  a.low = (high_part << 32) | (low_part & 0xFFFFFFFFu);
  a.high = a.high * 10 + static_cast<std::uint32_t>(high_part >> 32);
}

// Brings an accumulator at or above 2^64 down to 64 bits, rounding to nearest
// with ties to even; returns the shift, the mantissa left in a.low.
std::int32_t narrow_to_64_bits(Accumulator& a) {
  std::int32_t shift = 0;
  std::uint32_t high = a.high;
  while (high != 0) {
    high >>= 1;
    ++shift;
  }
  const std::uint64_t lost_mask = (std::uint64_t{1} << shift) - 1;
  const std::uint64_t lost = a.low & lost_mask;
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  std::uint64_t kept = (a.low >> shift) | (static_cast<std::uint64_t>(a.high) << (64 - shift));
  if (lost > half || (lost == half && (kept & 1) != 0)) {
    ++kept;
    if (kept == 0) {  // carry out of 64 bits
      kept = std::uint64_t{1} << 63;
      ++shift;
    }
  }
  a.low = kept;
  a.high = 0;
  return shift;
}

long double not_a_number() { return std::numeric_limits<long double>::quiet_NaN(); }

}  // namespace

long double parse_number(const char* text, std::uint32_t length) {
  if (length == 0) return not_a_number();
  const char* const end = text + length;
  const char* p = text;

  Accumulator a{0, 0};
  bool accumulating = true;
  std::int32_t shift = 0;
  std::int64_t decimal_exponent = 0;
  bool seen_point = false;
  bool seen_digit = false;
  for (; p != end && *p != 'e' && *p != 'E'; ++p) {
    const char c = *p;
    if (c == '.') {
      if (seen_point) return not_a_number();
      seen_point = true;
      continue;
    }
    if (!is_digit(c)) return not_a_number();
    seen_digit = true;
    if (accumulating) {
      multiply_add(a, static_cast<std::uint32_t>(c - '0'));
      if (seen_point) --decimal_exponent;
      if (a.high != 0) {
        shift = narrow_to_64_bits(a);
        accumulating = false;
      }
    } else if (!seen_point) {
      ++decimal_exponent;
    }
  }
  if (!seen_digit) return not_a_number();  // "", ".", ".e5"

  if (p != end) {
    ++p;  // the exponent letter
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
      negative = *p == '-';
      ++p;
    }
    if (p == end) return not_a_number();
    // Accumulated with its sign so that -2^31 is reachable; any overflow of
    // the signed 32-bit value is refused.
    std::int64_t written = 0;
    for (; p != end; ++p) {
      if (!is_digit(*p)) return not_a_number();
      const std::int64_t digit = *p - '0';
      written = written * 10 + (negative ? -digit : digit);
      if (written > std::numeric_limits<std::int32_t>::max() ||
          written < std::numeric_limits<std::int32_t>::min()) {
        return not_a_number();
      }
    }
    decimal_exponent += written;
  }
  if (decimal_exponent > std::numeric_limits<std::int32_t>::max() ||
      decimal_exponent < std::numeric_limits<std::int32_t>::min()) {
    return not_a_number();
  }

  // A zero mantissa is zero whatever the exponent (10^E may not exist).
  if (a.low == 0) return 0.0L;
  const PowerOfTen ten = power_of_ten(static_cast<std::int32_t>(decimal_exponent));
  const long double mantissa = static_cast<long double>(a.low);  // exact: 64 bits
  return scale_by_power_of_two(mantissa * ten.factor, ten.power + shift);
}

namespace {

// --- format_number --------------------------------------------------------

constexpr int kDigitCount = 20;

struct Decimal {
  char digits[kDigitCount];  // D[0] (never 0) .. D[19], values 0..9
  std::int32_t exponent;     // decimal exponent of D[0]
};

// The 80-bit pattern of a finite, non-zero magnitude as m * 2^e with m in [1, 2).
struct BinaryParts {
  long double mantissa;
  std::int32_t exponent;
};

BinaryParts split_binary(long double magnitude) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &magnitude, sizeof bytes);
  std::uint64_t significand;
  std::memcpy(&significand, bytes, 8);
  const std::int32_t field = (bytes[8] | (bytes[9] << 8)) & 0x7FFF;
  std::int32_t exponent;
  if (field != 0) {
    exponent = field - 16383;
  } else {  // denormal: the leading one sits lower
    const int leading_zeros = std::countl_zero(significand);
    exponent = -16382 - leading_zeros;
    significand <<= leading_zeros;
  }
  // m = significand / 2^63, exactly.
  return {scale_by_power_of_two(static_cast<long double>(significand), -63.0L), exponent};
}

long double remainder_by_hundred(long double v) {
  long double result;
  // D9 F8 fprem: v < 2^67 and 100 > 2^6, so one step gives the whole remainder.
  asm("fprem" : "=t"(result) : "0"(v), "u"(100.0L));
  return result;
}

// 10^19 <= v < 10^20, an integer: its twenty decimal digits.
void split_digits(long double v, char* digits) {
  const long double last_two = remainder_by_hundred(v);
  const long double rest = (v - last_two) / 100.0L;  // exact: a multiple of 100 below 2^67
  unsigned char packed[10];
  asm("fbstp %0" : "=m"(packed) : "t"(rest) : "st");  // DF /6: 18 packed decimal digits
  for (int i = 0; i < 9; ++i) {  // packed[0] holds the two lowest digits
    digits[17 - 2 * i] = static_cast<char>(packed[i] & 0x0F);
    digits[16 - 2 * i] = static_cast<char>(packed[i] >> 4);
  }
  const int pair = static_cast<int>(last_two);
  digits[18] = static_cast<char>(pair / 10);
  digits[19] = static_cast<char>(pair % 10);
}

Decimal to_decimal(long double magnitude) {
  const BinaryParts parts = split_binary(magnitude);
  // d = e * log10 2, to nearest: never below the true exponent, at most one above.
  long double log10_of_two;
  asm("fldlg2" : "=t"(log10_of_two));  // D9 EC
  Decimal result;
  result.exponent = static_cast<std::int32_t>(round_to_integer(parts.exponent * log10_of_two));
  const PowerOfTen ten = power_of_ten(19 - result.exponent);
  long double v = scale_by_power_of_two(parts.mantissa * ten.factor, ten.power + parts.exponent);
  if (v < static_cast<long double>(kTenToNineteen)) {
    v = 10.0L * v;
    --result.exponent;
  }
  split_digits(v, result.digits);
  return result;
}

// Rounds to `width` digits with ties to even; digits from `width` on become 0.
void round_to_width(Decimal& decimal, int width) {
  if (width >= kDigitCount) return;
  char* const d = decimal.digits;
  bool up = d[width] > 5;
  if (d[width] == 5) {
    bool beyond = false;
    for (int i = width + 1; i < kDigitCount; ++i) beyond = beyond || d[i] != 0;
    up = beyond || (d[width - 1] & 1) != 0;
  }
  for (int i = width; i < kDigitCount; ++i) d[i] = 0;
  if (!up) return;
  int i = width - 1;
  while (i >= 0 && d[i] == 9) d[i--] = 0;
  if (i >= 0) {
    ++d[i];
  } else {  // carry out: 1 followed by zeros, one decade up
    d[0] = 1;
    ++decimal.exponent;
  }
}

char digit_char(const Decimal& decimal, int index) {
  return index < kDigitCount ? static_cast<char>('0' + decimal.digits[index]) : '0';
}

// Drops trailing zeros after the point, and the point when nothing follows it.
char* trim_fraction(char* start_of_number, char* out) {
  bool has_point = false;
  for (char* c = start_of_number; c != out; ++c) has_point = has_point || *c == '.';
  if (!has_point) return out;
  while (out[-1] == '0') --out;
  if (out[-1] == '.') --out;
  return out;
}

char* write_plain(Decimal& decimal, int n, char* out) {
  const int width = decimal.exponent < n ? n : decimal.exponent + 1;
  round_to_width(decimal, width);
  const int d = decimal.exponent;
  char* const start = out;
  if (d >= 0) {
    for (int i = 0; i <= d; ++i) *out++ = digit_char(decimal, i);
    *out++ = '.';
    for (int i = d + 1; i < width; ++i) *out++ = digit_char(decimal, i);
  } else {
    *out++ = '.';
    for (int i = 0; i < -d - 1; ++i) *out++ = '0';
    for (int i = 0; i < width; ++i) *out++ = digit_char(decimal, i);
  }
  out = trim_fraction(start, out);
  if (out == start) *out++ = '0';
  return out;
}

char* write_exponent(Decimal& decimal, int n, char* out) {
  round_to_width(decimal, n);
  char* const start = out;
  *out++ = digit_char(decimal, 0);
  *out++ = '.';
  for (int i = 1; i < n; ++i) *out++ = digit_char(decimal, i);
  out = trim_fraction(start, out);
  if (decimal.exponent != 0) {
    *out++ = 'e';
    if (decimal.exponent < 0) *out++ = '-';
    std::uint32_t magnitude = decimal.exponent < 0 ? 0u - static_cast<std::uint32_t>(decimal.exponent)
                                                   : static_cast<std::uint32_t>(decimal.exponent);
    char reversed[10];
    int count = 0;
    do {
      reversed[count++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    while (count != 0) *out++ = reversed[--count];
  }
  return out;
}

}  // namespace

std::uint32_t write_number_text(long double value, std::int32_t significant_digits, char* buffer) {
  const int n = significant_digits < 1 ? 1 : significant_digits > 19 ? 19 : significant_digits;
  char* out = buffer;
  if (value != value || value == std::numeric_limits<long double>::infinity() ||
      value == -std::numeric_limits<long double>::infinity()) {
    std::memcpy(buffer, kOverflowText, sizeof kOverflowText);
    return sizeof kOverflowText - 1;
  }
  if (value == 0.0L) {
    buffer[0] = '0';
    buffer[1] = '\0';
    return 1;
  }
  if (value < 0.0L) {
    *out++ = '-';
    value = -value;
  }
  Decimal decimal = to_decimal(value);
  const int d = decimal.exponent;
  if (d >= -4 && d <= 19 && d <= n + 2) {
    out = write_plain(decimal, n, out);
  } else {
    out = write_exponent(decimal, n, out);
  }
  *out = '\0';
  return static_cast<std::uint32_t>(out - buffer);
}

TextNode* format_number(StateBlock* state, long double value) {
  char text[kNumberTextCapacity];
  const std::uint32_t length = write_number_text(value, state->significant_digits, text);
  return make_text_node(state, text, length);
}
