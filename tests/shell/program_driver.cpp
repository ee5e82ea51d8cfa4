/*
 * Starts a program from the build tree, under Wine, and drives it from the test process.
 * RunningProgram waits for the program's visible main window of class "a" and its status bar. On
 * destruction it closes the program as a user would, answering OK to the exit question, and
 * terminates it if it will not exit. State is read across the process boundary with WM_GETTEXT,
 * with a buffer allocated in the program for status text, and with screen captures. Waits go
 * through poll. ScratchFolder owns a temporary folder and the files written into it.
 */
#include "program_driver.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// How long the main window has to appear. It is checked every 20 ms, and only while the process
// still runs.
constexpr DWORD kStartTimeoutMs = 15000;

// The program built beside the tests: QLX_BINARY_DIR names the build tree
// by its host path, which Wine shows as drive Z:.
std::string program_path(const char* program) {
  const char* build = std::getenv("QLX_BINARY_DIR");
  // QLX_BINARY_DIR=/build and quorlax.exe give Z:\build\shell\quorlax.exe. If the variable is
  // unset, the result is Z:\shell\quorlax.exe.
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

// Matches on the owning process and exact class. Visibility is checked only when it is asked for.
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

// Polls `done` until it holds or the timeout passes.
bool poll(const std::function<bool()>& done) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (done()) return true;
    if (GetTickCount() - start > kDriverTimeoutMs) return false;
    Sleep(50);
  }
}

std::string class_of(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

struct DialogSearch {
  DWORD process_id;
  const std::function<bool(HWND)>* wanted;
  HWND found;
};

// Accepts only visible windows of the program's dialog class "b" or the message-box class "#32770"
// that also pass the caller's test.
BOOL CALLBACK match_dialog(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<DialogSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  const std::string name = class_of(window);
  if (owner != search->process_id || !IsWindowVisible(window) || (name != "b" && name != "#32770") ||
      !(*search->wanted)(window)) {
    return TRUE;
  }
  search->found = window;
  return FALSE;
}

// EnumChildWindows also visits grandchildren, so nested controls are listed too, in enumeration
// order.
BOOL CALLBACK collect_item(HWND child, LPARAM parameter) {
  auto* items = reinterpret_cast<std::vector<DialogItem>*>(parameter);
  items->push_back({GetDlgCtrlID(child), class_of(child), window_text(child)});
  return TRUE;
}

struct DescendantSearch {
  int id;
  HWND found;
};

// Stops at the first child with the id. The search reaches below direct children.
BOOL CALLBACK match_descendant(HWND child, LPARAM parameter) {
  auto* search = reinterpret_cast<DescendantSearch*>(parameter);
  if (GetDlgCtrlID(child) != search->id) return TRUE;
  search->found = child;
  return FALSE;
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

std::size_t Screenshot::count(std::uint32_t colour) const {
  return static_cast<std::size_t>(std::count(pixels.begin(), pixels.end(), colour));
}

// The rectangle is first clipped to the image. For example, left −5 with right 3 on a width of 2
// becomes columns 0 to 2. A rectangle that is empty after clipping counts as plain.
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

// If the process or its window fails to appear, the constructor returns early with window_ left
// null. CreateProcessA may write into its command line, hence the writable copy. An empty folder
// keeps the test's current directory.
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
  // Stops early if the process exits.
  for (DWORD waited = 0; waited < kStartTimeoutMs && running(); waited += 20) {
    window_ = find_top_window(process_.dwProcessId, "a", true);
    if (window_ != nullptr) break;
    Sleep(20);
  }
  if (window_ == nullptr) return;
  status_bar_ = FindWindowExA(window_, nullptr, STATUSCLASSNAMEA, nullptr);
  // A pause for the first frames after the window appears.
  Sleep(300);  // the first frames
}

// If the process was never started, there is nothing to close or free.
RunningProgram::~RunningProgram() {
  if (process_.hProcess == nullptr) return;
  if (running()) {
    // Closed as a user closes it, answering OK when asked about an edited document.
    if (window_ != nullptr) PostMessageA(window_, WM_CLOSE, 0, 0);
    // Each check also answers an exit question if one has appeared. The wait ends when the process
    // exits or poll times out.
    poll([this] {
      if (const HWND question = find_dialog("Quorlax Exit", IDOK); question != nullptr) click(question, IDOK);
      return !running();
    });
    if (running()) TerminateProcess(process_.hProcess, 1);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

// SB_GETTEXTA is not marshalled between processes: the buffer lives in the
// program. An owner-drawn part answers with the address of its text there.
std::string RunningProgram::status_text(int part) const {
  constexpr SIZE_T kBytes = 256;
  // The buffer lives in the program's address space, because the status bar writes into it there.
  void* remote = VirtualAllocEx(process_.hProcess, nullptr, kBytes, MEM_COMMIT, PAGE_READWRITE);
  if (remote == nullptr) return "<no buffer>";
  const LRESULT result = SendMessageA(status_bar_, SB_GETTEXTA, part, reinterpret_cast<LPARAM>(remote));
  char text[kBytes] = {};
  SIZE_T read = 0;
  ReadProcessMemory(process_.hProcess, remote, text, kBytes - 1, &read);
  // A plain part fills the buffer. An owner-drawn part leaves it empty and returns its text's
  // address in the program; a value above 0xFFFF tells the two apart. Reading kBytes − 1 bytes
  // keeps a terminating zero.
  if (text[0] == 0 && result > 0xFFFF) {
    ReadProcessMemory(process_.hProcess, reinterpret_cast<void*>(result), text, kBytes - 1, &read);
  }
  VirtualFreeEx(process_.hProcess, remote, 0, MEM_RELEASE);
  return text;
}

std::string RunningProgram::wait_for_status(int part, const std::string& text) const {
  std::string seen;
  // Gives the last text read, even on timeout.
  poll([&] { return (seen = status_text(part)) == text; });
  return seen;
}

Screenshot RunningProgram::drawing_area() const {
  // Down to the status bar's top edge, in client coordinates.
  RECT client, status;
  GetClientRect(window_, &client);
  GetWindowRect(status_bar_, &status);
  // Maps the status bar's two corners from the screen into the main window's client coordinates,
  // so status.top becomes the drawing area's height.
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
  // A negative height makes the section top-down, so the first row in memory is the top row.
  info.bmiHeader.biHeight = -shot.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  const HDC screen = GetDC(nullptr);
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HDC memory = CreateCompatibleDC(screen);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, shot.width, shot.height, screen, origin.x, origin.y, SRCCOPY);
  // Finishes the BitBlt before the bits are read.
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  shot.pixels.assign(pixels, pixels + static_cast<std::size_t>(shot.width) * shot.height);
  // Clears the top byte so that only the red, green and blue values are compared.
  for (std::uint32_t& pixel : shot.pixels) pixel &= 0x00FFFFFF;
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(bitmap);
  ReleaseDC(nullptr, screen);
  return shot;
}

Screenshot RunningProgram::settled_drawing_area() const {
  Screenshot last = drawing_area();
  // Up to 50 tries 150 ms apart, about 7.5 s. It returns the first capture that equals the one
  // before it, or the last capture otherwise.
  for (int attempt = 0; attempt < 50; ++attempt) {
    Sleep(150);
    Screenshot now = drawing_area();
    if (now == last) return now;
    last = std::move(now);
  }
  return last;
}

Screenshot RunningProgram::wait_for_drawing_area(const std::function<bool(const Screenshot&)>& done) const {
  Screenshot last;
  poll([&] { return done(last = drawing_area()); });
  // Hands back the last capture even on timeout.
  return last;
}

void RunningProgram::post(UINT message, WPARAM wparam, LPARAM lparam) const {
  PostMessageA(window_, message, wparam, lparam);
}

void RunningProgram::command(int id) const { post(WM_COMMAND, static_cast<WPARAM>(id), 0); }

void RunningProgram::press_key(WPARAM key, DWORD held_ms) const {
  // lParam 1 is a repeat count of one. 0xC0000001 also sets the previous-state and transition bits
  // that a key-up carries.
  post(WM_KEYDOWN, key, 1);
  Sleep(held_ms);
  post(WM_KEYUP, key, 0xC0000001);
}

// Waits zero ms, then checks for the exit code that a live process reports.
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

// Id 0 matches by title alone. An empty text only requires the item to exist.
HWND RunningProgram::find_dialog(const std::string& title, int id, const std::string& text) const {
  const std::function<bool(HWND)> wanted = [&](HWND window) {
    if (window_text(window) != title) return false;
    if (id == 0) return true;
    const HWND item = GetDlgItem(window, id);
    return item != nullptr && (text.empty() || window_text(item) == text);
  };
  DialogSearch search{process_.dwProcessId, &wanted, nullptr};
  EnumWindows(match_dialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND RunningProgram::wait_for_dialog(const std::string& title, int id, const std::string& text) const {
  HWND found = nullptr;
  poll([&] { return (found = find_dialog(title, id, text)) != nullptr; });
  return found;
}

ScratchFolder::ScratchFolder(const std::string& name) {
  char temp[MAX_PATH + 1] = {};
  GetTempPathA(sizeof temp, temp);
  // GetTempPathA ends its path with a backslash. The process id keeps parallel test runs apart.
  path_ = std::string(temp) + "qlx_" + std::to_string(GetCurrentProcessId()) + "_" + name;
  CreateDirectoryA(path_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() {
  for (const std::string& file : files_) {
    // Only the files written through write are deleted. The folder goes away only if nothing else
    // is left in it.
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);  // a test may have made it read-only
    DeleteFileA(file.c_str());
  }
  RemoveDirectoryA(path_.c_str());
}

std::string ScratchFolder::write(const std::string& name, const std::string& bytes) const {
  const std::string file = path_ + "\\" + name;
  // CREATE_ALWAYS replaces an existing file of the same name.
  const HANDLE handle = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
  DWORD written = 0;
  WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(handle);
  files_.push_back(file);
  return file;
}

// WM_GETTEXT itself: GetWindowText does not ask a window of another process
// and gives an edit control's first text instead of its current one.
std::string window_text(HWND window) {
  const LRESULT length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
  // One extra byte for the terminator. The string is then cut to the count WM_GETTEXT reports
  // copying.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  text.resize(static_cast<std::size_t>(
      SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(length + 1), reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

void PrintTo(const DialogItem& item, std::ostream* out) {
  *out << "{" << item.id << ", " << item.class_name << ", \"" << item.text << "\"}";
}

std::vector<DialogItem> dialog_items(HWND dialog) {
  std::vector<DialogItem> items;
  EnumChildWindows(dialog, collect_item, reinterpret_cast<LPARAM>(&items));
  return items;
}

std::string item_text(HWND dialog, int id) { return window_text(GetDlgItem(dialog, id)); }

HWND find_descendant(HWND parent, int id) {
  DescendantSearch search{id, nullptr};
  EnumChildWindows(parent, match_descendant, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Posted, so it returns before the program has handled the click.
void click(HWND dialog, int id) { PostMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

void press_dialog_key(HWND dialog, int virtual_key) {
  const UINT scan = MapVirtualKeyA(static_cast<UINT>(virtual_key), MAPVK_VK_TO_VSC);
  // The scan code goes in bits 16 to 23 with a repeat count of one. The key-up adds the
  // previous-state and transition bits.
  PostMessageA(dialog, WM_KEYDOWN, static_cast<WPARAM>(virtual_key), static_cast<LPARAM>(1 | (scan << 16)));
  Sleep(50);
  PostMessageA(dialog, WM_KEYUP, static_cast<WPARAM>(virtual_key),
               static_cast<LPARAM>(1 | (scan << 16) | 0xC0000000u));
}

bool is_checked(HWND dialog, int id) { return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

bool wait_until_closed(HWND window) {
  // A window that is hidden but not destroyed also counts as closed.
  return poll([window] { return !IsWindow(window) || !IsWindowVisible(window); });
}

void choose_in_file_dialog(HWND file_dialog, const std::string& path) {
  constexpr int kFileNameCombo = 0x47C;  // cmb13
  constexpr int kFileNameEdit = 0x480;   // edt1
  // Prefers the edit inside the file-name combo box and falls back to the plain file-name edit.
  // The path is typed there before OK is pressed.
  HWND box = GetDlgItem(file_dialog, kFileNameCombo);
  HWND edit = box != nullptr ? FindWindowExA(box, nullptr, "Edit", nullptr) : nullptr;
  if (edit == nullptr) edit = GetDlgItem(file_dialog, kFileNameEdit);
  SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
  click(file_dialog, IDOK);
}

std::string read_file(const std::string& path) {
  // A missing file gives an empty string, just as an empty file does. Write sharing allows reading
  // a file that the program still has open.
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

std::vector<std::string> names_in_folder(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  // Sorted, without "." and "..". A missing folder gives an empty list.
  std::sort(names.begin(), names.end());
  return names;
}

std::string clipboard_text() {
  std::string text;
  // A distinct text tells a clipboard held by another window apart from one holding no text.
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
  // Once SetClipboardData succeeds, the system owns the memory.
  SetClipboardData(CF_TEXT, memory);
  CloseClipboard();
}
