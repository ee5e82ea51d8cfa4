// Animate: continuous rotation on or off.
#include "runtime/dialog_wrappers.h"
#include "shell/command_dialog_templates.h"
#include "shell/command_dialogs.h"
#include "shell/dialog_state.h"
#include "shell/menu_commands.h"
#include "shell/program_dialog.h"
#include "shell/state_block.h"

// Every WM_COMMAND ends the dialog. Cancel keeps the setting and asks for a redraw only when
// rotation is on; any other id clears rotation, and only the Continuously rotate id turns it back
// on with a redraw.
INT_PTR CALLBACK animate_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    keep_dialog_state(dialog, lparam);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  StateBlock* state = dialog_state(dialog);
  const int id = LOWORD(wparam);
  if (id == IDCANCEL) {
    if (state->continuous_rotation != 0) state->flags |= kFlagRedraw;
  } else {
    // "Don't" stops the turning without scheduling a frame.
    state->continuous_rotation = 0;
    if (id == kContinuouslyRotateButton) {
      state->continuous_rotation = 1;
      state->flags |= kFlagRedraw;
    }
  }
  call_end_dialog(dialog, 0);
  return TRUE;
}

LRESULT cmd_animate(StateBlock* state, HWND, UINT, WPARAM, LPARAM) {
  // The dialog's result is ignored; the procedure has already stored the choice in the state.
  run_program_dialog(state, AnimateDialog, animate_dialog_proc);
  return 0;
}
