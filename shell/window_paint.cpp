// Painting and the palette messages of the main window.
#include "runtime/fail_fast.h"
#include "runtime/gdi_wrappers.h"
#include "runtime/user_wrappers.h"
#include "shell/main_window.h"
#include "shell/state_block.h"

namespace {

constexpr FailureCode kFailPaintNotValidated = 0x84000086;

}  // namespace

// The back buffer covers the drawing area; BeginPaint is not used.
LRESULT on_paint(StateBlock* state, HWND window, UINT, WPARAM, LPARAM) {
  RECT update;
  if (call_get_update_rect(window, &update, TRUE) && state->present_hook != nullptr) state->present_hook(state);
  if (is_failure(try_validate_rect(window, nullptr))) {
    fail_fast_stop(kFailPaintNotValidated, __builtin_return_address(0));
  }
  return 0;
}

LRESULT on_erase_background(StateBlock*, HWND, UINT, WPARAM, LPARAM) { return 1; }

LRESULT on_query_new_palette(StateBlock* state, HWND window, UINT, WPARAM, LPARAM) {
  HPALETTE previous;
  if (is_failure(try_select_palette(state->window_dc, state->palette, FALSE, &previous))) return 0;
  UINT remapped = 0;
  if (is_failure(try_realize_palette(state->window_dc, &remapped)) || remapped == 0) return 0;
  if (!is_failure(try_invalidate_rect(window, nullptr, FALSE))) call_update_window(window);
  return 1;
}

// A change the program's own window made needs nothing.
LRESULT on_palette_changed(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (reinterpret_cast<HWND>(wparam) == window) return 0;
  return on_query_new_palette(state, window, message, wparam, lparam);
}
