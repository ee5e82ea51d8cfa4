// The menu bar: thirteen commands and no drop-down menus. Item n of
// MenuItemList has command id n, and WM_COMMAND reaches the command's
// handler through MenuCommandTable.
#pragma once

#include <windows.h>

#include "shell/message_handler.h"

struct StateBlock;

inline constexpr UINT kMenuCommandCount = 13;

// The item texts, each ended by a NUL, the list ended by a second NUL.
extern const char MenuItemList[];

// One handler per id, indexed by the id.
extern const MessageHandler MenuCommandTable[kMenuCommandCount];

// CreateMenu, then one string item per text of the list with ids 0, 1, 2 ...
HMENU build_menu_bar(const char* item_list);

// WM_COMMAND: dismisses the welcome screen, then runs the handler of ids 0
// to 12 with the message's own arguments. Any other id does nothing more.
LRESULT on_command(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// The commands, by id.
LRESULT cmd_open(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);        // 0
LRESULT cmd_edit(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);        // 1
LRESULT cmd_scrollbar(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);   // 2
LRESULT cmd_color(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);       // 3
LRESULT cmd_background(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);  // 4
LRESULT cmd_animate(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);     // 5
LRESULT cmd_video_mode(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);  // 6
#ifndef QLX_VIEWER  // in the viewer Save and Clipboard only say they are disabled
LRESULT cmd_save(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);        // 7
#endif
LRESULT cmd_print(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);       // 8
#ifndef QLX_VIEWER
LRESULT cmd_clipboard(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);   // 9
#endif
LRESULT cmd_internet(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);    // 10
LRESULT cmd_exit(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);       // 11
LRESULT cmd_help(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);       // 12
