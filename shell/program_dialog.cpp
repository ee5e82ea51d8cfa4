/*
 * Runs a compact template modally over the main window, handing the StateBlock to the dialog
 * through WM_INITDIALOG's lparam.
 */
#include "shell/program_dialog.h"

#include "runtime/dialog_wrappers.h"
#include "shell/state_block.h"

INT_PTR run_program_dialog(StateBlock* state, const std::uint8_t* compact_template, DLGPROC procedure) {
  return call_dialog_box_indirect_param(state->instance, compact_template, state->main_window, procedure,
                                        reinterpret_cast<LPARAM>(state));
}
