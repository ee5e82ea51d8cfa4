// The Scrollbar menu command and the main window's WM_VSCROLL handler.
#include "render/graph_record.h"
#include "runtime/user_wrappers.h"
#include "shell/frame_step.h"
#include "shell/main_window.h"
#include "shell/menu_commands.h"
#include "shell/product_texts.h"
#include "shell/program_dialog.h"
#include "shell/scroll_parameters.h"
#include "shell/scrollbar_dialog.h"
#include "shell/state_block.h"
#include "shell/status_text.h"

namespace {

constexpr char kScrollbarTitle[] = "Quorlax Scrollbar";
constexpr char kNoGraphText[] =
    "You can't use the scrollbar until you have a graph displayed on the screen.  Click on OPEN or EDIT to begin.";
constexpr char kVideoModeTitle[] = "Quorlax Video Mode";
constexpr char kTooFewColoursText[] =
    "Your computer is currently using a 256 color display mode, which isn't enough colors for Quorlax to do "
    "transparency, shading, highlight, or contrast.\r\n\r\n"
    "To put your computer into a higher color display mode, first exit from Quorlax.  Then click on Start, then "
    "Settings, then Control Panel, then Display, then Settings.  Then change the number of colors to something "
    "more than 256; True Color looks best.";

bool has_palette_backbuffer(const StateBlock* state) {
  // An 8-bit back buffer uses the palette; with one, the display-setting options are refused. With
  // no back buffer this is false.
  return state->dib_header != nullptr && state->dib_header->bmiHeader.biBitCount == 8;
}

// Off: the scroll bar disabled, the whole graph again after a slice.
void switch_scrollbar_off(StateBlock* state, GraphRecord* record, std::int32_t previous) {
  // -1 matches no real position, so the next request is never skipped as unchanged, and
  // restore_scroll_slice reads it as unset.
  state->scroll_position = -1;
  call_enable_scroll_bar(state->main_window, SB_VERT, ESB_DISABLE_BOTH);  // not checked
  set_status_text(state, 1, kScrollbarHint, sizeof kScrollbarHint - 1);
  restore_axis_blocks(record);
  // Only a slice narrowed what the graph draws, so only then does restoring the axes need a
  // redraw.
  if (is_slice_option(previous)) state->flags |= kFlagRedraw;
}

}  // namespace

LRESULT cmd_scrollbar(StateBlock* state, HWND, UINT, WPARAM, LPARAM) {
  GraphRecord* record = current_graph_record(state);
  if (record == nullptr) {
    call_message_box(state->main_window, kNoGraphText, kScrollbarTitle, MB_OK);
    return 0;
  }
  const std::int32_t previous = state->scroll_option;
  // The dialog's choice is read back from state->scroll_option once the dialog ends.
  run_program_dialog(state, ScrollbarDialog, scrollbar_dialog_proc);
  const std::int32_t option = state->scroll_option;
  // Choosing the option already in force changes nothing, so the parameter keeps its position.
  if (option == previous) return 0;
  if (option == kScrollOptionOff) {
    switch_scrollbar_off(state, record, previous);
    return 0;
  }
  if (is_display_setting_option(option) && has_palette_backbuffer(state)) {
    // The previous option is put back, so a refused display setting leaves the earlier choice in
    // force.
    state->scroll_option = previous;
    call_message_box(state->main_window, kTooFewColoursText, kVideoModeTitle, MB_OK);
    return 0;
  }
  // Any earlier slab is undone before the new option starts.
  restore_axis_blocks(record);
  // Slices start in the middle; variables start where their current value sits.
  std::int32_t position = kScrollSliceStart;
  if (is_slice_option(option)) {
    start_slice(record, option);
  } else {
    const VariableCell* cells = &state->variable_cells[scroll_option_cell(option)];
    position = variable_start_position(cells[0].value, cells[1].value, cells[2].value);
  }
  call_enable_scroll_bar(state->main_window, SB_VERT, ESB_ENABLE_BOTH);  // not checked
  // Cleared so the request below is never skipped as a repeat of the previous option's position.
  state->scroll_position = -1;
  // A made-up SB_THUMBPOSITION sends the start through the normal handler, which sets the box,
  // applies the parameter, shows it and draws.
  on_vertical_scroll(state, state->main_window, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position), 0);
  return 0;
}

LRESULT on_vertical_scroll(StateBlock* state, HWND, UINT, WPARAM wparam, LPARAM) {
  int current = 0;
  // If the query fails, current stays 0.
  try_get_scroll_pos(state->main_window, SB_VERT, &current);  // not checked
  const std::uint32_t code = LOWORD(wparam);
  std::int32_t position = 0;
  if (!scroll_request_position(code, HIWORD(wparam), current, &position)) return 0;
  // A request that lands on the kept position changes nothing and draws nothing.
  if (position == state->scroll_position) return 0;
  // While the box is dragged the system moves it; the position is taken
  // when it is let go.
  if (code != SB_THUMBTRACK) {
    state->scroll_position = position;
    int previous = 0;
    try_set_scroll_pos(state->main_window, SB_VERT, position, TRUE, &previous);  // not checked
  }
  // When no graph is displayed or the option is Off, the box may have moved but nothing is applied
  // or drawn.
  if (!apply_scroll_position(state, position)) return 0;
  state->flags |= kFlagRedraw;
  // Drawn here rather than by the message loop, so the graph follows the box at once.
  run_frame(state);
  return 0;
}
