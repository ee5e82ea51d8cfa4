/*
 * Defines the exit prompt as a compact dialog template built from kExitPromptForm, and the
 * procedure that turns its two buttons into the dialog's result: 1 to go on, 0 to stay.
 */
#include "shell/prompt_dialog.h"

#include "runtime/dialog_wrappers.h"
#include "shell/dialog_form.h"

namespace {

constexpr DialogControl kExitPromptControls[] = {
    {kStaticCentred, 6, 6, 156, 24, 0, kStaticClass,
     "You have edited this file.\r\n\r\nOK to exit without saving it?"},
    {kDefaultPushButton, 34, 38, 47, 14, IDOK, kButtonClass, "&OK"},
    {kPushButton, 87, 38, 47, 14, IDCANCEL, kButtonClass, "&Cancel"},
};
constexpr DialogForm kExitPromptForm = {"Quorlax Exit", 168, 58, kExitPromptControls};

}  // namespace

const std::uint8_t* const ExitPromptDialog = compact_dialog<kExitPromptForm>.data();

INT_PTR CALLBACK prompt_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message != WM_COMMAND) return FALSE;
  switch (LOWORD(wparam)) {
    case IDOK:
      call_end_dialog(dialog, 1);
      return TRUE;
    case IDCANCEL:
      call_end_dialog(dialog, 0);
      return TRUE;
    default:
      // FALSE for any other id leaves the command to the dialog manager.
      return FALSE;
  }
}
