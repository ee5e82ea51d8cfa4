// Clipboard: after its question, the picture on the clipboard as a metafile
// picture. The viewer copies nothing.
#ifndef QLX_VIEWER

#include "runtime/clipboard_wrappers.h"
#include "shell/clipboard_picture.h"
#include "shell/command_dialog_templates.h"
#include "shell/command_dialogs.h"
#include "shell/cursors.h"
#include "shell/menu_commands.h"
#include "shell/program_dialog.h"
#include "shell/state_block.h"

LRESULT cmd_clipboard(StateBlock* state, HWND, UINT, WPARAM, LPARAM) {
  if (run_program_dialog(state, ClipboardDialog, clipboard_dialog_proc) == 0) return 0;
  // With no drawing area (a window shorter than its status bar) there is no
  // picture: the clipboard keeps what it holds.
  std::int32_t width = 0;
  std::int32_t height = 0;
  if (!clipboard_picture_size(state, &width, &height)) return 0;
  set_wait_cursor();
  if (!is_failure(call_open_clipboard(state->main_window))) {
    if (!is_failure(call_empty_clipboard())) {
      call_set_clipboard_data(CF_METAFILEPICT, make_clipboard_metafile(state));
    }
    call_close_clipboard();
  }
  set_arrow_cursor();
  return 0;
}

#endif
