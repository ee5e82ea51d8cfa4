// The Scrollbar dialog in-process: its fields, its checked option, and how a
// radio button, OK and Esc leave StateBlock.scroll_option. A thread timer
// acts on the dialog while it runs modally.
#include "shell/scrollbar_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/variable_cells.h"
#include "shell/dialog_class.h"
#include "shell/program_dialog.h"
#include "shell/scroll_parameters.h"
#include "shell/state_block.h"
#include "window_test_support.h"

namespace {

using DialogAction = void (*)(HWND dialog);

// What the timer read from the dialog before handing it to the action.
struct Seen {
  bool found = false;
  std::string title;
  // There are three fields per option (value, minimum, maximum) for the ten options from a to
  // vector highlight, so 30 in all.
  std::vector<std::string> fields;  // 114 to 143
  int checked = 0;                  // the checked option, 0 when none
  bool ok_has_focus = false;
};

// These are shared between run and on_timer because a TIMERPROC takes no context argument.
DialogAction g_action;
Seen g_seen;
UINT_PTR g_timer;

std::string window_text(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

void CALLBACK on_timer(HWND, UINT, UINT_PTR, DWORD) {
  const HWND dialog = FindWindowA("b", "Quorlax Scrollbar");
  if (dialog == nullptr || !IsWindowVisible(dialog)) return;
  // Killed first, so the action runs only once even if the dialog is still visible on a later
  // tick.
  KillTimer(nullptr, g_timer);
  g_seen.found = true;
  g_seen.title = window_text(dialog);
  for (int id = kScrollFirstField; id <= kScrollLastField; ++id) g_seen.fields.push_back(window_text(GetDlgItem(dialog, id)));
  // Keeps the last checked id, so with radio buttons it is the one option shown as chosen.
  for (int id = kScrollOptionOff; id <= kScrollOptionLast; ++id) {
    if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) g_seen.checked = id;
  }
  // This is read before the action, so it tells which control had the focus when the dialog
  // opened.
  g_seen.ok_has_focus = GetFocus() == GetDlgItem(dialog, IDOK);
  g_action(dialog);
}

void click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

class ScrollbarDialogTest : public ::testing::Test {
 protected:
  // Class "b" is registered for these tests only: other tests of this
  // process register it themselves.
  static void TearDownTestSuite() { UnregisterClassA("b", GetModuleHandleA(nullptr)); }

  // Registers class "b" only when no earlier test or suite has already done so in this process.
  void SetUp() override {
    state->instance = GetModuleHandleA(nullptr);
    WNDCLASSA registered;
    if (GetClassInfoA(state->instance, "b", &registered) == 0) register_dialog_class(state);
  }
  void TearDown() override { DestroyWindow(state->main_window); }

  INT_PTR run(DialogAction action) {
    g_action = action;
    g_seen = Seen{};
    // The 20 ms windowless timer fires inside run_program_dialog's modal loop until the dialog
    // shows.
    g_timer = SetTimer(nullptr, 0, 20, on_timer);
    const INT_PTR result = run_program_dialog(state, ScrollbarDialog, scrollbar_dialog_proc);
    KillTimer(nullptr, g_timer);
    return result;
  }

  StateBlock* state = make_windowed_state();
};

TEST_F(ScrollbarDialogTest, ShowsEveryParameterAndTheCurrentOption) {
  // Fields show four significant digits without a leading zero: 2/3 appears as .6667 and 123.456
  // as 123.5.
  state->variable_cells[kCellB].value = 2.0 / 3;
  // The third cell of the highlight option is its maximum, so it fills the highlight row's last
  // field.
  state->variable_cells[kCellHighlight + 2].value = 123.456;
  EXPECT_EQ(run([](HWND dialog) { click(dialog, IDOK); }), 1);
  ASSERT_TRUE(g_seen.found);
  EXPECT_EQ(g_seen.title, "Quorlax Scrollbar");
  const std::vector<std::string> expected = {
      "1",  "-2", "2",      // a
      ".6667", "-2", "2",   // b
      "1",  "-2", "2",      // c
      "1",  "-2", "2",      // d
      ".5", "0",  "1",      // contrast
      "0",  "0",  "1",      // transparency
      "0",  "0",  "1",      // shading
      "0",  "0",  "123.5",  // highlight
      "0",  "0",  "1",      // vector shading
      "0",  "0",  "1",      // vector highlight
  };
  EXPECT_EQ(g_seen.fields, expected);
  EXPECT_EQ(g_seen.checked, kScrollOptionOff);
  EXPECT_TRUE(g_seen.ok_has_focus);
  // OK without a choice leaves the option at Off.
  EXPECT_EQ(state->scroll_option, kScrollOptionOff);
}

// A radio button chooses at once: OK and Esc both keep the choice.
TEST_F(ScrollbarDialogTest, ARadioButtonChoosesTheOptionAtOnce) {
  struct Case {
    const char* name;
    DialogAction action;
    INT_PTR result;
    std::int32_t option;
  };
  const Case cases[] = {
      {"slice, then OK", [](HWND dialog) { click(dialog, 101); click(dialog, IDOK); }, 1, 101},
      {"A, then Esc", [](HWND dialog) { click(dialog, 104); PostMessageA(GetDlgItem(dialog, IDOK), WM_KEYDOWN, VK_ESCAPE, 0); }, 0, 104},
      {"vector highlight, then the close box",
       [](HWND dialog) { click(dialog, 113); PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }, 0, 113},
      {"Off, then OK", [](HWND dialog) { click(dialog, 100); click(dialog, IDOK); }, 1, 100},
  };
  // Starting from 107 checks that the dialog opens with the current option checked. Each case then
  // begins with the previous case's choice: 107, then 101, 104 and 113.
  state->scroll_option = 107;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int32_t before = state->scroll_option;
    EXPECT_EQ(run(c.action), c.result);
    // The check mark seen on opening is the option held before this case's click.
    EXPECT_EQ(g_seen.checked, before);
    // The clicked option stays chosen whether the dialog ended with OK (1) or was cancelled (0).
    EXPECT_EQ(state->scroll_option, c.option);
  }
}

}  // namespace
