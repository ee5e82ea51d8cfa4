/*
 * Builds the menu bar from a NUL-separated list of item texts and routes WM_COMMAND to the handler
 * whose index equals the command id. build_menu_bar gives each item its position in MenuItemList
 * as its id, so the list and MenuCommandTable must stay in the same order.
 */
#include "shell/menu_commands.h"

#include <cstring>

#include "runtime/user_wrappers.h"
#include "shell/viewer_dialogs.h"
#include "shell/welcome_screen.h"

const char MenuItemList[] =
    "&Open\0&Edit\0Sc&rollbar\0&Color\0&Background\0&Animate\0&VideoMode\0&Save\0&Print\0C&lipboard\0"
    "&Internet\0E&xit\0&Help\0";

const MessageHandler MenuCommandTable[kMenuCommandCount] = {
    cmd_open,        // 0 Open
    cmd_edit,        // 1 Edit
    cmd_scrollbar,   // 2 Scrollbar
    cmd_color,       // 3 Color
    cmd_background,  // 4 Background
    cmd_animate,     // 5 Animate
    cmd_video_mode,  // 6 VideoMode
#ifdef QLX_VIEWER
    show_disabled_function_dialog,  // 7 Save: the viewer saves nothing
#else
    cmd_save,        // 7 Save
#endif
    cmd_print,       // 8 Print
#ifdef QLX_VIEWER
    show_disabled_function_dialog,  // 9 Clipboard: the viewer copies nothing
#else
    cmd_clipboard,   // 9 Clipboard
#endif
    cmd_internet,    // 10 Internet
    cmd_exit,        // 11 Exit
    cmd_help,        // 12 Help
};

HMENU build_menu_bar(const char* item_list) {
  const HMENU menu = call_create_menu();
  UINT id = 0;
  // Each step skips a text and its NUL. The empty text after the last NUL, the list's second NUL,
  // stops the loop, so "&Open" gets id 0 and "&Help" id 12.
  for (const char* item = item_list; *item != 0; item += std::strlen(item) + 1) {
    call_append_menu(menu, MF_STRING, id++, item);
  }
  return menu;
}

LRESULT on_command(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  dismiss_welcome_screen(state);
  const UINT id = LOWORD(wparam);
  // Ids at or beyond the count are ignored, so they never index past the table.
  if (id < kMenuCommandCount) MenuCommandTable[id](state, window, message, wparam, lparam);
  return 0;
}
