#include "shell/welcome_screen.h"

#include "runtime/gdi_wrappers.h"
#include "shell/state_block.h"

void dismiss_welcome_screen(StateBlock* state) {
  state->extra_flags |= kExtraWelcomeDismissed;
  if (state->welcome_font == nullptr) return;
  call_delete_object(state->welcome_font);
  state->welcome_font = nullptr;
}
