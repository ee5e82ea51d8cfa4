// Dialog procedures keep the StateBlock, their initialisation parameter, in
// the dialog's DWL_USER slot.
#pragma once

#include <windows.h>

struct StateBlock;

// On WM_INITDIALOG: keeps the parameter and returns it as the StateBlock.
StateBlock* keep_dialog_state(HWND dialog, LPARAM parameter);
StateBlock* dialog_state(HWND dialog);
