// WM_CREATE of the main window: the StateBlock into the window's user data,
// the status bar and the status font.
#include <windows.h>
#include <commctrl.h>

#include "runtime/gdi_wrappers.h"
#include "runtime/user_wrappers.h"
#include "shell/main_window.h"
#include "shell/point_size.h"
#include "shell/state_block.h"

namespace {

constexpr int kStatusFontPoints = 12;
constexpr int kStatusBarMinimumPoints = 14;

}  // namespace

LRESULT on_create(StateBlock*, HWND window, UINT, WPARAM, LPARAM lparam) {
  // The StateBlock comes from CreateWindowEx's creation parameter, because the window's user data
  // is not set yet; the first argument is ignored.
  auto* state = static_cast<StateBlock*>(reinterpret_cast<const CREATESTRUCTA*>(lparam)->lpCreateParams);
  // From here on the message dispatch can read the state from GWL_USERDATA.
  call_set_window_long(window, GWL_USERDATA, reinterpret_cast<LONG>(state));
  call_init_common_controls();
  // Hidden until the start-up shows it.
  state->status_bar = call_create_window_ex(0, STATUSCLASSNAMEA, nullptr, WS_CHILD | WS_BORDER, 0, 0, 0, 0, window,
                                            reinterpret_cast<HMENU>(kStatusBarId), state->instance, nullptr);

  // This DC is taken only to read the resolution and to check the font, and it is released below.
  const HDC dc = call_get_dc(window);
  const int pixels_per_inch = call_get_device_caps(dc, LOGPIXELSY);
  // The height is measured at the screen's vertical pixels per inch, so the font keeps its
  // 12-point size on any resolution.
  state->status_font_height = points_to_pixels(kStatusFontPoints, pixels_per_inch);
  state->status_font = call_create_font(state->status_font_height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                        ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                        VARIABLE_PITCH | FF_SWISS, "Arial");
  // The font is selected and the old object restored at once, which leaves the DC unchanged.
  call_select_object(dc, call_select_object(dc, state->status_font));
  call_release_dc(window, dc);

  // The bar is made at least 14 points tall at the same resolution, which is taller than the
  // 12-point text.
  call_send_message(state->status_bar, SB_SETMINHEIGHT, points_to_pixels(kStatusBarMinimumPoints, pixels_per_inch),
                    0);
  return 0;
}
