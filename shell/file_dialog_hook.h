// The hook of the Open and Save file dialogs, which puts the program icon on
// them, and the icon setter that it shares.
#pragma once

#include <windows.h>

struct StateBlock;

// WM_SETICON with ICON_BIG, then ICON_SMALL, both StateBlock.icon.
void set_program_icons(StateBlock* state, HWND window);

// On WM_INITDIALOG takes the StateBlock from the dialog settings' custom data
// and sets the program icons on the file dialog (the hook dialog's parent).
// Returns 0 for every message.
UINT_PTR CALLBACK info_dialog_proc(HWND hook_dialog, UINT message, WPARAM wparam, LPARAM lparam);
