/*
 * Builds the Scrollbar dialog's template at compile time and runs it. scrollbar_controls lays out
 * 49 controls: fourteen option radio buttons, three column headings, a 10 by 3 grid of read-only
 * fields, a help text and OK. The controls are packed into the bytes that ScrollbarDialog points
 * to. On WM_INITDIALOG, scrollbar_dialog_proc keeps the StateBlock, fills the grid from its
 * variable cells and checks StateBlock.scroll_option. After that, each radio click writes
 * scroll_option straight back into the shared state.
 */
#include "shell/scrollbar_dialog.h"

#include <array>

#include "formula/number_text.h"
#include "runtime/dialog_wrappers.h"
#include "runtime/user_wrappers.h"
#include "shell/dialog_form.h"
#include "shell/dialog_state.h"
#include "shell/scroll_parameters.h"
#include "shell/state_block.h"

namespace {

constexpr std::uint32_t kReadOnlyCentredField = 0x50000805;  // multi-line, centred, read-only edit
constexpr std::uint16_t kScrollbarStatics = 144;
constexpr std::int32_t kShownDigits = 4;

constexpr const char* kOptionLabels[] = {
    "  Off",      "  X slice",     "  Y slice",     "  Z slice",
    "  A variable", "  B variable", "  C variable", "  D variable",
    "  Contrast", "  Surface transparency", "  Surface shading", "  Surface highlight",
    "  Vector shading", "  Vector highlight"};
// Left edges of the Value, Minimum and Maximum columns, 36 units apart, each column 36 units wide.
constexpr std::int16_t kFieldColumns[] = {138, 174, 210};
constexpr const char* kHeadings[] = {"Value", "Minimum", "Maximum"};

constexpr std::size_t kOptionCount = 14;
// 14 radio buttons, 3 headings, 30 fields (10 rows of 3), then the help static and OK, for 49 in
// all.
constexpr std::size_t kControlCount = kOptionCount + 3 + 30 + 2;

constexpr std::array<DialogControl, kControlCount> scrollbar_controls() {
  std::array<DialogControl, kControlCount> controls{};
  std::size_t n = 0;
  // Off and the three slices in one row, the ten parameters in a column.
  for (std::uint16_t i = 0; i < kOptionCount; ++i) {
    // Worked layout: option 2 (Y slice) is at x 48 + 100 = 148, y 6, width 50. Option 5 (B
    // variable) is at x 48, y 26 + 10 = 36, width 90.
    const bool top_row = i < 4;
    const auto x = static_cast<std::int16_t>(top_row ? 48 + 50 * i : 48);
    const auto y = static_cast<std::int16_t>(top_row ? 6 : 26 + 10 * (i - 4));
    controls[n++] = {kRadioButton, x, y, static_cast<std::int16_t>(top_row ? 50 : 90), 8,
                     static_cast<std::uint16_t>(kScrollOptionOff + i), kButtonClass, kOptionLabels[i]};
  }
  for (int column = 0; column < 3; ++column) {
    // The headings share the id kScrollbarStatics with the help text, so the procedure ignores
    // every one of them as a command.
    controls[n++] = {kStaticCentred, kFieldColumns[column], 16, 36, 8, kScrollbarStatics, kStaticClass,
                     kHeadings[column]};
  }
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Row r lies at y 26 + 10r, the same y as the radio button of the r-th parameter, so each
      // parameter's three numbers line up with its button. The id of row 1, column 2 is
      // kScrollFirstField + 5.
      controls[n++] = {kReadOnlyCentredField, kFieldColumns[column], static_cast<std::int16_t>(26 + 10 * row), 36, 8,
                       static_cast<std::uint16_t>(kScrollFirstField + 3 * row + column), kEditClass, ""};
    }
  }
  controls[n++] = {kStaticLeft, 6, 132, 296, 56, kScrollbarStatics, kStaticClass,
                   "Select an option, click on OK, then move the button on the scrollbar up and down.\r\n\r\n"
                   "The A, B, C, and D variables only affect graphs that depend on those variables.  For an "
                   "example, OPEN the file TORUS DEPENDING ON A AND B.QLX in the TORI directory.\r\n\r\n"
                   "For an example of how to save the values of all of these options, OPEN and EDIT the file "
                   "DEFAULTS.QLX."};
  controls[n++] = {kDefaultPushButton, 130, 194, 47, 14, IDOK, kButtonClass, "&OK"};
  return controls;
}

constexpr auto kScrollbarControls = scrollbar_controls();
constexpr DialogForm kScrollbarForm = {"Quorlax Scrollbar", 308, 214, kScrollbarControls};

// Each variable and setting: value, minimum and maximum in its row.
void show_parameter_fields(HWND dialog, const StateBlock* state) {
  // Row is option - kScrollOptionA, which matches the field ids and y positions that
  // scrollbar_controls gave the grid.
  for (std::int32_t option = kScrollOptionA; option <= kScrollOptionLast; ++option) {
    // scroll_option_cell gives the index of the option's first cell. The three cells that follow
    // are shown in the Value, Minimum and Maximum columns in that order.
    const VariableCell* cells = &state->variable_cells[scroll_option_cell(option)];
    for (int column = 0; column < 3; ++column) {
      char text[kNumberTextCapacity];
      write_number_text(cells[column].value, kShownDigits, text);
      call_set_dlg_item_text(dialog, kScrollFirstField + 3 * (option - kScrollOptionA) + column, text);
    }
  }
}

}  // namespace

// Points at the packed template of kScrollbarForm that compact_dialog builds for the form.
const std::uint8_t* const ScrollbarDialog = compact_dialog<kScrollbarForm>.data();

INT_PTR CALLBACK scrollbar_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    const StateBlock* state = keep_dialog_state(dialog, lparam);
    show_parameter_fields(dialog, state);
    // Checks exactly one button in the range Off to Last, the one whose id equals the stored
    // option.
    call_check_radio_button(dialog, kScrollOptionOff, kScrollOptionLast, state->scroll_option);
    HWND previous = nullptr;
    call_set_focus(call_get_dlg_item(dialog, IDOK), &previous);  // not checked
    // FALSE tells Windows that focus has already been set, so it keeps the focus on OK instead of
    // giving it to the first control.
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wparam);
  // A radio click changes the state at once without closing the dialog. OK is not needed for the
  // choice to take effect.
  if (id >= kScrollOptionOff && id <= kScrollOptionLast) {
    dialog_state(dialog)->scroll_option = id;
  } else if (id < kScrollFirstField || id > kScrollbarStatics) {
    // Ids from kScrollFirstField to kScrollbarStatics (the fields and the shared static id) fall
    // through with no effect. Any other command, including IDOK, ends with 1.
    call_end_dialog(dialog, id == IDCANCEL ? 0 : 1);
  }
  return FALSE;
}
