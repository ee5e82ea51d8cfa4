// The frame step: one picture, run from the idle branch of the message loop
// whenever the redraw bit is set. It measures time on the animation clock,
// clears the back buffer, turns and zooms the view by the time the rotation
// keys were held (and by continuous rotation), draws the scene and the
// welcome screen, and invalidates the window for WM_PAINT to present.
#pragma once

#include <cstdint>

struct StateBlock;

// The rates and limits of the keys.
inline constexpr float kRotationPerSecond = 0.8f;   // radians per second of holding
inline constexpr float kRotationStepLimit = 0.15f;  // radians per frame, either way
inline constexpr float kZoomPerSecond = 0.25f;      // added per second of holding
inline constexpr float kZoomStepLimit = 0.1f;
inline constexpr float kZoomMinimum = 0.001f;
inline constexpr float kZoomMaximum = 10.0f;

void run_frame(StateBlock* state);

// The view's part of a frame at animation-clock time `now`: zoom, azimuth
// and elevation from the held keys and continuous rotation (angles kept
// within -pi to pi), Home's reset to the graph's preset, and the camera
// placed along the angles at its kept distance.
void advance_view(StateBlock* state, std::uint32_t now);

// The background colour from graph3d.background over the whole drawing area.
void clear_frame_background(StateBlock* state);

// The camera looks at the origin along its angles from its distance, which
// is kept exactly from frame to frame.
void place_camera(StateBlock* state);
