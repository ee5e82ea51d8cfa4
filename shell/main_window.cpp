/*
 * Dispatches the main window's messages through a table of handlers, each given the StateBlock
 * read from GWL_USERDATA. The lookup is linear and stops at the zero entry, which passes every
 * unlisted message to DefWindowProcA.
 */
#include "shell/main_window.h"

#include "runtime/user_wrappers.h"
#include "shell/menu_commands.h"
#include "shell/program_start.h"
#include "shell/status_text.h"

namespace {

LRESULT pass_to_default(StateBlock*, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return call_def_window_proc(window, message, wparam, lparam);
}

}  // namespace

// The zero message ends the search, so that entry must stay last. The system key messages share
// the plain key handlers, which is why Alt+F4 never reaches the default procedure.
const MessageTableEntry MainWindowMessageTable[] = {
    {WM_KEYDOWN, on_key_down},
    {WM_KEYUP, on_key_up},
    {WM_SYSKEYDOWN, on_key_down},
    {WM_SYSKEYUP, on_key_up},
    {WM_VSCROLL, on_vertical_scroll},
    {WM_PAINT, on_paint},
    {WM_DRAWITEM, on_draw_item},
    {WM_ERASEBKGND, on_erase_background},
    {WM_ACTIVATE, on_activate},
    {WM_SIZE, on_size},
    {WM_QUERYNEWPALETTE, on_query_new_palette},
    {WM_PALETTECHANGED, on_palette_changed},
    {WM_COMMAND, on_command},
    {WM_CLOSE, on_close},
    {WM_CREATE, on_create},
    {WM_DESTROY, on_destroy},
    {0, pass_to_default},
};

LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Dialog procedures run inside this procedure's handlers and rely on the word.
  load_program_control_word();
  // Null until WM_CREATE stores it; the messages before that are not in the table.
  auto* state = reinterpret_cast<StateBlock*>(call_get_window_long(window, GWL_USERDATA));
  const MessageTableEntry* entry = MainWindowMessageTable;
  while (entry->message != 0 && entry->message != message) ++entry;
  // A message not in the table reaches the zero entry, whose handler ignores the state.
  return entry->handler(state, window, message, wparam, lparam);
}
