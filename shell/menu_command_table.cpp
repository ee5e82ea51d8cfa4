#include "shell/menu_commands.h"

#include <cstring>

#include "runtime/user_wrappers.h"
#include "shell/viewer_dialogs.h"
#include "shell/welcome_screen.h"

const char MenuItemList[] =
    "&Open\0&Edit\0Sc&rollbar\0&Color\0&Background\0&Animate\0&VideoMode\0&Save\0&Print\0C&lipboard\0"
    "&Internet\0E&xit\0&Help\0";

const MessageHandler MenuCommandTable[kMenuCommandCount] = {
    nullptr,   // 0 Open
    nullptr,   // 1 Edit
    cmd_scrollbar,  // 2 Scrollbar
    nullptr,   // 3 Color
    nullptr,   // 4 Background
    nullptr,   // 5 Animate
    nullptr,   // 6 VideoMode
#ifdef QLX_VIEWER
    show_disabled_function_dialog,  // 7 Save: the viewer saves nothing
#else
    nullptr,   // 7 Save
#endif
    nullptr,   // 8 Print
#ifdef QLX_VIEWER
    show_disabled_function_dialog,  // 9 Clipboard: the viewer copies nothing
#else
    nullptr,   // 9 Clipboard
#endif
    nullptr,   // 10 Internet
    cmd_exit,  // 11 Exit
    nullptr,   // 12 Help
};

HMENU build_menu_bar(const char* item_list) {
  const HMENU menu = call_create_menu();
  UINT id = 0;
  for (const char* item = item_list; *item != 0; item += std::strlen(item) + 1) {
    call_append_menu(menu, MF_STRING, id++, item);
  }
  return menu;
}

LRESULT on_command(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  dismiss_welcome_screen(state);
  const UINT id = LOWORD(wparam);
  if (id < kMenuCommandCount && MenuCommandTable[id] != nullptr) {
    MenuCommandTable[id](state, window, message, wparam, lparam);
  }
  return 0;
}
