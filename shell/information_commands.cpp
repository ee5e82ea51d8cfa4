// Video Mode, Print, Internet and Help: dialogs that inform.
#include "runtime/dialog_wrappers.h"
#include "shell/command_dialog_templates.h"
#include "shell/command_dialogs.h"
#include "shell/menu_commands.h"
#include "shell/program_dialog.h"
#include "shell/state_block.h"

// Returning TRUE on WM_INITDIALOG lets the system focus the default control. Any command,
// including OK, Cancel, Esc or the close box, ends the dialog with 0.
INT_PTR CALLBACK information_dialog_proc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message != WM_COMMAND) return FALSE;
  call_end_dialog(dialog, 0);
  return TRUE;
}

// Each command runs its modal dialog and returns 0 whatever the dialog's result was.
LRESULT cmd_video_mode(StateBlock* state, HWND, UINT, WPARAM, LPARAM) {
  run_program_dialog(state, VideoModeDialog, video_mode_dialog_proc);
  return 0;
}

LRESULT cmd_print(StateBlock* state, HWND, UINT, WPARAM, LPARAM) {
  run_program_dialog(state, PrintDialog, print_dialog_proc);
  return 0;
}

LRESULT cmd_internet(StateBlock* state, HWND, UINT, WPARAM, LPARAM) {
  run_program_dialog(state, InternetDialog, internet_dialog_proc);
  return 0;
}

// Help uses its own procedure, which puts the focus on OK and ends with 0 only for Cancel.
LRESULT cmd_help(StateBlock* state, HWND, UINT, WPARAM, LPARAM) {
  run_program_dialog(state, HelpDialog, help_dialog_proc);
  return 0;
}
