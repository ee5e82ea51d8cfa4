/*
 * Puts the program icon on the Open and Save dialogs from their hook procedure, which reads the
 * StateBlock from the OPENFILENAMEA custom data.
 */
#include "shell/file_dialog_hook.h"

#include <commdlg.h>

#include "runtime/user_wrappers.h"
#include "shell/state_block.h"

void set_program_icons(StateBlock* state, HWND window) {
  call_send_message(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(state->icon));
  call_send_message(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(state->icon));
}

UINT_PTR CALLBACK info_dialog_proc(HWND hook_dialog, UINT message, WPARAM, LPARAM lparam) {
  if (message != WM_INITDIALOG) return 0;
  const auto* settings = reinterpret_cast<const OPENFILENAMEA*>(lparam);
  auto* state = reinterpret_cast<StateBlock*>(settings->lCustData);
  // The hook dialog is a child of the file dialog, so its parent is the window that needs the
  // icons.
  const HWND file_dialog = reinterpret_cast<HWND>(call_get_window_long(hook_dialog, GWL_HWNDPARENT));
  set_program_icons(state, file_dialog);
  // Returning 0 leaves every message to the file dialog's own handling.
  return 0;
}
