/*
 * Fills the 12-float view matrix in the state from a ViewRecord. The camera form rotates by
 * azimuth and elevation, scales the view x and view y rows, and translates so the camera position
 * goes to the origin. The flat form is a scaled diagonal. Both copy the eye distance; only the
 * camera form records the scales in normal_scales.
 */
#include "render/camera.h"

#include <cmath>

#include "render/scene.h"
#include "shell/state_block.h"

namespace {

struct Scales {
  float kx, ky;
};

// Screen units per normalised unit on each axis; pixel scale 400 and scale distance 2 give 200.
Scales matrix_scales(const StateBlock* state, const ViewRecord* view) {
  return {state->pixel_scale.x / view->scale_distance, state->pixel_scale.y / view->scale_distance};
}

}  // namespace

void build_view_matrix(StateBlock* state, const ViewRecord* view) {
  const Scales k = matrix_scales(state, view);
  // Sines and cosines are taken in long double and rounded to float only when stored.
  const long double sin_a = std::sin(static_cast<long double>(view->azimuth));
  const long double cos_a = std::cos(static_cast<long double>(view->azimuth));
  const long double sin_e = std::sin(static_cast<long double>(view->elevation));
  const long double cos_e = std::cos(static_cast<long double>(view->elevation));

  float* m = state->view_matrix;
  m[0] = static_cast<float>(k.kx * cos_a);  // view x
  m[1] = static_cast<float>(k.kx * sin_a);
  m[2] = 0.0f;
  m[3] = static_cast<float>(-sin_a * cos_e);  // depth: not scaled
  m[4] = static_cast<float>(cos_a * cos_e);
  m[5] = static_cast<float>(sin_e);
  m[6] = static_cast<float>(k.ky * sin_a * sin_e);  // view y
  m[7] = static_cast<float>(-k.ky * cos_a * sin_e);
  m[8] = static_cast<float>(k.ky * cos_e);
  // The translation uses the rows already rounded to float, so it agrees with the matrix actually
  // applied. At azimuth 0 and elevation 0 the rows are (kx,0,0), (0,1,0), (0,0,ky), so the camera
  // (1,2,3) gives t = (-kx, -2, -3ky).
  for (int row = 0; row < 3; ++row) {
    const float* r = m + 3 * row;
    m[9 + row] = static_cast<float>(-(static_cast<long double>(r[0]) * view->camera_x +
                                      static_cast<long double>(r[1]) * view->camera_y +
                                      static_cast<long double>(r[2]) * view->camera_z));
  }
  state->eye_distance = view->eye_distance;
  state->normal_scales[0] = k.kx;
  state->normal_scales[1] = k.ky;
}

void build_flat_view_matrix(StateBlock* state, const ViewRecord* view) {
  const Scales k = matrix_scales(state, view);
  float* m = state->view_matrix;
  // All 12 entries are cleared first, so the off-diagonal terms and the translation are zero.
  for (int i = 0; i < 12; ++i) m[i] = 0.0f;
  m[0] = k.kx;
  m[4] = 1.0f;
  m[8] = k.ky;
  state->eye_distance = view->eye_distance;
}
