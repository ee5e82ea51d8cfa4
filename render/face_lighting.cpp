#include "render/face_lighting.h"

#include <algorithm>
#include <cmath>

#include "render/colour_codes.h"
#include "render/float_to_int.h"
#include "render/palette_table.h"
#include "render/pixel_format.h"
#include "render/screen_vertex.h"
#include "render/triangle_fill.h"
#include "shell/state_block.h"

namespace {

struct Vector {
  long double x, y, z;
};

Vector cross(const Vector& a, const Vector& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// n / |n|, with a zero length counting as 1.
Vector normalised(const Vector& n) {
  long double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  if (length == 0.0L) length = 1.0L;
  return {n.x / length, n.y / length, n.z / length};
}

// (D - C) x (B - D) over a coordinate triple of the corners.
template <typename Coordinates>
Vector face_normal(const FaceCorners& corners, Coordinates coordinates) {
  const Vector d = coordinates(corners.d);
  const Vector c = coordinates(corners.c);
  const Vector b = coordinates(corners.b);
  return normalised(cross({d.x - c.x, d.y - c.y, d.z - c.z}, {b.x - d.x, b.y - d.y, b.z - d.z}));
}

long double dot(const Vector& n, const float* direction) {
  return n.x * direction[0] + n.y * direction[1] + n.z * direction[2];
}

// Applies `change` to the blue, green and red bytes of both colours.
template <typename Change>
void change_bytes(std::uint32_t colours[2], Change change) {
  for (int k = 0; k < 2; ++k) {
    std::uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) result |= std::uint32_t{change((colours[k] >> shift) & 0xFF)} << shift;
    colours[k] = result;
  }
}

}  // namespace

std::uint32_t steepness_index(long double nx, long double ny, long double nz) {
  const Vector n = normalised({nx, ny, nz});
  return kHueRampFirst + round_clamped<std::uint32_t>(114.0L * std::fabs(1.0L - n.x * n.x - n.y * n.y), 0, 114);
}

std::int32_t diffuse_factor(long double shading, long double d) {
  return round_clamped(256.0L * (1.0L + 0.5L * shading * (d - 1.0L)), 0, 256);
}

std::int32_t highlight_amount(long double highlight, long double h) {
  long double power = (1.0L + h) / 2.0L;
  for (int i = 0; i < 5; ++i) power *= power;  // to the 32nd
  return round_clamped(255.0L * highlight * power, 0, 255);
}

void light_face(const StateBlock* state, const FaceCorners& corners, std::uint32_t colours[2]) {
  const bool palette_mode = is_palette_mode(state);
  // Inequality faces come with two different colours and keep them, as the
  // Color dialog promises; surface faces carry one colour twice.
  if (surface_colour_code(state) == kSurfaceBySteepness && colours[0] == colours[1]) {
    const Vector n = face_normal(corners, [](const ScreenVertex* v) {
      return Vector{v->world_x, v->world_y, v->world_z};
    });
    const std::uint32_t index = steepness_index(n.x, n.y, n.z);
    colours[0] = colours[1] = palette_mode ? index : palette_rgb(index);
  }
  // Palette mode has one flat index per face: no shading, highlight or blending.
  if (palette_mode) return;
  const long double shading = state->surface_shading;
  const long double highlight = state->surface_highlight;
  if (shading == 0.0L && highlight == 0.0L) return;

  // The normal in view space, scaled back to equal units, turned towards the
  // viewer so that both faces are lit alike.
  const long double kx = state->normal_scales[0];
  const long double ky = state->normal_scales[1];
  Vector n = face_normal(corners, [kx, ky](const ScreenVertex* v) {
    return Vector{v->view_x / kx, v->depth, v->view_y / ky};
  });
  if (!(n.y < 0.0L)) n = {-n.x, -n.y, -n.z};

  const std::uint8_t* forward = state->contrast_table;
  const std::uint8_t* inverse = state->inverse_contrast_table;
  const std::int32_t f = diffuse_factor(shading, dot(n, kDiffuseLight));
  if (f < 256) {
    change_bytes(colours, [&](std::uint32_t c) { return forward[(inverse[c] * f + 128) >> 8]; });
  }
  const std::int32_t h = highlight_amount(highlight, dot(n, kHighlightDirection));
  change_bytes(colours, [&](std::uint32_t c) { return forward[std::min<std::int32_t>(inverse[c] + h, 255)]; });
}
