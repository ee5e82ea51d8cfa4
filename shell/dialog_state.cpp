/*
 * Stores the StateBlock pointer in a dialog's DWL_USER slot and reads it back.
 */
#include "shell/dialog_state.h"

#include "runtime/user_wrappers.h"

StateBlock* keep_dialog_state(HWND dialog, LPARAM parameter) {
  call_set_window_long(dialog, DWL_USER, static_cast<LONG>(parameter));
  return reinterpret_cast<StateBlock*>(parameter);
}

// Call this only after keep_dialog_state has stored the pointer on WM_INITDIALOG.
StateBlock* dialog_state(HWND dialog) {
  return reinterpret_cast<StateBlock*>(call_get_window_long(dialog, DWL_USER));
}
