// ScreenVertex: a point of the plot's normalised space after projection.
// transform_vertices (render/projection.h) writes its screen and view fields
// and its out-code; producers write the world position.
#pragma once

#include <cstdint>

// Out-code bits of a projected point.
inline constexpr std::uint8_t kOutBehindEye = 0x01;  // depth below 0
inline constexpr std::uint8_t kOutLeft = 0x02;       // left of clip_rect.left
inline constexpr std::uint8_t kOutRight = 0x04;      // right of clip_rect.right
inline constexpr std::uint8_t kOutBelow = 0x08;      // below clip_rect.bottom
inline constexpr std::uint8_t kOutAbove = 0x10;      // above clip_rect.top

struct ScreenVertex {
  std::int32_t screen_x, screen_y;  // pixel position, y downward
  float view_x, depth, view_y;      // view space: x right, depth away from the eye, y up
  std::uint8_t out_code;
  std::uint8_t reserved[3];
  float world_x, world_y, world_z;  // graph coordinates, z up
  ScreenVertex* next;
};
