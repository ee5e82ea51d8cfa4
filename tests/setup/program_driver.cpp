/*
 * Drives the setup programs from the test's own process through Win32 calls, the way a user would.
 * start_program launches a program and keeps only its process handle, and wait_program_exit closes
 * that handle once it has seen the exit. The window helpers poll through wait_until until a
 * visible window, page or text appears, and click_button then injects real mouse input over the
 * middle of the button found. Pages and message boxes have their text read through the same static
 * text item, so answer_message_box is wait_top_window, page_text and click_button in that order.
 */
#include "program_driver.h"

#include <cstdlib>

#include "setup_test_support.h"

namespace {

// Asks the window for its text with a 5 s limit and gives up if the window's thread is hung, so a
// stuck program cannot block the test; on failure the zeroed buffer yields an empty string.
std::string window_text(HWND window) {
  wchar_t text[4096] = {};
  SendMessageTimeoutW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
  return utf8_of(text);
}

}  // namespace

std::string build_program_path(const std::string& relative) {
  const char* build = std::getenv("QLX_BINARY_DIR");
  // An unset QLX_BINARY_DIR puts the path straight under Z:. For example, "/b" and "setup/x.exe"
  // give "Z:/b/setup/x.exe", which the loop turns into "Z:\b\setup\x.exe".
  std::string path = std::string("Z:") + (build == nullptr ? "" : build) + "/" + relative;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

bool start_program(const std::string& path, const std::string& directory, StartedProgram* program) {
  // Quoted so that a path with spaces stays one program name.
  std::wstring command = L"\"" + wide_of(path) + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      directory.empty() ? nullptr : wide_of(directory).c_str(), &startup, &info)) {
    return false;
  }
  CloseHandle(info.hThread);
  program->process = info.hProcess;
  program->id = info.dwProcessId;
  return true;
}

DWORD wait_program_exit(StartedProgram* program, DWORD milliseconds) {
  // A null handle, either never started or already waited out and closed, reads as still running.
  if (program->process == nullptr) return STILL_ACTIVE;
  if (WaitForSingleObject(program->process, milliseconds) != WAIT_OBJECT_0) return STILL_ACTIVE;
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(program->process, &code);
  // Closed and cleared here, so a second call returns STILL_ACTIVE at once.
  CloseHandle(program->process);
  program->process = nullptr;
  return code;
}

HWND wait_top_window(const char* class_name, const char* title, DWORD milliseconds) {
  HWND found = nullptr;
  wait_until(
      [&] {
        found = FindWindowA(class_name, title);
        return found != nullptr && IsWindowVisible(found);
      },
      milliseconds);
  // The result of wait_until is not kept, so the last window found is checked once more instead.
  return found != nullptr && IsWindowVisible(found) ? found : nullptr;
}

HWND current_page(HWND frame) { return FindWindowExA(frame, nullptr, "#32770", nullptr); }

std::string page_text(HWND page) {
  const HWND text = GetDlgItem(page, 0xFFFF);
  return text == nullptr ? std::string() : window_text(text);
}

HWND wait_page(HWND frame, const std::string& text, DWORD milliseconds) {
  HWND page = nullptr;
  const bool shown = wait_until(
      [&] {
        page = current_page(frame);
        // The whole text must match, not just its beginning.
        return page != nullptr && IsWindowVisible(page) && page_text(page) == text;
      },
      milliseconds);
  return shown ? page : nullptr;
}

bool click_button(HWND dialog, int id) {
  const HWND button = GetDlgItem(dialog, id);
  // Nothing is sent for a missing, hidden or disabled button, and false comes back.
  if (button == nullptr || !IsWindowVisible(button) || !IsWindowEnabled(button)) return false;
  RECT rect;
  GetWindowRect(button, &rect);
  const int x = (rect.left + rect.right) / 2;
  const int y = (rect.top + rect.bottom) / 2;
  INPUT inputs[2] = {};
  for (INPUT& input : inputs) {
    input.type = INPUT_MOUSE;
    // Absolute input runs from 0 to 65535 across the primary screen; x = 512 on a 1024-pixel
    // screen gives 512 * 65535 / 1023 = 32799.
    input.mi.dx = x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
  }
  inputs[0].mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTUP;
  // The click lands on whatever window is at that point, so the button must be uncovered.
  SendInput(1, &inputs[0], sizeof(INPUT));
  Sleep(50);
  // The result reports only whether the release was injected.
  return SendInput(1, &inputs[1], sizeof(INPUT)) == 1;
}

std::string window_program_path(HWND window) {
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  if (process == nullptr) return {};
  wchar_t path[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  QueryFullProcessImageNameW(process, 0, path, &size);
  CloseHandle(process);
  return utf8_of(path);
}

std::string answer_message_box(const char* caption, DWORD milliseconds) {
  const HWND box = wait_top_window("#32770", caption, milliseconds);
  if (box == nullptr) return {};
  const std::string text = page_text(box);
  // The text comes back even when the click fails.
  click_button(box, IDOK);
  return text;
}
