// StateBlock fields of the frame step: the animation time of the latest
// frame, the hold records of the rotation keys and of continuous rotation,
// and the camera distance that the frames keep.
#pragma once

#include <cstdint>

// How long a key was held, in milliseconds of the animation clock.
struct KeyHoldRecord {
  std::uint32_t press_time;  // key down, or the latest frame that took its holding time
  std::uint32_t held_time;   // added by key-ups, not yet taken by a frame
  std::uint32_t flags;       // kKeyHeld while the key is down
};

inline constexpr std::uint32_t kKeyHeld = 0x01;
inline constexpr std::uint32_t kRotationKeyCount = 7;

struct FrameFields {
  std::uint32_t last_frame_clock;  // the clock total at the start of the latest frame
  KeyHoldRecord key_holds[kRotationKeyCount];  // in RotationKeyTable's order

  // Continuous rotation has a hold record of its own, whose held bit the
  // Animate dialog switches.
  std::uint32_t continuous_press_time;
  std::uint32_t continuous_held_time;
  std::uint32_t continuous_rotation;  // non-zero while on

  // The camera's distance from the origin, kept exactly from frame to frame;
  // taken anew when the camera is no longer where the last frame put it.
  float camera_distance;
  float placed_camera[3];
};
