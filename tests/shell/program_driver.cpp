#include "program_driver.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kStatusBarId = 0x1001;
constexpr DWORD kPollInterval = 50;

// Polls `done` until it holds or the timeout passes.
bool poll(const std::function<bool()>& done) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (done()) return true;
    if (GetTickCount() - start > kDriverTimeout) return false;
    Sleep(kPollInterval);
  }
}

std::string class_of(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

DWORD process_of(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process;
}

struct WindowSearch {
  DWORD process;
  std::function<bool(HWND)> wanted;
  HWND found;
};

BOOL CALLBACK search_window(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<WindowSearch*>(parameter);
  if (process_of(window) != search->process || !IsWindowVisible(window) || !search->wanted(window)) return TRUE;
  search->found = window;
  return FALSE;
}

HWND find_window_of(DWORD process, const std::function<bool(HWND)>& wanted) {
  WindowSearch search{process, wanted, nullptr};
  EnumWindows(search_window, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

BOOL CALLBACK collect_item(HWND child, LPARAM parameter) {
  auto* items = reinterpret_cast<std::vector<DialogItem>*>(parameter);
  items->push_back({GetDlgCtrlID(child), class_of(child), window_text(child)});
  return TRUE;
}

// Unix path of the build tree to the Windows path under Wine's drive Z:.
std::string windows_path(std::string unix_path) {
  std::replace(unix_path.begin(), unix_path.end(), '/', '\\');
  return "Z:" + unix_path;
}

std::string program_path() {
  char build[MAX_PATH] = {};
  GetEnvironmentVariableA("QLX_BINARY_DIR", build, sizeof build);
  return windows_path(build) + "\\shell\\quorlax.exe";
}

}  // namespace

std::size_t Picture::count(std::uint32_t colour) const { return std::count(pixels.begin(), pixels.end(), colour); }

ProgramUnderTest::ProgramUnderTest(const std::string& arguments, const std::string& folder) {
  std::string command_line = "\"" + program_path() + "\"";
  if (!arguments.empty()) command_line += " " + arguments;
  std::vector<char> writable(command_line.begin(), command_line.end());
  writable.push_back(0);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  if (!CreateProcessA(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &process_)) {
    return;
  }
  poll([this] {
    window_ = find_window_of(process_.dwProcessId, [](HWND window) { return class_of(window) == "a"; });
    return window_ != nullptr;
  });
}

ProgramUnderTest::~ProgramUnderTest() {
  if (process_.hProcess == nullptr) return;
  if (running()) {
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, kDriverTimeout);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

void ProgramUnderTest::command(int id) const { PostMessageA(window_, WM_COMMAND, static_cast<WPARAM>(id), 0); }

HWND ProgramUnderTest::wait_for_dialog(const std::string& title, int id) const {
  HWND dialog = nullptr;
  poll([&] {
    dialog = find_window_of(process_.dwProcessId, [&](HWND window) {
      return class_of(window) == "#32770" && window_text(window) == title &&
             (id == 0 || GetDlgItem(window, id) != nullptr);
    });
    return dialog != nullptr;
  });
  return dialog;
}

bool ProgramUnderTest::shows_dialog() const {
  return find_window_of(process_.dwProcessId, [](HWND window) { return class_of(window) == "#32770"; }) != nullptr;
}

std::string ProgramUnderTest::status_text(int part) const {
  const HWND status_bar = GetDlgItem(window_, kStatusBarId);
  if (status_bar == nullptr) return "<no status bar>";
  constexpr SIZE_T kSize = 512;
  void* remote = VirtualAllocEx(process_.hProcess, nullptr, kSize, MEM_COMMIT, PAGE_READWRITE);
  const char marker[1] = {1};
  WriteProcessMemory(process_.hProcess, remote, marker, 1, nullptr);
  const LRESULT result = SendMessageA(status_bar, SB_GETTEXTA, static_cast<WPARAM>(part),
                                      reinterpret_cast<LPARAM>(remote));
  char text[kSize] = {};
  SIZE_T read = 0;
  ReadProcessMemory(process_.hProcess, remote, text, kSize - 1, &read);
  if (text[0] == 1) {
    // An owner-drawn part hands back its data, the program's own text buffer.
    std::memset(text, 0, sizeof text);
    ReadProcessMemory(process_.hProcess, reinterpret_cast<const void*>(result), text, 128, &read);
  }
  VirtualFreeEx(process_.hProcess, remote, 0, MEM_RELEASE);
  text[kSize - 1] = 0;
  return text;
}

std::string ProgramUnderTest::wait_for_status(int part, const std::string& text) const {
  std::string seen;
  poll([&] { return (seen = status_text(part)) == text; });
  return seen;
}

Picture ProgramUnderTest::picture() const {
  RECT client = {};
  GetClientRect(window_, &client);
  RECT status = {};
  GetWindowRect(GetDlgItem(window_, kStatusBarId), &status);
  POINT origin = {0, 0};
  ClientToScreen(window_, &origin);
  Picture picture;
  picture.width = client.right;
  picture.height = std::max<int>(0, client.bottom - (status.bottom - status.top));
  if (picture.width == 0 || picture.height == 0) return picture;

  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, picture.width, picture.height, screen, origin.x, origin.y, SRCCOPY);
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  picture.pixels.assign(pixels, pixels + static_cast<std::size_t>(picture.width) * picture.height);
  for (std::uint32_t& pixel : picture.pixels) pixel &= 0x00FFFFFF;
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return picture;
}

Picture ProgramUnderTest::wait_for_picture(const std::function<bool(const Picture&)>& done) const {
  Picture last;
  poll([&] { return done(last = picture()); });
  return last;
}

bool ProgramUnderTest::wait_for_exit(DWORD* exit_code) const {
  if (WaitForSingleObject(process_.hProcess, kDriverTimeout) != WAIT_OBJECT_0) return false;
  GetExitCodeProcess(process_.hProcess, exit_code);
  return true;
}

bool ProgramUnderTest::running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

std::string window_text(HWND window) {
  const int length = GetWindowTextLengthA(window);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), length + 1)));
  return text;
}

std::vector<DialogItem> dialog_items(HWND dialog) {
  std::vector<DialogItem> items;
  EnumChildWindows(dialog, collect_item, reinterpret_cast<LPARAM>(&items));
  return items;
}

std::string item_text(HWND dialog, int id) { return window_text(GetDlgItem(dialog, id)); }

void click(HWND dialog, int id) { PostMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

void press_key(HWND window, int virtual_key) {
  const UINT scan = MapVirtualKeyA(static_cast<UINT>(virtual_key), MAPVK_VK_TO_VSC);
  PostMessageA(window, WM_KEYDOWN, static_cast<WPARAM>(virtual_key), static_cast<LPARAM>(1 | (scan << 16)));
  Sleep(kPollInterval);
  PostMessageA(window, WM_KEYUP, static_cast<WPARAM>(virtual_key),
               static_cast<LPARAM>(1 | (scan << 16) | 0xC0000000u));
}

bool is_checked(HWND dialog, int id) { return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

bool wait_until_closed(HWND window) {
  return poll([window] { return !IsWindow(window) || !IsWindowVisible(window); });
}

void choose_in_file_dialog(HWND file_dialog, const std::string& path) {
  constexpr int kFileNameCombo = 0x47C;  // cmb13
  constexpr int kFileNameEdit = 0x480;   // edt1
  HWND box = GetDlgItem(file_dialog, kFileNameCombo);
  HWND edit = box != nullptr ? FindWindowExA(box, nullptr, "Edit", nullptr) : nullptr;
  if (edit == nullptr) edit = GetDlgItem(file_dialog, kFileNameEdit);
  SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
  click(file_dialog, IDOK);
}

std::string test_folder(const std::string& name) {
  char temporary[MAX_PATH] = {};
  GetTempPathA(sizeof temporary, temporary);
  const std::string folder = std::string(temporary) + "qlx_program_" + name;
  CreateDirectoryA(folder.c_str(), nullptr);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) DeleteFileA((folder + "\\" + found.cFileName).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  return folder;
}

void write_file(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  if (!bytes.empty()) WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

std::string read_file(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  std::string bytes;
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char chunk[4096];
  DWORD read = 0;
  while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read != 0) bytes.append(chunk, read);
  CloseHandle(file);
  return bytes;
}

bool file_exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string clipboard_text() {
  std::string text;
  if (!OpenClipboard(nullptr)) return "<clipboard busy>";
  if (HANDLE data = GetClipboardData(CF_TEXT); data != nullptr) {
    if (const char* locked = static_cast<const char*>(GlobalLock(data)); locked != nullptr) {
      text = locked;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void set_clipboard_text(const std::string& text) {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
  GlobalUnlock(memory);
  SetClipboardData(CF_TEXT, memory);
  CloseClipboard();
}
