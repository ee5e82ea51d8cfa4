/*
 * Produces one frame. It takes the animation-clock time, clears the back buffer, advances the view
 * from the key hold records, places the camera, draws the scene and overlays, and invalidates the
 * window. advance_view runs the zoom, rotation, Home reset and camera placement in that order.
 * Each of these takes its milliseconds through the hold records and keeps the redraw bit set while
 * a key is still down. The camera distance is kept in StateBlock between frames and is recomputed
 * only when the camera is no longer where placed_camera says.
 */
#include "shell/frame_step.h"

#include <cmath>

#include "formula/variable_cells.h"
#include "render/camera.h"
#include "render/colour_codes.h"
#include "render/effect_bits.h"
#include "render/graph_record.h"
#include "render/pixel_format.h"
#include "render/plot_settings.h"
#include "render/raster.h"
#include "render/scene.h"
#include "render/view_presets.h"
#include "runtime/stopwatch.h"
#include "runtime/user_wrappers.h"
#include "shell/key_holds.h"
#include "shell/state_block.h"
#include "shell/welcome_screen.h"

namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;
constexpr float kMillisecondsPerSecond = 1000.0f;

// Above the upper bound, or not a number: the upper bound.
float clamp(float value, float lower, float upper) {
  // The negated test also sends NaN to the upper bound, which a plain value > upper test would
  // not.
  if (!(value <= upper)) return upper;
  return value < lower ? lower : value;
}

// The change that `forward` against `backward` milliseconds of holding make.
float held_change(std::uint32_t forward, std::uint32_t backward, float per_second, float limit) {
  // The unsigned difference is read as signed, so longer backward holding gives a negative change.
  // For example, forward 200 and backward 500 gives -300 ms; at 0.8 per second that is -0.24,
  // clamped to -0.15 for rotation.
  const float difference = static_cast<float>(static_cast<std::int32_t>(forward - backward));
  return clamp(difference / kMillisecondsPerSecond * per_second, -limit, limit);
}

// Only the angles' sines and cosines are used: keeping them within -pi..pi
// keeps the single-precision angle fine however long the view turns.
float turned(float angle, float change) {
  // The sum is taken in long double and wrapped once. That keeps the result within -pi..pi because
  // the step limits keep each change far below 2 pi.
  long double result = static_cast<long double>(angle) + change;
  if (result > kPi) {
    result -= 2 * kPi;
  } else if (result < -kPi) {
    result += 2 * kPi;
  }
  return static_cast<float>(result);
}

SceneObject* current_graph(const StateBlock* state) { return state->scene->object_cell->object; }

// The angles Home restores: the current graph's view preset.
const ViewPreset& home_preset(const StateBlock* state) {
  const SceneObject* object = current_graph(state);
  // An empty cell or an object that is not a graph uses the standard preset.
  if (object == nullptr || object->object_class != &GraphRecordClass) return ViewPresetTable[kViewStandard];
  const std::uint32_t preset = static_cast<const GraphRecord*>(object)->flags & kGraphViewMask;
  // A preset number beyond the table falls back to the standard preset.
  return ViewPresetTable[preset < kViewPresetCount ? preset : std::uint32_t{kViewStandard}];
}

void zoom_by_keys(StateBlock* state, std::uint32_t now) {
  // Page Up's time counts towards zooming in and Page Down's towards zooming out. Both records are
  // taken every frame, so their time never builds up.
  const std::uint32_t in = take_key_hold(state, &state->key_holds[kKeyPageUp], now);
  const std::uint32_t out = take_key_hold(state, &state->key_holds[kKeyPageDown], now);
  const float zoomed = state->zoom + held_change(in, out, kZoomPerSecond, kZoomStepLimit);
  // The per-frame step is limited first, then the zoom itself is kept within 0.001..10.
  state->zoom = clamp(zoomed, kZoomMinimum, kZoomMaximum);
}

// Continuous rotation turns as 3/8 of a held Right key.
std::uint32_t continuous_rotation_time(StateBlock* state, std::uint32_t now) {
  // The held time is cleared even when rotation is off or there is no graph, so it never carries
  // into a later frame.
  std::uint64_t held = state->continuous_held_time;
  state->continuous_held_time = 0;
  if (state->continuous_rotation == 0 || current_graph(state) == nullptr) return 0;
  state->flags |= kFlagRedraw;
  held += now - state->continuous_press_time;
  state->continuous_press_time = now;
  // The product is computed in 64 bits so 3 * held cannot overflow. For example, 800 ms of
  // rotation gives 300 ms, as if Right had been held that long.
  return static_cast<std::uint32_t>(3 * held / 8);
}

void turn_by_keys(StateBlock* state, ViewRecord* view, std::uint32_t now) {
  const std::uint32_t left = take_key_hold(state, &state->key_holds[kKeyLeft], now);
  std::uint32_t right = take_key_hold(state, &state->key_holds[kKeyRight], now);
  right += continuous_rotation_time(state, now);
  if (left != right) {
    view->azimuth = turned(view->azimuth, held_change(left, right, kRotationPerSecond, kRotationStepLimit));
  }
  const std::uint32_t up = take_key_hold(state, &state->key_holds[kKeyUp], now);
  const std::uint32_t down = take_key_hold(state, &state->key_holds[kKeyDown], now);
  if (up != down) {
    view->elevation = turned(view->elevation, held_change(up, down, kRotationPerSecond, kRotationStepLimit));
  }
}

void reset_by_home(StateBlock* state, ViewRecord* view, std::uint32_t now) {
  KeyHoldRecord& home = state->key_holds[kKeyHome];
  const std::uint32_t held = home.held_time;
  home.held_time = 0;
  // Home acts while it is held or if it was released since the last frame; otherwise nothing is
  // reset.
  if (held == 0 && !(home.flags & kKeyHeld)) return;
  state->flags |= kFlagRedraw;
  // Restarting the press time keeps a later key-up from adding the whole hold again.
  home.press_time = now;
  state->zoom = 1.0f;
  const ViewPreset& preset = home_preset(state);
  view->azimuth = preset.azimuth;
  view->elevation = preset.elevation;
}

}  // namespace

// The distance is taken from the camera only when something else has moved
// it (a new graph's preset), so rounding never lets it drift.
void place_camera(StateBlock* state) {
  ViewRecord* view = state->scene->view;
  float* placed = state->placed_camera;
  // The comparison is exact, so only a camera moved by other code, such as a new graph's preset,
  // differs from the stored placement.
  if (view->camera_x != placed[0] || view->camera_y != placed[1] || view->camera_z != placed[2]) {
    const long double x = view->camera_x, y = view->camera_y, z = view->camera_z;
    state->camera_distance = static_cast<float>(std::sqrt(x * x + y * y + z * z));
  }
  const long double r = state->camera_distance;
  const long double a = view->azimuth, e = view->elevation;
  // For example, azimuth 0 and elevation 0 give (0, -r, 0), and azimuth pi/2 gives (r, 0, 0); a
  // positive elevation gives a negative z.
  view->camera_x = static_cast<float>(r * std::cos(e) * std::sin(a));
  view->camera_y = static_cast<float>(-r * std::cos(e) * std::cos(a));
  view->camera_z = static_cast<float>(-r * std::sin(e));
  // The rounded floats are stored exactly as written, so the next frame's comparison matches when
  // nothing else moved the camera.
  placed[0] = view->camera_x;
  placed[1] = view->camera_y;
  placed[2] = view->camera_z;
}

void clear_frame_background(StateBlock* state) {
  apply_background(state, state->variable_cells[kCellBackground].value);
  state->flags &= static_cast<std::uint8_t>(~(kEffectTransparency | kEffectShading | kEffectHighlight));
  fill_drawing_area(state, palette_pixel(state, fixed_colour_index(state->background_colour)));
}

void advance_view(StateBlock* state, std::uint32_t now) {
  ViewRecord* view = state->scene->view;
  zoom_by_keys(state, now);
  turn_by_keys(state, view, now);
  // Home runs after the keys, so its reset overrides any turn taken in the same frame.
  reset_by_home(state, view, now);
  place_camera(state);
}

void run_frame(StateBlock* state) {
  // The redraw bit starts clear. A time-dependent scene, a key still held or continuous rotation
  // sets it again, and that keeps the frames coming.
  state->flags &= static_cast<std::uint8_t>(~kFlagRedraw);
  if (state->uses_time != 0) state->flags |= kFlagRedraw;
  // Key messages are timed on the same animation clock, so `now` can be compared with their press
  // times.
  const std::uint32_t now = stopwatch_stop(state);
  state->last_frame_clock = now;

  // A minimised window, or one no taller than its status bar, has no
  // drawing area: the view still moves, but nothing is drawn.
  const bool drawing = !is_empty_area(state->clip_rect);
  if (drawing) clear_frame_background(state);
  advance_view(state, now);
  ViewRecord* view = state->scene->view;
  build_view_matrix(state, view);
  if (drawing) draw_scene_objects(state, state->scene->group, state->view_matrix);
  // The overlay objects are drawn with the flat matrix, which is built after the scene has used
  // the view matrix.
  build_flat_view_matrix(state, view);
  if (drawing) {
    draw_overlay_objects(state, view, state->view_matrix);
    if (!(state->extra_flags & kExtraWelcomeDismissed)) draw_welcome_screen(state);
  }
  // The whole client area is invalidated without erasing, and WM_PAINT presents the back buffer.
  try_invalidate_rect(state->main_window, nullptr, FALSE);
}
