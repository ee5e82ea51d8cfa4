// WM_SIZE of the main window: the status bar's parts and height, and the
// drawing area above it.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "render/drawing_area.h"
#include "runtime/gdi_wrappers.h"
#include "runtime/user_wrappers.h"
#include "runtime/window_geometry_wrappers.h"
#include "shell/main_window.h"
#include "shell/state_block.h"
#include "shell/welcome_screen.h"

namespace {

// A part's height and the bar's vertical borders; but never more than the
// bar's own height (a status bar drawn without a window border), or a strip
// above the bar would never be painted.
std::int32_t status_bar_height(HWND status_bar) {
  int borders[3] = {};
  RECT part = {};
  call_send_message(status_bar, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
  call_send_message(status_bar, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&part));
  const std::int32_t height = part.bottom - part.top + 2 * borders[1];
  RECT bar;
  if (is_failure(try_get_window_rect(status_bar, &bar))) return height;
  return std::min<std::int32_t>(height, bar.bottom - bar.top);
}

}  // namespace

LRESULT on_size(StateBlock* state, HWND window, UINT, WPARAM, LPARAM lparam) {
  // The first resize after start-up dismisses the welcome screen; the
  // maximise during start-up comes before the welcome font exists.
  if (!(state->extra_flags & kExtraWelcomeDismissed) && state->welcome_font != nullptr) {
    dismiss_welcome_screen(state);
  }
  RECT client;
  call_get_client_rect(window, &client);
  const int parts[2] = {client.right >> 1, -1};
  call_send_message(state->status_bar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
  call_send_message(state->status_bar, WM_SIZE, 0, lparam);

  state->status_bar_height = status_bar_height(state->status_bar);

  state->flags |= kFlagRedraw;
  lay_out_drawing_area(state, client.right, client.bottom);
  return 0;
}

void lay_out_drawing_area(StateBlock* state, std::int32_t right, std::int32_t bottom) {
  set_drawing_area(state, right - 1, bottom - state->status_bar_height);
  // Before the window DC exists the capabilities read 0: square pixels.
  const HDC dc = state->window_dc;
  set_pixel_scales(state, call_get_device_caps(dc, HORZRES), call_get_device_caps(dc, VERTRES),
                   call_get_device_caps(dc, HORZSIZE), call_get_device_caps(dc, VERTSIZE));
}
