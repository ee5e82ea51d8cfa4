// The viewer build's own dialogs: the notice that a function is disabled in
// the viewer (Save, Clipboard, and Execute in the Edit dialog), and the
// notice that a document file is not in the binary form.
#pragma once

#ifdef QLX_VIEWER

#include <windows.h>

#include <cstdint>

struct StateBlock;

extern const std::uint8_t* const DisabledFunctionDialog;
extern const std::uint8_t* const ViewerNotBinaryDialog;

// Both viewer dialogs: WM_INITDIALOG returns TRUE, any WM_COMMAND ends the
// dialog with 0 and returns TRUE, other messages return FALSE.
INT_PTR CALLBACK viewer_message_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// The menu command of Save and Clipboard in the viewer: shows
// DisabledFunctionDialog and does nothing else.
LRESULT show_disabled_function_dialog(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Shows ViewerNotBinaryDialog.
void show_viewer_not_binary_dialog(StateBlock* state);

#endif
