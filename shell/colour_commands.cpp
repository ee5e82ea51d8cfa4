// Color and Background: the dialogs choose colour codes, and the commands
// store them in the display settings so that the next plot keeps them.
#include "formula/variable_cells.h"
#include "render/colour_codes.h"
#include "runtime/dialog_wrappers.h"
#include "runtime/user_wrappers.h"
#include "shell/command_dialog_templates.h"
#include "shell/command_dialogs.h"
#include "shell/cursors.h"
#include "shell/dialog_state.h"
#include "shell/menu_commands.h"
#include "shell/program_dialog.h"
#include "shell/state_block.h"

namespace {

constexpr char kNoGraphToColour[] =
    "You can't change the colors until you have a graph displayed on the screen.  Click on OPEN or EDIT to begin.";

void focus_ok(HWND dialog) {
  HWND previous = nullptr;
  call_set_focus(call_get_dlg_item(dialog, IDOK), &previous);
}

// A group's button chosen into its scratch code; true when `id` is one.
bool choose_in_group(StateBlock* state, int id, int first, int last, int scratch) {
  if (id < first || id > last) return false;
  // The button id itself is the stored colour code, which is why the init code can check a button
  // by the mode's value; only the scratch slot changes until OK.
  state->dialog_scratch[scratch] = id;
  return true;
}

// The common end of both colour dialogs: OK stores the scratch codes through
// `accept`, Cancel drops them.
template <typename Accept>
INT_PTR end_colour_dialog(HWND dialog, int id, Accept accept) {
  if (id == IDOK) {
    accept();
  } else if (id != IDCANCEL) {
    // Any id that is neither OK, Cancel nor a group button is left unhandled, and the dialog stays
    // open.
    return FALSE;
  }
  // OK ends the dialog with 1 and Cancel with 0.
  call_end_dialog(dialog, id == IDOK);
  return TRUE;
}

void schedule_redraw(StateBlock* state) {
  set_wait_cursor();
  // Shows the wait cursor now, ahead of the redraw that kFlagRedraw requests.
  state->flags |= kFlagRedraw;
}

}  // namespace

INT_PTR CALLBACK color_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    StateBlock* state = keep_dialog_state(dialog, lparam);
    // The saved mode seeds the scratch slot, so OK without a click stores the same mode back.
    state->dialog_scratch[kScratchSurface] = state->surface_colour_mode;
    call_check_radio_button(dialog, kFirstSurfaceColourButton, kLastSurfaceColourButton, state->surface_colour_mode);
    state->dialog_scratch[kScratchVector] = state->vector_colour_mode;
    call_check_radio_button(dialog, kFirstVectorColourButton, kLastVectorColourButton, state->vector_colour_mode);
    focus_ok(dialog);
    // FALSE because focus was just set to OK; returning TRUE would let the dialog manager move it
    // to its own choice.
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  StateBlock* state = dialog_state(dialog);
  const int id = LOWORD(wparam);
  if (choose_in_group(state, id, kFirstSurfaceColourButton, kLastSurfaceColourButton, kScratchSurface) ||
      choose_in_group(state, id, kFirstVectorColourButton, kLastVectorColourButton, kScratchVector)) {
    return TRUE;
  }
  return end_colour_dialog(dialog, id, [state] {
    // Both groups are stored together on OK, so the caller sees either both choices or neither.
    state->surface_colour_mode = state->dialog_scratch[kScratchSurface];
    state->vector_colour_mode = state->dialog_scratch[kScratchVector];
  });
}

INT_PTR CALLBACK background_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    StateBlock* state = keep_dialog_state(dialog, lparam);
    state->dialog_scratch[kScratchBackground] = state->background_colour;
    call_check_radio_button(dialog, kFirstBackgroundButton, kLastBackgroundButton, state->background_colour);
    focus_ok(dialog);
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  StateBlock* state = dialog_state(dialog);
  const int id = LOWORD(wparam);
  if (choose_in_group(state, id, kFirstBackgroundButton, kLastBackgroundButton, kScratchBackground)) return TRUE;
  return end_colour_dialog(dialog, id,
                           [state] { state->background_colour = state->dialog_scratch[kScratchBackground]; });
}

// The dialogs store the number itself in the cells, not through an
// assignment: 9 stays green instead of becoming colour by expression.
LRESULT cmd_color(StateBlock* state, HWND, UINT, WPARAM, LPARAM) {
  // Colouring needs a plotted object; without one only the message box shows and no setting
  // changes.
  if (state->scene->object_cell->object == nullptr) {
    call_message_box(state->main_window, kNoGraphToColour, "Quorlax Color", MB_OK);
    return 0;
  }
  // The modes before the dialog, to tell afterwards which of them it changed.
  const ColourCode surface = state->surface_colour_mode;
  const ColourCode vector = state->vector_colour_mode;
  run_program_dialog(state, ColorDialog, color_dialog_proc);
  // A changed vector mode writes its cell and then falls through to rewrite the surface cell and
  // redraw even when the surface is unchanged; with neither changed, which includes Cancel,
  // nothing is written.
  if (state->vector_colour_mode != vector) {
    // Cells hold codes minus their base, e.g. a vector code of kVectorCodeBase + 4 stores 4.
    state->variable_cells[kCellVectorColor].value = state->vector_colour_mode - kVectorCodeBase;
  } else if (state->surface_colour_mode == surface) {
    return 0;
  }
  state->variable_cells[kCellColor].value = state->surface_colour_mode - kSurfaceCodeBase;
  schedule_redraw(state);
  return 0;
}

LRESULT cmd_background(StateBlock* state, HWND, UINT, WPARAM, LPARAM) {
  const ColourCode background = state->background_colour;
  run_program_dialog(state, BackgroundDialog, background_dialog_proc);
  if (state->background_colour == background) return 0;
  // Background codes are offset by kSurfaceCodeBase too, not by a base of their own.
  state->variable_cells[kCellBackground].value = state->background_colour - kSurfaceCodeBase;
  schedule_redraw(state);
  return 0;
}
