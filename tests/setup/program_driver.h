// Driving the real setup programs and uninstallers from a test in the same
// Wine prefix: starting them, finding their frame windows and pages,
// reading page texts and message boxes, and clicking buttons as a user
// does.
#pragma once

#include <windows.h>

#include <string>

// A path in the build tree, from the tests' QLX_BINARY_DIR, as Windows sees
// it under Wine's Z: drive.
std::string build_program_path(const std::string& relative);

struct StartedProgram {
  HANDLE process = nullptr;
  DWORD id = 0;
};

// Starts `path` with no arguments and `directory` as its current directory
// (empty: the test's).
bool start_program(const std::string& path, const std::string& directory, StartedProgram* program);

// The exit code, or STILL_ACTIVE when the program has not ended within
// `milliseconds`; the handle is closed once it has ended.
DWORD wait_program_exit(StartedProgram* program, DWORD milliseconds);

// Polls `condition` every 50 ms until it holds or `milliseconds` pass.
template <typename Condition>
bool wait_until(Condition condition, DWORD milliseconds) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (condition()) return true;
    if (GetTickCount() - start >= milliseconds) return false;
    Sleep(50);
  }
}

inline constexpr DWORD kProgramTimeout = 20000;

// The visible top-level window of that class and title, waited for.
HWND wait_top_window(const char* class_name, const char* title, DWORD milliseconds = kProgramTimeout);

// The page shown in a setup frame window: its child dialog.
HWND current_page(HWND frame);

// The text of a page's (or message box's) static text item.
std::string page_text(HWND page);

// Waits until the frame shows a page whose text is `text`, and returns it.
HWND wait_page(HWND frame, const std::string& text, DWORD milliseconds = kProgramTimeout);

// Clicks the button with that id with the mouse: pressed and released over
// its middle.
bool click_button(HWND dialog, int id);

// The image path of the process that owns a window.
std::string window_program_path(HWND window);

// Presses OK on the message box of that caption and returns its text
// ("" when none showed within the time).
std::string answer_message_box(const char* caption, DWORD milliseconds = kProgramTimeout);
