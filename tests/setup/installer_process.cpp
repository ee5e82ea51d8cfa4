/*
 * Drives an installer process through its windows for the tests. An InstallerProcess either starts
 * a program or adopts the process behind an existing frame, and its destructor kills the process
 * if it still runs. Each wait polls every 50 ms for up to 60 s and stops early once the process
 * has ended. It looks for the top-level frame of class "a" by caption, for that frame's visible
 * child dialogs as pages, and for a failure box with the same caption. Input goes in as posted
 * mouse and key messages, or as real mouse input for the close box.
 */
#include "installer_process.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <vector>

#include "setup_test_support.h"

// Expected page texts, for tests to compare with page_text; the welcome text's last line is
// indented by 22 spaces.
const std::wstring kWelcomeText =
    L"\n\nVisit www.quorlax.com for more graphs, movies and information.  Quorlax is a trademark of Quorlax "
    L"Software.  Copyright 2016 Quorlax Software.  All rights reserved.\n\n\nInstalling Quorlax takes just a few "
    L"seconds, and requires about 2M of space on your hard disk drive.\n\n\n" +
    std::wstring(22, L' ') + L"OK to install now?";

const std::wstring kDoneText =
    L"Done.\n\nYou might want to save this Quorlax installation program somewhere, in case you ever want to "
    L"reinstall Quorlax.\n\nTo use Quorlax, double click on the Quorlax icon on your desktop, or click on START - "
    L"PROGRAMS - QUORLAX - QUORLAX.\n\nTo remove Quorlax from your hard disk drive, click on START - SETTINGS - "
    L"CONTROL PANEL - ADD/REMOVE PROGRAMS.  Or, click on START - PROGRAMS - QUORLAX - UNINSTALL.";

namespace {

constexpr DWORD kPoll = 50;
constexpr DWORD kPageTimeout = 60000;

std::vector<HWND> pages_of(HWND frame) {
  std::vector<HWND> pages;
  for (HWND child = FindWindowExW(frame, nullptr, L"#32770", nullptr); child != nullptr;
       child = FindWindowExW(frame, child, L"#32770", nullptr)) {
    // Hidden pages are skipped, so a wait matches only the page actually shown.
    if (IsWindowVisible(child)) pages.push_back(child);
  }
  return pages;
}

HWND visible_failure_box(const wchar_t* caption) {
  HWND box = FindWindowW(L"#32770", caption);
  return box != nullptr && IsWindowVisible(box) ? box : nullptr;
}

std::wstring window_text(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(length + 1, L'\0');
  // The buffer is then cut to the count GetWindowTextW really copied, which can be shorter than
  // the length reported.
  text.resize(GetWindowTextW(window, text.data(), length + 1));
  return text;
}

// The screen as a BMP file in the case's temporary folder, for a page that
// did not come.
void save_screen(const char* name) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  // A positive height makes a bottom-up 24-bit DIB, the row order a BMP file stores.
  BITMAPINFOHEADER header = {sizeof header, width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  // Flushes pending drawing so the copied pixels are in bits before they are written out.
  GdiFlush();
  // Rows are padded to a multiple of 4 bytes: width 1023 gives 3069 bytes, rounded up to 3072.
  const DWORD image_size = static_cast<DWORD>(((width * 3 + 3) & ~3) * height);
  // 0x4D42 is the BMP signature "BM" read little-endian; the pixels follow both headers.
  BITMAPFILEHEADER file_header = {0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof header + image_size), 0, 0,
                                  sizeof(BITMAPFILEHEADER) + sizeof header};
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  const std::wstring path = std::wstring(folder) + wide_of(name) + L".bmp";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, &file_header, sizeof file_header, &written, nullptr);
  WriteFile(file, &header, sizeof header, &written, nullptr);
  WriteFile(file, bits, image_size, &written, nullptr);
  CloseHandle(file);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  // Records a test failure, so a missing page never passes silently.
  ADD_FAILURE() << "screen saved as " << utf8_of(path) << "; foreground window " << GetForegroundWindow();
}

void post_click(HWND button) {
  RECT client;
  GetClientRect(button, &client);
  const LPARAM centre = MAKELPARAM(client.right / 2, client.bottom / 2);
  // Posted, not sent, so the test thread never blocks on the installer; the point is the button's
  // client centre.
  PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, centre);
  Sleep(30);
  PostMessageW(button, WM_LBUTTONUP, 0, centre);
}

}  // namespace

InstallerProcess::InstallerProcess(const std::string& program, const wchar_t* caption,
                                   const std::string& directory)
    : caption_(caption) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  // The program path is quoted so spaces in it stay part of the name.
  std::wstring command = L"\"" + wide_of(program) + L"\"";
  EXPECT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             directory.empty() ? nullptr : wide_of(directory).c_str(), &startup, &process_))
      << "cannot start " << program;
}

// Adopts the process that owns frame, with rights only to wait on, query and terminate it.
InstallerProcess::InstallerProcess(HWND frame, const wchar_t* caption) : caption_(caption) {
  GetWindowThreadProcessId(frame, &process_.dwProcessId);
  process_.dwThreadId = GetWindowThreadProcessId(frame, nullptr);
  process_.hProcess = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE,
                                  process_.dwProcessId);
  EXPECT_NE(process_.hProcess, nullptr) << "cannot open the program of the frame";
}

InstallerProcess::~InstallerProcess() {
  if (process_.hProcess == nullptr) return;
  // A process left running is killed and given up to 5 s to end before its handles are closed.
  if (running()) {
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, 5000);
  }
  if (process_.hThread != nullptr) CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

bool InstallerProcess::running() {
  return process_.hProcess != nullptr && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

HWND InstallerProcess::wait_frame() {
  for (DWORD waited = 0; waited < kPageTimeout && running(); waited += kPoll) {
    // Only a visible frame counts; returns null after 60 s or once the process has exited.
    HWND frame = FindWindowW(L"a", caption_);
    if (frame != nullptr && IsWindowVisible(frame)) return frame;
    Sleep(kPoll);
  }
  return nullptr;
}

std::wstring InstallerProcess::page_text(HWND page) {
  HWND text = FindWindowExW(page, nullptr, L"Static", nullptr);
  return text == nullptr ? L"" : window_text(text);
}

HWND InstallerProcess::wait_page(const std::wstring& prefix, std::wstring* failure) {
  // Returns the first visible page whose text starts with prefix. On timeout or exit it saves the
  // screen and fails; a failure box stops the wait only when failure is given.
  for (DWORD waited = 0;; waited += kPoll) {
    if (waited >= kPageTimeout || !running()) {
      save_screen("page-not-found");
      return nullptr;
    }
    HWND frame = FindWindowW(L"a", caption_);
    if (frame != nullptr) {
      for (HWND page : pages_of(frame)) {
        if (page_text(page).rfind(prefix, 0) == 0) return page;
      }
    }
    HWND box = visible_failure_box(caption_);
    if (box != nullptr && failure != nullptr) {
      *failure = window_text(GetDlgItem(box, 0xFFFF));
      return nullptr;
    }
    Sleep(kPoll);
  }
}

// Waits for the failure box and returns its text, or an empty string on timeout or exit.
std::wstring InstallerProcess::wait_failure_box() {
  for (DWORD waited = 0; waited < kPageTimeout && running(); waited += kPoll) {
    HWND box = visible_failure_box(caption_);
    if (box != nullptr) return window_text(GetDlgItem(box, 0xFFFF));
    Sleep(kPoll);
  }
  return L"";
}

void InstallerProcess::click(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  // A failed assertion here returns only from click, and no click is posted.
  ASSERT_NE(button, nullptr) << "no button " << id;
  post_click(button);
}

void InstallerProcess::click_failure_box_ok() {
  HWND box = visible_failure_box(caption_);
  ASSERT_NE(box, nullptr);
  click(box, IDOK);
}

void InstallerProcess::press_escape(HWND page) {
  HWND focused = GetDlgItem(page, IDOK);
  // Escape is sent to the page's OK button; lParam has a repeat count of 1, and for the release
  // the previous-state and transition bits are set.
  PostMessageW(focused, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
  Sleep(30);
  PostMessageW(focused, WM_KEYUP, VK_ESCAPE, 0xC0010001);
}

// The close box is found by asking the frame where its caption's points lie,
// and clicked with the mouse.
void InstallerProcess::click_close_box(HWND frame) {
  RECT window;
  GetWindowRect(frame, &window);
  POINT close = {-1, -1};
  // Scans the top 40 rows, each from the right edge leftward over 59 columns, until the frame
  // reports HTCLOSE; the point taken is 4 pixels left of and 4 below that hit, further inside the
  // button.
  for (int y = window.top; y < window.top + 40 && close.x < 0; ++y) {
    for (int x = window.right - 1; x > window.right - 60; --x) {
      if (SendMessageW(frame, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
        close = {x - 4, y + 4};
        break;
      }
    }
  }
  ASSERT_GE(close.x, 0) << "no close box found";
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  INPUT inputs[3] = {};
  for (INPUT& input : inputs) {
    input.type = INPUT_MOUSE;
    // Absolute input is scaled to 0..65535: at width 1024, x 1000 gives 1000 * 65535 / 1023 =
    // 64061.
    input.mi.dx = close.x * 65535 / (width - 1);
    input.mi.dy = close.y * 65535 / (height - 1);
  }
  inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
  inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
  // Move, press and release go in one at a time with pauses, so the frame sees the pointer over
  // the box before the click.
  SendInput(1, &inputs[0], sizeof(INPUT));
  Sleep(100);
  SendInput(1, &inputs[1], sizeof(INPUT));
  Sleep(100);
  SendInput(1, &inputs[2], sizeof(INPUT));
}

// Ends the message loop of the thread that owns the frame, or the started process's first thread.
void InstallerProcess::post_quit() { PostThreadMessageW(process_.dwThreadId, WM_QUIT, 0, 0); }

namespace {

bool link_helper_running() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof(entry);
  bool found = false;
  // Case-insensitive match on the executable name; a snapshot that cannot be taken counts as not
  // running.
  for (BOOL more = Process32FirstW(snapshot, &entry); more && !found; more = Process32NextW(snapshot, &entry)) {
    found = _wcsicmp(entry.szExeFile, L"winemenubuilder.exe") == 0;
  }
  CloseHandle(snapshot);
  return found;
}

}  // namespace

DWORD InstallerProcess::wait_exit(DWORD milliseconds) {
  // Returns 0xFFFFFFFF when the process has not exited in time, and also when its exit code cannot
  // be read.
  if (WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0) return 0xFFFFFFFF;
  DWORD code = 0xFFFFFFFF;
  GetExitCodeProcess(process_.hProcess, &code);
  // Every shortcut the program saved starts Wine's menu helper, which maps
  // the shortcut's target to take its icon: until it ends, the installed
  // program can be neither replaced nor deleted. A test's next step waits.
  for (int waited = 0; waited < 20000 && link_helper_running(); waited += 50) Sleep(50);
  return code;
}
