// The Scrollbar command's dialog: one radio button per option (ids 100 to
// 113, the values of StateBlock.scroll_option) and, for each variable and
// display setting, its value, minimum and maximum in read-only fields.
#pragma once

#include <windows.h>

#include <cstdint>

// "Quorlax Scrollbar", 308 x 214, with "&OK" and no Cancel button.
extern const std::uint8_t* const ScrollbarDialog;

// WM_INITDIALOG keeps the StateBlock in DWL_USER, fills the fields with 4
// significant digits, checks the current option and focuses "&OK". A radio
// button makes its option current at once; the fields and statics are
// ignored; Cancel (Esc, the close box) ends the dialog with 0, any other
// command with 1, and the option chosen stays in both cases. Returns FALSE
// for every message but WM_INITDIALOG.
INT_PTR CALLBACK scrollbar_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
