// The Help dialog's procedure, shared by the Help command and the Edit
// dialog's Help button.
#include "runtime/dialog_wrappers.h"
#include "runtime/user_wrappers.h"
#include "shell/command_dialog_templates.h"
#include "shell/command_dialogs.h"

INT_PTR CALLBACK help_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_INITDIALOG) {
    HWND previous = nullptr;
    call_set_focus(call_get_dlg_item(dialog, IDOK), &previous);
  } else if (message == WM_COMMAND && LOWORD(wparam) != kHelpTextControl) {
    call_end_dialog(dialog, LOWORD(wparam) != IDCANCEL);
  }
  return FALSE;
}
