#include "render/polygoniser_root.h"

#include <cmath>

namespace {

// The zero of the straight line through (p, fp) and (q, fq).
long double interpolate(long double p, long double fp, long double q, long double fq) {
  return p + (q - p) * (fp / (fp - fq));
}

}  // namespace

bool find_three_point_root(const EdgeSamples& edge, long double double_step, long double* root) {
  const long double a = edge.coordinate_a, m = edge.coordinate_m, b = edge.coordinate_b;
  const long double fa = edge.value_a, fm = edge.value_m, fb = edge.value_b;
  if (std::isnan(fa) || std::isnan(fm) || std::isnan(fb)) return false;

  long double result;
  if (fa < fm && fm <= fb) {  // rising
    result = fm >= 0 ? interpolate(a, fa, m, fm) : interpolate(m, fm, b, fb);
  } else if (fa > fm && fm >= fb) {  // falling
    result = fm > 0 ? interpolate(m, fm, b, fb) : interpolate(a, fa, m, fm);
  } else if (fa == fm) {
    result = fb == fa ? m : interpolate(m, fm, b, fb);
  } else if (fm > fa) {  // a bump above both ends: cross towards the lower end
    if (fa < fb) {
      if (!(fm - fa <= double_step)) return false;
      result = interpolate(a, fa, m, fm);
    } else {
      if (!(fm - fb <= double_step)) return false;
      result = interpolate(m, fm, b, fb);
    }
  } else {  // a dip below both ends: cross towards the higher end
    if (fb > fa) {
      if (!(fb - fm <= double_step)) return false;
      result = interpolate(m, fm, b, fb);
    } else {
      if (!(fa - fm < double_step)) return false;
      result = interpolate(a, fa, m, fm);
    }
  }
  if (!std::isfinite(result)) return false;
  *root = result;
  return true;
}
