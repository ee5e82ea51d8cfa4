/*
 * Finds and drives windows of another process from the test process. Every wait checks first, then
 * sleeps kPollMs, until its condition holds or the timeout has been reached. match_window is the
 * EnumWindows callback behind wait_for_program_window; it stops the enumeration at the first
 * match.
 */
#include "program_dialogs.h"

#include <cstring>

namespace {

// With the default 5000 ms, a wait makes at most 251 checks: one at 0 ms, then one every 20 ms
// through 5000.
constexpr DWORD kPollMs = 20;

struct WindowSearch {
  DWORD process_id;
  const char* class_name;
  const char* title;
  HWND found;
};

// Skips windows of other processes and hidden windows, and any window whose class or title differs
// under an exact, case-sensitive comparison.
BOOL CALLBACK match_window(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<WindowSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char class_name[64] = {};
  char title[256] = {};
  GetClassNameA(window, class_name, sizeof class_name);
  GetWindowTextA(window, title, sizeof title);
  if (owner != search->process_id || !IsWindowVisible(window) || std::strcmp(class_name, search->class_name) != 0 ||
      std::strcmp(title, search->title) != 0) {
    return TRUE;
  }
  search->found = window;
  return FALSE;
}

}  // namespace

HWND wait_for_program_window(const RunningProgram& program, const char* class_name, const char* title,
                             DWORD timeout_ms) {
  DWORD process_id = 0;
  // The process id is taken from the program's main window.
  GetWindowThreadProcessId(program.window(), &process_id);
  for (DWORD waited = 0;; waited += kPollMs) {
    WindowSearch search = {process_id, class_name, title, nullptr};
    EnumWindows(match_window, reinterpret_cast<LPARAM>(&search));
    // The search comes before the timeout test, so a window that appears on the last check is
    // still returned.
    if (search.found != nullptr || waited >= timeout_ms) return search.found;
    Sleep(kPollMs);
  }
}

bool wait_until_gone(HWND window, DWORD timeout_ms) {
  // Returns true as soon as the handle no longer names a window.
  for (DWORD waited = 0; IsWindow(window); waited += kPollMs) {
    if (waited >= timeout_ms) return false;
    Sleep(kPollMs);
  }
  return true;
}

std::string item_text(HWND dialog, int id) {
  char text[1024] = {};
  // WM_GETTEXT is marshalled across processes. Text longer than 1023 characters is cut short.
  SendMessageA(GetDlgItem(dialog, id), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

bool item_checked(HWND dialog, int id) {
  return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void click_item(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

std::string wait_for_status(const RunningProgram& program, int part, const std::string& expected, DWORD timeout_ms) {
  std::string shown = program.status_text(part);
  // Returns the last text seen, so a failure can report what was shown instead.
  for (DWORD waited = 0; shown != expected && waited < timeout_ms; waited += kPollMs) {
    Sleep(kPollMs);
    shown = program.status_text(part);
  }
  return shown;
}
