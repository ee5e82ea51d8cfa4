// The renderer's one conversion from floating point to integer: round to
// nearest with ties to even, saturating at the given bounds. NaN gives the
// lower bound, so an undefined value can never become a wild coordinate,
// index or address.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

template <typename Integer>
Integer round_clamped(long double value, Integer low, Integer high) {
  if (!(value > static_cast<long double>(low))) return low;  // also NaN
  if (value >= static_cast<long double>(high)) return high;
  // The renderer always runs with the unit rounding to nearest (both the
  // program's control word and the default one), so rint rounds ties to even.
  return static_cast<Integer>(std::rint(value));
}

inline std::int32_t round_to_int32(long double value) {
  return round_clamped(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}
