// The form shared by the main window's message handlers and the menu
// commands: the StateBlock first, then the window procedure's own arguments.
#pragma once

#include <windows.h>

struct StateBlock;

using MessageHandler = LRESULT (*)(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);
