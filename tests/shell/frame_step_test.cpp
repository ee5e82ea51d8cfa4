// The frame step's view arithmetic and the key records, on a clock of the
// test's own: times are animation-clock milliseconds.
#include "shell/frame_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "document/document_runner.h"
#include "document/line_node.h"
#include "render/scene.h"
#include "runtime/stopwatch.h"
#include "shell/key_holds.h"
#include "shell/main_window.h"
#include "shell/state_block.h"
#include "support/program_state.h"

namespace {

// Absolute tolerance for angle and zoom changes, which add up many small per-frame steps in
// floats.
constexpr float kTolerance = 1e-5f;

// A clock whose tick count and message times are both `now`.
struct TestClock : TickSource {
  // Both callbacks read this one field, so setting it moves the stopwatch time and the message
  // time together.
  std::uint32_t now = 0;
};

// Serves as both the tick_count and the message_time callback. The cast holds because every test
// installs it only on a TestClock.
std::uint32_t read_test_clock(const TickSource* source) { return static_cast<const TestClock*>(source)->now; }

// The table-driven tests assign a new state for each case, so one case's view, zoom and key
// records cannot carry into the next.
class FrameStep : public ::testing::Test {
 protected:
  // Read through `state` on every call, so it follows a state that was replaced partway through a
  // test.
  ViewRecord& view() { return *state->scene->view; }

  // Frames every `interval` ms from `from` to `to`, both included.
  void frames(std::uint32_t from, std::uint32_t to, std::uint32_t interval) {
    // With from 20, to 1000 and interval 20, frames come at 20, 40, … 1000, which is 50 frames. If
    // `to` is not reached in whole steps, the last frame falls before it.
    for (std::uint32_t t = from; t <= to; t += interval) advance_view(state, t);
  }
  // Press and release with no frame between, so the next advance_view sees a finished hold of up −
  // down ms.
  void hold(RotationKey key, std::uint32_t down, std::uint32_t up) {
    press_rotation_key(state, key, down);
    release_rotation_key(state, key, up);
  }
  // Builds the line list from an empty builder, installs its head as the document and runs it, as
  // if a user had typed the lines.
  void run_lines(const std::vector<std::string>& lines) {
    LineListBuilder list = {nullptr, nullptr};
    for (const auto& line : lines) append_line(state, &list, line.data(), static_cast<std::uint32_t>(line.size()));
    state->document = list.head;
    run_document_program(state);
  }
  // Any scene object counts as a graph on the screen.
  void show_some_graph() { state->scene->object_cell->object = &some_graph; }

  StateBlock* state = make_program_state();
  // Only its address is used: show_some_graph places it in the scene's object cell.
  SceneObject some_graph = {nullptr};
};

// Each case holds Left from 0 to 1000 ms. At 20 ms per frame, 50 frames add up to one second at
// 0.8 rad/s, which is 0.8 rad. At 500 ms per frame, each of the two frames is cut to 0.15 rad,
// which gives 0.3.
TEST_F(FrameStep, LeftHeldForOneSecondTurnsByTheRateOrTheClamp) {
  struct Case {
    const char* name;
    std::uint32_t interval;
    float turned;
  };
  const Case cases[] = {
      {"50 frames per second", 20, 0.8f},
      {"2 frames per second: each step clamped", 500, 2 * 0.15f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh state for each case, so the azimuth and the key records start over.
    state = make_program_state();
    const float start = view().azimuth;
    press_rotation_key(state, kKeyLeft, 0);
    frames(c.interval, 1000, c.interval);
    // Released at the last frame's time, so the extra frame after it must add nothing.
    release_rotation_key(state, kKeyLeft, 1000);
    advance_view(state, 1000 + c.interval);
    EXPECT_NEAR(view().azimuth - start, c.turned, kTolerance);
  }
}

TEST_F(FrameStep, EachKeyTurnsItsWayByItsHoldingTime) {
  struct Case {
    const char* name;
    RotationKey key;
    float azimuth, elevation, zoom;
  };
  // Each key is held for 100 ms. At 0.8 rad/s that gives 0.08 rad for the turning keys, and 0.025
  // for the zoom keys, a zoom rate of 0.25 per second.
  const Case cases[] = {
      {"Left", kKeyLeft, 0.08f, 0, 0},          {"Right", kKeyRight, -0.08f, 0, 0},
      {"Up", kKeyUp, 0, 0.08f, 0},              {"Down", kKeyDown, 0, -0.08f, 0},
      {"Page Up", kKeyPageUp, 0, 0, 0.025f},    {"Page Down", kKeyPageDown, 0, 0, -0.025f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state = make_program_state();
    const ViewRecord before = view();
    const float zoom = state->zoom;
    hold(c.key, 10, 110);  // down and up again between two frames
    // Cleared so that the redraw check below sees only what this frame sets.
    state->flags = 0;
    advance_view(state, 200);
    EXPECT_NEAR(view().azimuth - before.azimuth, c.azimuth, kTolerance);
    EXPECT_NEAR(view().elevation - before.elevation, c.elevation, kTolerance);
    EXPECT_NEAR(state->zoom - zoom, c.zoom, kTolerance);
    EXPECT_EQ(state->flags & kFlagRedraw, 0) << "a released key keeps no frames coming";
  }
}

TEST_F(FrameStep, AutoRepeatKeepsTheFirstPressTime) {
  press_rotation_key(state, kKeyLeft, 0);
  press_rotation_key(state, kKeyLeft, 300);  // auto-repeat
  release_rotation_key(state, kKeyLeft, 100);
  const float start = view().azimuth;
  advance_view(state, 500);
  // The repeat at 300 must not move the press time, so the hold counts from 0 to the release at
  // 100. That is 100 ms × 0.8 rad/s = 0.08 rad.
  EXPECT_NEAR(view().azimuth - start, 0.08f, kTolerance);
}

TEST_F(FrameStep, PageUpAndPageDownTogetherLeaveTheZoom) {
  press_rotation_key(state, kKeyPageUp, 0);
  press_rotation_key(state, kKeyPageDown, 0);
  frames(20, 2000, 20);
  // The two opposite zoom rates cancel exactly, so after 2 s the zoom is still exactly its start
  // value of 1.
  EXPECT_EQ(state->zoom, 1.0f);
  EXPECT_NE(state->flags & kFlagRedraw, 0) << "held keys keep frames coming";
}

TEST_F(FrameStep, ZoomStaysWithinItsRange) {
  press_rotation_key(state, kKeyPageUp, 0);
  // A minute at 0.25 per second would add 15. The zoom must stop exactly at kZoomMaximum, and
  // after a minute of Page Down exactly at kZoomMinimum.
  frames(100, 60000, 100);
  EXPECT_EQ(state->zoom, kZoomMaximum);
  release_rotation_key(state, kKeyPageUp, 60000);
  press_rotation_key(state, kKeyPageDown, 60000);
  frames(60100, 120000, 100);
  EXPECT_EQ(state->zoom, kZoomMinimum);
}

TEST_F(FrameStep, ContinuousRotationWithLeftHeldTurnsHalfARadianPerSecond) {
  show_some_graph();
  state->continuous_rotation = 1;
  advance_view(state, 0);  // the first frame stamps the continuous record
  const float start = view().azimuth;
  press_rotation_key(state, kKeyLeft, 0);
  frames(16, 1600, 16);
  // 100 frames of 16 ms make 1.6 s. Held Left adds 0.8 rad/s and continuous rotation takes away
  // 0.3 rad/s, so the net is 1.6 × 0.5 = 0.8 rad. The looser tolerance allows for the summing.
  EXPECT_NEAR(view().azimuth - start, 1.6f * (0.8f - 0.3f), 1e-4f);
}

TEST_F(FrameStep, ContinuousRotationNeedsAGraph) {
  state->continuous_rotation = 1;
  const float start = view().azimuth;
  state->flags = 0;
  // With no object in the scene, continuous rotation neither turns the view nor asks for more
  // frames.
  frames(0, 1000, 20);
  EXPECT_EQ(view().azimuth, start);
  EXPECT_EQ(state->flags & kFlagRedraw, 0);
}

TEST_F(FrameStep, ContinuousRotationAfterAPauseStartsWithOneClampedStep) {
  show_some_graph();
  const float start = view().azimuth;
  state->continuous_rotation = 1;
  advance_view(state, 60000);  // the record's stamp is still 0
  // The first frame spans 60 s, but it turns only one clamped step, 0.15 rad, in the negative
  // direction of continuous rotation.
  EXPECT_NEAR(view().azimuth - start, -0.15f, kTolerance);
}

// Only sines and cosines of the angles are used, so they stay within -pi to
// pi; the camera keeps its distance exactly, so Home gives the first view.
TEST_F(FrameStep, LongRotationKeepsTheAnglesSmallAndHomeRestoresTheFirstCamera) {
  // A real graph, so that Home restores the view of a document that has one.
  run_lines({"graph3d( x^2 + y^2 = z )"});
  advance_view(state, 0);
  const ViewRecord first = view();
  state->continuous_rotation = 1;
  press_rotation_key(state, kKeyUp, 0);
  // 60 000 frames of Up together with continuous rotation would wind the angles round many times
  // unless they are wrapped. ASSERT stops at the first frame that leaves the range.
  for (std::uint32_t t = 10; t <= 600000; t += 10) {
    advance_view(state, t);
    ASSERT_LE(std::fabs(view().azimuth), std::numbers::pi_v<float>);
    ASSERT_LE(std::fabs(view().elevation), std::numbers::pi_v<float>);
  }
  release_rotation_key(state, kKeyUp, 600000);
  state->continuous_rotation = 0;
  hold(kKeyHome, 600010, 600020);
  advance_view(state, 600030);
  // Exact equality, not a tolerance: Home must rebuild the very same floats as the first frame.
  EXPECT_EQ(view().azimuth, first.azimuth);
  EXPECT_EQ(view().elevation, first.elevation);
  EXPECT_EQ(state->zoom, 1.0f);
  EXPECT_EQ(view().camera_x, first.camera_x);
  EXPECT_EQ(view().camera_y, first.camera_y);
  EXPECT_EQ(view().camera_z, first.camera_z);
}

TEST_F(FrameStep, HomeGivesTheGraphsPreset) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    float azimuth, elevation;
  };
  const Case cases[] = {
      {"textbook", {"graph3d.view := textbook", "graph3d( x^2 + y^2 = z )"}, 1.9f, -0.62f},
      {"top", {"graph3d.view := top", "graph3d( x^2 + y^2 = z )"}, 0.0f, -std::numbers::pi_v<float> / 2},
      {"no graph", {"1 + 1"}, 0.5f, -0.62f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state = make_program_state();
    run_lines(c.lines);
    // Turns and zooms away for 500 ms first. Home must then set that case's azimuth and elevation
    // and a zoom of 1, whatever came before.
    hold(kKeyLeft, 0, 500);
    hold(kKeyPageUp, 0, 500);
    advance_view(state, 600);
    hold(kKeyHome, 700, 750);
    // Cleared so that only the frame after Home can set the redraw flag.
    state->flags = 0;
    advance_view(state, 800);
    EXPECT_NEAR(view().azimuth, c.azimuth, kTolerance);
    EXPECT_NEAR(view().elevation, c.elevation, kTolerance);
    EXPECT_EQ(state->zoom, 1.0f);
    EXPECT_NE(state->flags & kFlagRedraw, 0) << "one more frame after Home";
  }
}

// A key released while another window has the focus sends no key-up; the
// deactivation ends it instead.
TEST_F(FrameStep, KeyHeldAcrossADeactivationStops) {
  TestClock clock;
  clock.tick_count = read_test_clock;
  clock.message_time = read_test_clock;
  // The stopwatch now reads this clock, so change_activation takes its time from clock.now.
  stopwatch_restart(state, &clock);
  press_rotation_key(state, kKeyLeft, 0);
  advance_view(state, 100);
  const float before = view().azimuth;
  clock.now = 150;
  // The deactivation at 150 ends the hold. Only the 50 ms since the frame at 100 still count: 0.05
  // s × 0.8 rad/s = 0.04 rad.
  change_activation(state, WA_INACTIVE, &clock);
  EXPECT_EQ(state->flags & kFlagRedraw, 0);
  EXPECT_EQ(state->key_holds[kKeyLeft].flags & kKeyHeld, 0u);
  advance_view(state, 1000);
  // Frames long after the deactivation must add nothing more.
  advance_view(state, 2000);
  EXPECT_NEAR(view().azimuth - before, 0.04f, kTolerance) << "only the 50 ms before the deactivation";
}

TEST_F(FrameStep, ActivationResumesOnlyADocumentThatUsesTime) {
  TestClock clock;
  clock.tick_count = read_test_clock;
  clock.message_time = read_test_clock;
  // Both zero and a nonzero byte are tested, so any nonzero value counts as using time.
  for (const std::uint8_t uses_time : {std::uint8_t{0}, std::uint8_t{0xFF}}) {
    SCOPED_TRACE(uses_time);
    state = make_program_state();
    state->uses_time = uses_time;
    clock.now = 0;
    stopwatch_restart(state, &clock);
    clock.now = 1000;
    state->flags = kFlagRedraw;
    change_activation(state, WA_INACTIVE, &clock);
    // The stopwatch ran from 0 to the deactivation at 1000.
    EXPECT_EQ(state->clock_total, 1000u);
    clock.now = 61000;  // a minute inactive
    change_activation(state, WA_ACTIVE, &clock);
    EXPECT_EQ((state->flags & kFlagRedraw) != 0, uses_time != 0);
    clock.now = 62000;
    // 1000 ms before deactivating plus 1000 ms after reactivating make 2000 ms.
    EXPECT_EQ(stopwatch_stop(state, &clock), 2000u) << "the inactive minute does not count";
  }
}

}  // namespace
