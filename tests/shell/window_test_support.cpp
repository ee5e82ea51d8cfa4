/*
 * Gives tests a program state with a real, unshown 320 x 240 top-level window to post to and draw
 * on, and takes posted messages back off it.
 */
#include "window_test_support.h"

#include "shell/state_block.h"
#include "support/program_state.h"

StateBlock* make_windowed_state() {
  StateBlock* state = make_program_state();
  state->main_window = CreateWindowExA(0, "STATIC", "test", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, nullptr, nullptr,
                                       GetModuleHandleA(nullptr), nullptr);
  return state;
}

bool take_posted_message(HWND window, UINT message, MSG* taken) {
  // The filter's lowest and highest message are both `message`, so only that message is taken.
  return PeekMessageA(taken, window, message, message, PM_REMOVE) != 0;
}
