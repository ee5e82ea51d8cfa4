#include "shell/program_run.h"

#include "document/document_loads.h"
#include "render/backbuffer.h"
#include "render/palette.h"
#include "runtime/gdi_wrappers.h"
#include "runtime/kernel_wrappers.h"
#include "runtime/paths.h"
#include "runtime/pool_allocator.h"
#include "runtime/stopwatch.h"
#include "runtime/user_wrappers.h"
#include "shell/cursors.h"
#include "shell/frame_step.h"
#include "shell/main_window.h"
#include "shell/menu_commands.h"
#include "shell/product_texts.h"
#include "shell/program_start.h"
#include "shell/state_block.h"
#include "shell/welcome_screen.h"

namespace {

// Shows the window maximised over a back buffer of the display's depth.
void show_main_window(StateBlock* state) {
  call_gdi_set_batch_limit(1);  // every drawing call is flushed at once
  build_palette(state);
  call_show_window(state->main_window, SW_MAXIMIZE);
  call_show_window(state->status_bar, SW_SHOWNORMAL);
  call_select_palette(state->window_dc, state->palette, FALSE);
  call_realize_palette(state->window_dc);
  call_set_active_window(state->main_window);
  create_backbuffer_for_display(state, state->status_bar_height);
  // The maximise laid the window out before the back buffer existed.
  RECT client;
  call_get_client_rect(state->main_window, &client);
  lay_out_drawing_area(state, client.right, client.bottom);
}

// The document named on the command line, or else the default document
// under the welcome screen. A named document that cannot be read leaves
// only the background: no welcome screen and no default document.
void load_first_document(StateBlock* state) {
  if (state->startup_path[0] != 0) {
    state->extra_flags |= kExtraWelcomeDismissed;
    open_command_line_document(state);
    return;
  }
  create_welcome_font(state);
  load_default_document(state);
}

[[noreturn]] void run_message_loop(StateBlock* state) {
  MSG* message = &state->message;
  for (;;) {
    if (call_peek_message(message, nullptr, 0, 0, PM_REMOVE)) {
      if (message->message == WM_QUIT) exit_program();
      call_translate_message(message);
      call_dispatch_message(message);
    } else if (state->flags & kFlagRedraw) {
      run_frame(state);
      set_arrow_cursor();
    } else {
      call_wait_message();
    }
  }
}

}  // namespace

void run_program() {
  load_program_control_word();
  StateBlock* state = create_state_block();
  set_program_first_values(state);
  read_command_line_document(state);
  state->instance = call_get_module_handle(nullptr);
  register_window_classes(state);
  create_main_window(state);
  call_set_menu(state->main_window, build_menu_bar(MenuItemList));
  stopwatch_restart(state);
  set_directory_to_program_folder();
  set_status_text(state, 0, kOpenOrEditHint);
  set_status_text(state, 1, kScrollbarHint);
  show_main_window(state);
  state->last_frame_clock = stopwatch_stop(state);
  set_arrow_cursor();
  // Off for the whole system, without touching the user's profile; nothing
  // switches it on again.
  call_system_parameters_info(SPI_SETBEEP, FALSE, nullptr, 0);
  state->flags = kFlagRedraw;
  load_first_document(state);
  run_frame(state);
  set_arrow_cursor();
  run_message_loop(state);
}

void exit_program() { call_exit_process(0); }
