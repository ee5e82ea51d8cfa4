// The viewer build's own dialogs: the notice that a function is disabled in
// the viewer (Save, Clipboard, and Execute in the Edit dialog), and the
// notice that a document file is not in the binary form.
#pragma once

#ifdef QLX_VIEWER

#include <windows.h>

#include <cstdint>

#include "shell/command_dialogs.h"

struct StateBlock;

extern const std::uint8_t* const DisabledFunctionDialog;
extern const std::uint8_t* const ViewerNotBinaryDialog;

// Both viewer dialogs inform and close on any command, as the information
// dialogs of the menu do.
inline constexpr DLGPROC viewer_message_dialog_proc = information_dialog_proc;

// The menu command of Save and Clipboard in the viewer: shows
// DisabledFunctionDialog and does nothing else.
LRESULT show_disabled_function_dialog(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Shows ViewerNotBinaryDialog.
void show_viewer_not_binary_dialog(StateBlock* state);

#endif
