// The Open and Save file dialogs with the program's settings, in-process
// (Wine answers no icon query from another process): the child template's
// text under the dialog's own controls, and the program icon that the hook
// puts on the dialog.
#include "document/file_dialog_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "document/document_dialog_templates.h"
#include "runtime/dialog_wrappers.h"
#include "runtime/paths.h"
#include "shell/state_block.h"
#include "support/program_state.h"

namespace {

// Filled by look_and_cancel while the dialog is open, and checked after the dialog has returned.
struct Seen {
  bool found = false;
  std::string text;
  HICON big_icon = nullptr;
  HICON small_icon = nullptr;
};

// Title of the dialog window that the timer callback looks for; it is set before each dialog is
// run.
const char* g_title;
Seen g_seen;
// Id of the thread timer, used to stop it from inside the callback once the dialog has been seen.
UINT_PTR g_timer;

// EnumChildWindows callback: copies the text of the child whose id is kFileDialogTextControl into
// the std::string that parameter points to, then returns FALSE to stop the enumeration. Every
// other child returns TRUE so the search goes on.
BOOL CALLBACK find_text(HWND child, LPARAM parameter) {
  if (GetDlgCtrlID(child) != kFileDialogTextControl) return TRUE;
  char text[1024] = {};
  GetWindowTextA(child, text, sizeof text);
  *reinterpret_cast<std::string*>(parameter) = text;
  return FALSE;
}

void CALLBACK look_and_cancel(HWND, UINT, UINT_PTR, DWORD) {
  // The timer fires every 50 ms. Ticks that come before a visible dialog with the expected title
  // just return and wait for the next tick.
  const HWND dialog = FindWindowA("#32770", g_title);
  if (dialog == nullptr || !IsWindowVisible(dialog)) return;
  // The timer is stopped first so that a later tick can't inspect the dialog a second time while
  // it closes.
  KillTimer(nullptr, g_timer);
  g_seen.found = true;
  EnumChildWindows(dialog, find_text, reinterpret_cast<LPARAM>(&g_seen.text));
  g_seen.big_icon = reinterpret_cast<HICON>(SendMessageA(dialog, WM_GETICON, ICON_BIG, 0));
  g_seen.small_icon = reinterpret_cast<HICON>(SendMessageA(dialog, WM_GETICON, ICON_SMALL, 0));
  // Posting IDCANCEL closes the dialog, so the choose function returns kTagFileDialog rather than
  // a chosen file.
  PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

using SetSettings = void (*)(StateBlock*, char*, OPENFILENAME_NT4A*);
using ChooseFile = FailureCode (*)(OPENFILENAME_NT4A*);

FailureCode run_file_dialog(const char* title, SetSettings set_settings, ChooseFile choose) {
  StateBlock* state = make_program_state();
  // A system icon is stored in state->icon so that the icons read back from the dialog can be
  // compared with it.
  state->icon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));
  char file[kPathSize];
  OPENFILENAME_NT4A settings;
  set_settings(state, file, &settings);
  g_title = title;
  g_seen = Seen{};
  // A thread timer with no window: its callback runs from the message loop that the modal dialog
  // pumps inside choose.
  g_timer = SetTimer(nullptr, 0, 50, look_and_cancel);
  const FailureCode code = choose(&settings);
  // Stopped again in case the dialog never became visible and the callback never stopped the timer
  // itself.
  KillTimer(nullptr, g_timer);
  EXPECT_EQ(g_seen.big_icon, state->icon);
  EXPECT_EQ(g_seen.small_icon, state->icon);
  return code;
}

TEST(FileDialogs, OpenShowsItsTextAndTheProgramIcon) {
  EXPECT_EQ(run_file_dialog("Quorlax Open", set_open_file_settings, choose_file_to_open), kTagFileDialog);
  ASSERT_TRUE(g_seen.found);
  EXPECT_EQ(g_seen.text.substr(0, 60), "To open a graph, click on a .QLX file and then click on OPEN");
}

TEST(FileDialogs, SaveShowsItsTextAndTheProgramIcon) {
  EXPECT_EQ(run_file_dialog("Quorlax Save", set_save_file_settings, choose_file_to_save), kTagFileDialog);
  ASSERT_TRUE(g_seen.found);
  EXPECT_EQ(g_seen.text.substr(0, 44), "To save a graph in a new .QLX file: type the");
}

TEST(FileDialogs, SettingsOfBothDialogs) {
  StateBlock* state = make_program_state();
  char file[kPathSize] = "left over";
  OPENFILENAME_NT4A open;
  set_open_file_settings(state, file, &open);
  // The structure size and flags are checked as plain numbers. file[0] must be cleared even though
  // the buffer held text, so the dialog starts with no file name.
  EXPECT_EQ(open.lStructSize, 76u);
  EXPECT_EQ(open.Flags, 0xA18A4u);
  EXPECT_EQ(file[0], 0);
  EXPECT_EQ(open.nMaxFile, kPathSize);
  EXPECT_EQ(open.nFilterIndex, 1u);
  EXPECT_STREQ(open.lpstrDefExt, "qlx");
  constexpr char kFilter[] = "Quorlax Files (*.qlx, *.zvk, *.quorlax)\0*.qlx;*.zvk;*.quorlax\0All Files (*.*)\0*.*\0";
  // Compared over sizeof kFilter bytes, so the embedded NULs and the closing double NUL are
  // checked, not just the first string.
  EXPECT_EQ(std::string(open.lpstrFilter, sizeof kFilter), std::string(kFilter, sizeof kFilter));
  // lCustData carries the state pointer into the dialog.
  EXPECT_EQ(open.lCustData, reinterpret_cast<LPARAM>(state));
  OPENFILENAME_NT4A save;
  set_save_file_settings(state, file, &save);
  EXPECT_EQ(save.Flags, 0xA08A6u);
  EXPECT_STREQ(save.lpstrTitle, "Quorlax Save");
  // The two dialogs are given different hInstance values.
  EXPECT_NE(save.hInstance, open.hInstance);
}

}  // namespace
