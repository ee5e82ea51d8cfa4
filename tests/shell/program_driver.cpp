#include "program_driver.h"

#include <commctrl.h>

#include <cstdlib>

namespace {

constexpr DWORD kStartTimeoutMs = 15000;

// The program built beside the tests: QLX_BINARY_DIR names the build tree
// by its host path, which Wine shows as drive Z:.
std::string program_path(const char* program) {
  const char* build = std::getenv("QLX_BINARY_DIR");
  std::string path = std::string("Z:") + (build != nullptr ? build : "") + "/shell/" + program;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

struct WindowSearch {
  DWORD process_id;
  const char* class_name;
  bool visible_only;
  HWND found;
};

BOOL CALLBACK match_window(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<WindowSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char class_name[64] = {};
  GetClassNameA(window, class_name, sizeof class_name);
  if (owner != search->process_id || std::string(class_name) != search->class_name) return TRUE;
  if (search->visible_only && !IsWindowVisible(window)) return TRUE;
  search->found = window;
  return FALSE;
}

HWND find_top_window(DWORD process_id, const char* class_name, bool visible_only) {
  WindowSearch search = {process_id, class_name, visible_only, nullptr};
  EnumWindows(match_window, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

// Built by appending: GCC 12 at -O3 reports a false -Wrestrict overlap in
// the libstdc++ insert behind "literal" + string.
std::string quoted(const std::string& path) {
  std::string argument = "\"";
  argument += path;
  argument += "\"";
  return argument;
}

bool Screenshot::is_plain(int left, int top, int right, int bottom) const {
  if (left < 0) left = 0;
  if (top < 0) top = 0;
  if (right > width) right = width;
  if (bottom > height) bottom = height;
  if (left >= right || top >= bottom) return true;
  const std::uint32_t first = at(left, top);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (at(x, y) != first) return false;
    }
  }
  return true;
}

RunningProgram::RunningProgram(const std::string& arguments, const std::string& folder, const char* program) {
  std::string command_line = quoted(program_path(program));
  if (!arguments.empty()) command_line += " " + arguments;
  std::vector<char> writable(command_line.begin(), command_line.end());
  writable.push_back(0);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  if (!CreateProcessA(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &process_)) {
    return;
  }
  for (DWORD waited = 0; waited < kStartTimeoutMs && running(); waited += 20) {
    window_ = find_top_window(process_.dwProcessId, "a", true);
    if (window_ != nullptr) break;
    Sleep(20);
  }
  if (window_ == nullptr) return;
  status_bar_ = FindWindowExA(window_, nullptr, STATUSCLASSNAMEA, nullptr);
  Sleep(300);  // the first frames
}

RunningProgram::~RunningProgram() {
  if (process_.hProcess == nullptr) return;
  if (running()) {
    if (window_ != nullptr) PostMessageA(window_, WM_CLOSE, 0, 0);
    if (wait_for_exit(5000) == STILL_ACTIVE) TerminateProcess(process_.hProcess, 1);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

// SB_GETTEXTA is not marshalled between processes: the buffer lives in the
// program. An owner-drawn part answers with the address of its text there.
std::string RunningProgram::status_text(int part) const {
  constexpr SIZE_T kBytes = 256;
  void* remote = VirtualAllocEx(process_.hProcess, nullptr, kBytes, MEM_COMMIT, PAGE_READWRITE);
  if (remote == nullptr) return "<no buffer>";
  const LRESULT result = SendMessageA(status_bar_, SB_GETTEXTA, part, reinterpret_cast<LPARAM>(remote));
  char text[kBytes] = {};
  SIZE_T read = 0;
  ReadProcessMemory(process_.hProcess, remote, text, kBytes - 1, &read);
  if (text[0] == 0 && result > 0xFFFF) {
    ReadProcessMemory(process_.hProcess, reinterpret_cast<void*>(result), text, kBytes - 1, &read);
  }
  VirtualFreeEx(process_.hProcess, remote, 0, MEM_RELEASE);
  return text;
}

Screenshot RunningProgram::drawing_area() const {
  // Down to the status bar's top edge, in client coordinates.
  RECT client, status;
  GetClientRect(window_, &client);
  GetWindowRect(status_bar_, &status);
  MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&status), 2);
  POINT origin = {0, 0};
  ClientToScreen(window_, &origin);
  Screenshot shot;
  shot.width = client.right;
  shot.height = status.top;
  if (shot.width <= 0 || shot.height <= 0) return Screenshot{};
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = shot.width;
  info.bmiHeader.biHeight = -shot.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  const HDC screen = GetDC(nullptr);
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HDC memory = CreateCompatibleDC(screen);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, shot.width, shot.height, screen, origin.x, origin.y, SRCCOPY);
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  shot.pixels.assign(pixels, pixels + static_cast<std::size_t>(shot.width) * shot.height);
  for (std::uint32_t& pixel : shot.pixels) pixel &= 0x00FFFFFF;
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(bitmap);
  ReleaseDC(nullptr, screen);
  return shot;
}

Screenshot RunningProgram::settled_drawing_area() const {
  Screenshot last = drawing_area();
  for (int attempt = 0; attempt < 50; ++attempt) {
    Sleep(150);
    Screenshot now = drawing_area();
    if (now == last) return now;
    last = std::move(now);
  }
  return last;
}

void RunningProgram::post(UINT message, WPARAM wparam, LPARAM lparam) const {
  PostMessageA(window_, message, wparam, lparam);
}

void RunningProgram::press_key(WPARAM key, DWORD held_ms) const {
  post(WM_KEYDOWN, key, 1);
  Sleep(held_ms);
  post(WM_KEYUP, key, 0xC0000001);
}

bool RunningProgram::running() const { return wait_for_exit(0) == STILL_ACTIVE; }

DWORD RunningProgram::wait_for_exit(DWORD timeout_ms) const {
  WaitForSingleObject(process_.hProcess, timeout_ms);
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

bool RunningProgram::shows_dialog() const {
  return find_top_window(process_.dwProcessId, "#32770", true) != nullptr ||
         find_top_window(process_.dwProcessId, "b", true) != nullptr;
}

ScratchFolder::ScratchFolder(const std::string& name) {
  char temp[MAX_PATH + 1] = {};
  GetTempPathA(sizeof temp, temp);
  path_ = std::string(temp) + "qlx_" + std::to_string(GetCurrentProcessId()) + "_" + name;
  CreateDirectoryA(path_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() {
  for (const std::string& file : files_) DeleteFileA(file.c_str());
  RemoveDirectoryA(path_.c_str());
}

std::string ScratchFolder::write(const std::string& name, const std::string& bytes) const {
  const std::string file = path_ + "\\" + name;
  const HANDLE handle = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
  DWORD written = 0;
  WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(handle);
  files_.push_back(file);
  return file;
}
