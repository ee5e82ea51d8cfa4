// The real main window, created as the start-up creates it (hidden), driven
// by sent messages.
#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>

#include "shell/program_run.h"
#include "shell/state_block.h"
#include "shell/status_text.h"
#include "support/program_state.h"
#include "window_test_support.h"

namespace {

// Creates the real main window on a fresh state for each test and tears it down afterwards.
class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    state->instance = GetModuleHandleA(nullptr);
    // Window classes stay registered until the process ends, so registration runs once per test
    // process and is not repeated in later fixtures.
    static bool registered = false;
    if (!registered) register_window_classes(state);
    registered = true;
    create_main_window(state);
    window = state->main_window;
  }
  void TearDown() override {
    // TearDown drains the thread's queue so that a WM_CLOSE or WM_QUIT posted in one test cannot
    // reach the next.
    if (IsWindow(window)) DestroyWindow(window);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  StateBlock* state = make_program_state();
  HWND window = nullptr;
};

// The timer answers the Exit question, if one appears.
bool g_question_seen;
// The control id to click in the question, IDOK or IDCANCEL.
int g_answer;
// Kept so the callback can stop its own thread timer once it has answered.
UINT_PTR g_timer;

// Thread timers are dispatched by any message loop on the thread, so this also runs inside the
// modal loop of the close question. It waits until the dialog is visible before clicking.
void CALLBACK answer_exit_question(HWND, UINT, UINT_PTR, DWORD) {
  const HWND dialog = FindWindowA("b", "Quorlax Exit");
  if (dialog == nullptr || !IsWindowVisible(dialog)) return;
  KillTimer(nullptr, g_timer);
  g_question_seen = true;
  SendMessageA(GetDlgItem(dialog, g_answer), BM_CLICK, 0, 0);
}

TEST_F(MainWindow, CloseAsksAboutAnEditedDocument) {
  struct Case {
    const char* name;
    bool edited;
    int answer;
    bool asked, stays;
  };
  const Case cases[] = {
      {"edited, Cancel", true, IDCANCEL, true, true},
      {"edited, OK", true, IDOK, true, false},
      {"not edited", false, IDOK, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case that closed the window needs a new one. SetUp reuses the same state and refreshes
    // `window`.
    if (!IsWindow(window)) SetUp();
    state->flags = c.edited ? kFlagEdited : 0;
    state->extra_flags = 0;
    g_question_seen = false;
    g_answer = c.answer;
    // Set before the send, because WM_CLOSE blocks in the modal question until the timer answers
    // it.
    g_timer = SetTimer(nullptr, 0, 20, answer_exit_question);
    SendMessageA(window, WM_CLOSE, 0, 0);
    KillTimer(nullptr, g_timer);
    EXPECT_EQ(g_question_seen, c.asked);
    EXPECT_EQ(IsWindow(window) != 0, c.stays);
    EXPECT_NE(state->extra_flags & kExtraWelcomeDismissed, 0) << "even a cancelled close dismisses it";
    MSG quit;
    // A WM_QUIT is posted only when the window really closes.
    EXPECT_EQ(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0, !c.stays);
  }
}

TEST_F(MainWindow, KeysThatCloseAndKeysThatDoNot) {
  struct Case {
    const char* name;
    UINT message;
    WPARAM key;
    LPARAM flags;
    bool closes;
  };
  const Case cases[] = {
      {"Esc", WM_KEYDOWN, VK_ESCAPE, 0, true},
      {"F1", WM_KEYDOWN, VK_F1, 0, true},
      {"Help", WM_KEYDOWN, VK_HELP, 0, true},
      {"Alt+F4", WM_SYSKEYDOWN, VK_F4, 1 << 29, false},
      {"A", WM_KEYDOWN, 'A', 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Bit 29 of lParam marks Alt as held. Every key returns 0, and only Esc, F1 and Help post a
    // close.
    EXPECT_EQ(SendMessageA(window, c.message, c.key, c.flags), 0);
    MSG close;
    EXPECT_EQ(take_posted_message(window, WM_CLOSE, &close), c.closes);
    EXPECT_TRUE(IsWindow(window));
  }
}

TEST_F(MainWindow, MessagesOutsideTheTableReachTheDefaultProcedure) {
  // Unhandled messages return the default procedure's answers: for example, the title's length of
  // 7.
  EXPECT_EQ(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0), 7);  // "Quorlax"
  EXPECT_EQ(SendMessageA(window, WM_NULL, 0, 0), 0);
  EXPECT_EQ(SendMessageA(window, WM_ERASEBKGND, 0, 0), 1);
}

TEST_F(MainWindow, StatusBarKeepsEachPartsTextAndIgnoresOtherParts) {
  ASSERT_NE(state->status_bar, nullptr);
  EXPECT_EQ(GetDlgCtrlID(state->status_bar), kStatusBarId);
  SendMessageA(window, WM_SIZE, 0, MAKELPARAM(640, 480));  // two parts from here on
  set_status_text(state, 0, "first part");
  set_status_text(state, 1, "second part");
  // There is no third part, so this text must be dropped, and the kept texts of parts 0 and 1 must
  // stay.
  set_status_text(state, 2, "no part");
  EXPECT_EQ(std::string(state->status_texts[1]), "second part");
  // Owner-drawn parts give back the pointer they were handed: the kept copies.
  for (const WPARAM part : {WPARAM{0}, WPARAM{1}}) {
    // Never filled: an owner-drawn part returns its stored pointer instead of copying into the
    // buffer.
    char unused[128] = {};
    const auto text = SendMessageA(state->status_bar, SB_GETTEXTA, part, reinterpret_cast<LPARAM>(unused));
    EXPECT_EQ(reinterpret_cast<const char*>(text), state->status_texts[part]);
  }
}

}  // namespace
