// Key and activation messages of the main window.
#include "runtime/stopwatch.h"
#include "runtime/user_wrappers.h"
#include "shell/key_holds.h"
#include "shell/main_window.h"
#include "shell/state_block.h"

namespace {

bool closes_window(WPARAM virtual_key) {
  return virtual_key == VK_ESCAPE || virtual_key == VK_F1 || virtual_key == VK_HELP;
}

}  // namespace

// System keys are taken here too and never reach DefWindowProcA: Alt+F4 does
// not close the window.
LRESULT on_key_down(StateBlock* state, HWND, UINT, WPARAM wparam, LPARAM) {
  if (closes_window(wparam)) {
    call_post_message(state->main_window, WM_CLOSE, 0, 0);
    return 0;
  }
  const int key = find_rotation_key(wparam);
  if (key < 0 || (state->key_holds[key].flags & kKeyHeld)) return 0;
  press_rotation_key(state, static_cast<std::uint32_t>(key), stopwatch_stop_at_message_time(state));
  return 0;
}

LRESULT on_key_up(StateBlock* state, HWND, UINT, WPARAM wparam, LPARAM) {
  const int key = find_rotation_key(wparam);
  if (key < 0 || !(state->key_holds[key].flags & kKeyHeld)) return 0;
  release_rotation_key(state, static_cast<std::uint32_t>(key), stopwatch_stop_at_message_time(state));
  return 0;
}

LRESULT on_activate(StateBlock* state, HWND, UINT, WPARAM wparam, LPARAM) {
  change_activation(state, wparam, &kSystemTicks);
  return 0;
}

void change_activation(StateBlock* state, WPARAM wparam, const TickSource* ticks) {
  const bool inactive = (wparam & 0xFF) == WA_INACTIVE;
  if (inactive || (wparam >> 8) != 0) {
    // A key released while another window has the focus sends this window no
    // key-up: end every held key now, or the view would turn for ever.
    if (inactive) release_rotation_keys(state, stopwatch_stop_at_message_time(state, ticks));
    if (state->flags & kFlagRedraw) {
      state->flags &= static_cast<std::uint8_t>(~kFlagRedraw);
      stopwatch_stop(state, ticks);
    }
    return;
  }
  if (state->flags & kFlagRedraw) return;
  if (state->uses_time != 0) state->flags |= kFlagRedraw;
  stopwatch_start(state, ticks);
}
