/*
 * Registers the dialog class and the main window class "a", then creates the hidden main window
 * with the StateBlock as its creation parameter. register_window_classes must run first, since
 * create_main_window names class "a". The window's own DC is fetched once and kept in
 * state->window_dc for later drawing.
 */
#include "runtime/gdi_wrappers.h"
#include "runtime/user_wrappers.h"
#include "shell/dialog_class.h"
#include "shell/main_window.h"
#include "shell/product_texts.h"
#include "shell/program_run.h"
#include "shell/scroll_parameters.h"
#include "shell/state_block.h"

namespace {

// CS_OWNDC gives the window a private DC, so the DC fetched once at creation keeps whatever
// palette is later selected into it.
constexpr UINT kMainWindowClassStyle = CS_OWNDC | CS_BYTEALIGNCLIENT;
// WS_OVERLAPPEDWINDOW, WS_VSCROLL and WS_CLIPCHILDREN; shown by the start-up.
constexpr DWORD kMainWindowStyle = 0x02EF0000;

}  // namespace

void register_window_classes(StateBlock* state) {
  register_dialog_class(state);
  // No cursor: the program sets it itself. No background: the back buffer covers the window.
  WNDCLASSEXA main_class = {};
  main_class.cbSize = sizeof main_class;
  main_class.style = kMainWindowClassStyle;
  main_class.lpfnWndProc = main_window_proc;
  main_class.hInstance = state->instance;
  main_class.hIcon = state->icon;
  main_class.lpszClassName = "a";
  call_register_class_ex(&main_class);
}

void create_main_window(StateBlock* state) {
  state->main_window = call_create_window_ex(0, "a", kMainWindowTitle, kMainWindowStyle, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
                                             nullptr, nullptr, state->instance, state);
  state->window_dc = call_get_dc(state->main_window);
  // The range 0 to kScrollBottom is set once here; the bar stays disabled until the Scrollbar
  // command picks an option.
  call_set_scroll_range(state->main_window, SB_VERT, 0, kScrollBottom, FALSE);
  call_enable_scroll_bar(state->main_window, SB_VERT, ESB_DISABLE_BOTH);
}
