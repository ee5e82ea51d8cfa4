/*
 * Runs a table of edge cases through find_three_point_root, which looks for a root on one edge
 * sampled at A, its mid-point M and B. Each case expects either a root equal to the tabled value
 * or no root at all. The loop also checks that a failed call writes nothing to the output. The
 * cases cover rising and falling edges, flat halves, bumps and dips tested against the step limit,
 * a reversed edge and NaN in each input.
 */
#include "render/polygoniser_root.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Used to check that NaN in any value, or in the coordinates, makes the rule report no root.
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

struct RootCase {
  const char* what;
  long double a, m, b;     // coordinates of A, M, B
  long double fa, fm, fb;  // values there
  // The step limit handed to the rule: in the bump cases a limit of 2 admits a root while 1.9
  // rejects it.
  long double double_step;
  bool has_root;
  long double root;
};

// Coordinates 0, 0.5, 1 unless stated; each case picks one branch of the rule.
const RootCase kCases[] = {
    {"rising, mid-point at zero: half A..M", 0, 0.5L, 1, -1, 0, 1, 1, true, 0.5L},
    {"rising, mid-point below zero: half M..B", 0, 0.5L, 1, -3, -1, 1, 1, true, 0.75L},
    {"rising with a flat upper half", 0, 0.5L, 1, -1, 1, 1, 1, true, 0.25L},
    {"falling, mid-point above zero: half M..B", 0, 0.5L, 1, 3, 1, -1, 1, true, 0.75L},
    {"falling, mid-point at zero: half A..M", 0, 0.5L, 1, 1, 0, -1, 1, true, 0.5L},
    {"falling, mid-point below zero: half A..M", 0, 0.5L, 1, 1, -1, -3, 1, true, 0.25L},
    {"flat everywhere: the mid-point", 0, 0.5L, 1, 0, 0, 0, 1, true, 0.5L},
    {"flat first half: half M..B", 0, 0.5L, 1, -1, -1, 1, 1, true, 0.75L},
    {"bump towards the lower end A within the limit", 0, 0.5L, 1, -1, 1, 0.5L, 2, true, 0.25L},
    {"bump above the limit", 0, 0.5L, 1, -1, 1, 0.5L, 1.9L, false, 0},
    {"bump towards the lower end B", 0, 0.5L, 1, 0.5L, 1, -1, 2, true, 0.75L},
    {"dip towards the higher end B, at the limit", 0, 0.5L, 1, -0.5L, -1, 1, 2, true, 0.75L},
    {"dip towards the higher end A, at the limit (strict)", 0, 0.5L, 1, 1, -1, -0.5L, 2, false, 0},
    {"dip towards the higher end A, within the limit", 0, 0.5L, 1, 1, -1, -0.5L, 2.5L, true, 0.25L},
    {"edge running towards smaller coordinates", 3, 2.5L, 2, -1, 0, 1, 1, true, 2.5L},
    {"value NaN at A", 0, 0.5L, 1, kNaN, 0, 1, 1, false, 0},
    {"value NaN at the mid-point", 0, 0.5L, 1, -1, kNaN, 1, 1, false, 0},
    {"value NaN at B", 0, 0.5L, 1, -1, 0, kNaN, 1, false, 0},
    {"coordinates NaN", kNaN, kNaN, kNaN, -1, 0, 1, 1, false, 0},
};

TEST(PolygoniserRoot, ThreePointRule) {
  for (const RootCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const EdgeSamples edge{c.a, c.m, c.b, c.fa, c.fm, c.fb};
    // The sentinel differs from every tabled root, so an output the call never wrote is easy to
    // tell apart.
    long double root = -12345;
    // ASSERT leaves the test at the first wrong flag, so no root is compared for a case that took
    // the wrong branch.
    ASSERT_EQ(find_three_point_root(edge, c.double_step, &root), c.has_root);
    if (c.has_root) {
      // Exact equality holds because every tabled root (0.25, 0.5, 0.75, 2.5) is exact in binary,
      // so halving and quartering the coordinates gives it without rounding.
      EXPECT_EQ(root, c.root);
    } else {
      EXPECT_EQ(root, -12345);  // untouched
    }
  }
}

}  // namespace
