#include "runtime/user_wrappers.h"
#include "shell/menu_commands.h"
#include "shell/state_block.h"

// The close handler asks first when the document was edited and not saved.
LRESULT cmd_exit(StateBlock* state, HWND, UINT, WPARAM, LPARAM) {
  call_post_message(state->main_window, WM_CLOSE, 0, 0);
  return 0;
}
