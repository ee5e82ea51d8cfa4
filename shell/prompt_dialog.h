// The OK/Cancel questions asked before an edited document is dropped.
#pragma once

#include <windows.h>

#include <cstdint>

// "Quorlax Exit": asked by WM_CLOSE while the document is edited and unsaved.
extern const std::uint8_t* const ExitPromptDialog;

// WM_INITDIALOG returns TRUE; "&OK" (id 1) ends the dialog with 1, "&Cancel"
// (id 2, also Esc and the close box) with 0; other messages return FALSE.
INT_PTR CALLBACK prompt_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
