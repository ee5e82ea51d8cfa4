// The dialog procedures of the document commands Open, Edit and Save
// (the commands themselves are declared with the others in
// shell/menu_commands.h).
#pragma once

#include <windows.h>

// Edit: shows the current document, runs Help, and ends with the typed text
// as a new line list (Execute) or with 0 (Cancel, or a text of nothing but
// line ends). Text that cannot be executed keeps the dialog open, as typed,
// and a "Quorlax Edit" box says why.
INT_PTR CALLBACK edit_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

#ifndef QLX_VIEWER  // the viewer saves nothing
// The choice of form: 1 binary, 6 ASCII, 0 Cancel.
INT_PTR CALLBACK save_format_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
#endif
