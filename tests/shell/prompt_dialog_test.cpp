/*
 * Runs the exit prompt modally in this process through run_program_dialog and checks what it shows
 * and what it returns. Before the modal run starts, a 20 ms thread timer is set. During the
 * dialog's message loop the timer polls for a visible "Quorlax Exit" window of class "b", records
 * its class, texts, styles and control rectangles into g_seen, and then calls the test's action,
 * which ends the dialog. The action goes in and the observations come out through globals because
 * a TIMERPROC has no context argument.
 */
#include "shell/prompt_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/dialog_class.h"
#include "shell/program_dialog.h"
#include "shell/state_block.h"
#include "window_test_support.h"

namespace {

// What the timer saw of the dialog before it acted on it.
struct Seen {
  bool found = false;
  std::string class_name, title, text, ok, cancel;
  // Each pair holds where the control actually is and where its dialog-unit placement says it
  // should be.
  RECT text_rect{}, text_rect_expected{}, ok_rect{}, ok_rect_expected{};
  LONG text_style = 0, ok_style = 0;
};

using DialogAction = void (*)(HWND dialog);
DialogAction g_action;
Seen g_seen;
UINT_PTR g_timer;

std::string window_text(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// The control's rectangle in the dialog's client coordinates, and where a
// control placed at (x, y) with size (width, height) in dialog units lands:
// the dialog manager converts the position and the size separately.
void control_rects(HWND dialog, HWND control, RECT placement, RECT* actual, RECT* expected) {
  // GetWindowRect gives screen coordinates; mapping both corners into the dialog makes them
  // comparable with the converted placement.
  GetWindowRect(control, actual);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(actual), 2);
  // Right and bottom hold width and height here, so the line below adds the converted size to the
  // converted position.
  MapDialogRect(dialog, &placement);
  *expected = {placement.left, placement.top, placement.left + placement.right, placement.top + placement.bottom};
}

void CALLBACK on_timer(HWND, UINT, UINT_PTR, DWORD) {
  const HWND dialog = FindWindowA("b", "Quorlax Exit");
  if (dialog == nullptr || !IsWindowVisible(dialog)) return;
  // Killed before acting, so a later tick cannot run the action a second time while the dialog is
  // closing.
  KillTimer(nullptr, g_timer);
  char class_name[16] = {};
  GetClassNameA(dialog, class_name, sizeof class_name);
  g_seen.found = true;
  g_seen.class_name = class_name;
  g_seen.title = window_text(dialog);
  const HWND text = FindWindowExA(dialog, nullptr, "Static", nullptr);
  const HWND ok = GetDlgItem(dialog, IDOK);
  g_seen.text = window_text(text);
  g_seen.ok = window_text(ok);
  g_seen.cancel = window_text(GetDlgItem(dialog, IDCANCEL));
  g_seen.text_style = GetWindowLongA(text, GWL_STYLE);
  g_seen.ok_style = GetWindowLongA(ok, GWL_STYLE);
  control_rects(dialog, text, {6, 6, 156, 24}, &g_seen.text_rect, &g_seen.text_rect_expected);
  control_rects(dialog, ok, {34, 38, 47, 14}, &g_seen.ok_rect, &g_seen.ok_rect_expected);
  g_action(dialog);
}

INT_PTR run_exit_prompt(DialogAction action) {
  StateBlock* state = make_windowed_state();
  state->instance = GetModuleHandleA(nullptr);
  static bool registered = false;
  // The class is registered on the first call only, and later calls in this process reuse it.
  if (!registered) register_dialog_class(state);
  registered = true;
  g_action = action;
  g_seen = Seen{};
  // A windowless thread timer fires inside run_program_dialog's modal loop, which does not return
  // until the action ends the dialog.
  g_timer = SetTimer(nullptr, 0, 20, on_timer);
  // The result is 1 after OK and 0 for each way of cancelling, as the tests below expect.
  const INT_PTR result = run_program_dialog(state, ExitPromptDialog, prompt_dialog_proc);
  KillTimer(nullptr, g_timer);
  DestroyWindow(state->main_window);
  return result;
}

void click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

TEST(ExitPrompt, ShowsTheQuestionInClassB) {
  EXPECT_EQ(run_exit_prompt([](HWND dialog) { click(dialog, IDOK); }), 1);
  ASSERT_TRUE(g_seen.found);
  EXPECT_EQ(g_seen.class_name, "b");
  EXPECT_EQ(g_seen.title, "Quorlax Exit");
  EXPECT_EQ(g_seen.text, "You have edited this file.\r\n\r\nOK to exit without saving it?");
  EXPECT_EQ(g_seen.text_style & SS_TYPEMASK, SS_CENTER);
  EXPECT_EQ(g_seen.ok, "&OK");
  EXPECT_EQ(g_seen.ok_style & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(g_seen.cancel, "&Cancel");
  EXPECT_TRUE(EqualRect(&g_seen.text_rect, &g_seen.text_rect_expected));
  EXPECT_TRUE(EqualRect(&g_seen.ok_rect, &g_seen.ok_rect_expected));
}

TEST(ExitPrompt, EveryWayOfCancellingGivesZero) {
  struct Case {
    const char* name;
    DialogAction action;
  };
  const Case cases[] = {
      {"Cancel button", [](HWND dialog) { click(dialog, IDCANCEL); }},
      {"Esc", [](HWND dialog) { PostMessageA(GetDlgItem(dialog, IDOK), WM_KEYDOWN, VK_ESCAPE, 0); }},
      {"close box", [](HWND dialog) { PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run_exit_prompt(c.action), 0);
    EXPECT_TRUE(g_seen.found);
  }
}

}  // namespace
