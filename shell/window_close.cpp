// Closing the main window.
#include "runtime/user_wrappers.h"
#include "shell/main_window.h"
#include "shell/program_dialog.h"
#include "shell/prompt_dialog.h"
#include "shell/state_block.h"
#include "shell/welcome_screen.h"

// The welcome screen goes even when the close is then cancelled.
LRESULT on_close(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!(state->extra_flags & kExtraWelcomeDismissed)) dismiss_welcome_screen(state);
  if ((state->flags & kFlagEdited) && run_program_dialog(state, ExitPromptDialog, prompt_dialog_proc) == 0) {
    return 0;
  }
  return call_def_window_proc(window, message, wparam, lparam);
}

LRESULT on_destroy(StateBlock*, HWND, UINT, WPARAM, LPARAM) {
  call_post_quit_message(0);
  return 0;
}
