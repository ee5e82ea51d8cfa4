// Where a surface cuts one edge of the sampling grid, from three samples of
// the item's number function (right side minus left side) on that edge.
#pragma once

// One cut edge: the coordinates of its previous end A, its mid-point M and
// its current end B along the edge's slot, and the function's values there.
struct EdgeSamples {
  long double coordinate_a;
  long double coordinate_m;
  long double coordinate_b;
  long double value_a;
  long double value_m;
  long double value_b;
};

// The three-point rule. A monotonic edge is interpolated linearly in the half
// whose ends bracket zero; a flat edge A = M uses the half M..B, or the
// mid-point when B is flat too; a bump or dip through the mid-point counts
// only when its height stays within `double_step` (the slot's two sample
// steps). Gives the root's coordinate, or false when there is none (a NaN
// value, too steep a bump, or a result that is not a finite number).
bool find_three_point_root(const EdgeSamples& edge, long double double_step, long double* root);
