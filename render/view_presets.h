// The five view presets: the camera angles and position a graph statement
// writes into the ViewRecord, and the angles the Home key restores.
#pragma once

#include <cstdint>

struct ViewPreset {
  float azimuth;
  float elevation;
  float camera_x, camera_y, camera_z;
};

enum ViewPresetIndex : std::uint8_t { kViewStandard, kViewTop, kViewFront, kViewSide, kViewTextbook };
inline constexpr std::uint32_t kViewPresetCount = 5;

inline constexpr float kHalfPi = 1.57079632679489661923f;

inline constexpr ViewPreset ViewPresetTable[kViewPresetCount] = {
    {0.5f, -0.62f, 0.0f, -0.5f, 0.0f},    // standard
    {0.0f, -kHalfPi, 0.0f, 0.0f, 0.5f},   // top
    {0.0f, 0.0f, 0.0f, -0.5f, 0.0f},      // front
    {kHalfPi, 0.0f, 0.5f, 0.0f, 0.0f},    // side
    {1.9f, -0.62f, 0.0f, -0.5f, 0.0f},    // textbook
};
