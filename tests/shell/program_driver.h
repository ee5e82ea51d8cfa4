// Drives the real quorlax.exe from a test process as a user would: starts it,
// posts menu commands and keys, finds its dialogs and presses their buttons,
// types into the common file dialogs, and reads the status bar and the
// screen. Waits poll until a condition holds or a few seconds have passed.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

inline constexpr DWORD kDriverTimeout = 10000;  // milliseconds any single wait may take

// The drawing area of the main window as captured from the screen, 0x00RRGGBB.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t centre() const { return at(width / 2, height / 2); }
  std::size_t count(std::uint32_t colour) const;
  bool operator==(const Picture& other) const = default;
};

struct DialogItem {
  int id;
  std::string class_name;
  std::string text;
  bool operator==(const DialogItem& other) const = default;
};

class ProgramUnderTest {
 public:
  // Starts quorlax.exe with `arguments` (already quoted as needed) in the
  // current directory `folder` (the test's own when empty) and waits until
  // its main window is visible.
  explicit ProgramUnderTest(const std::string& arguments = "", const std::string& folder = "");
  ~ProgramUnderTest();
  ProgramUnderTest(const ProgramUnderTest&) = delete;
  ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

  bool started() const { return window_ != nullptr; }
  HWND window() const { return window_; }

  // Posts WM_COMMAND with a menu id, as choosing the menu item does.
  void command(int id) const;

  // A visible dialog of this process (class "#32770") with this title that
  // has a control `id` (any dialog when 0); null when none comes in time.
  HWND wait_for_dialog(const std::string& title, int id = 0) const;
  // Whether a dialog of this process is visible now.
  bool shows_dialog() const;

  // The text of status part 0 or 1.
  std::string status_text(int part) const;
  // Waits until the status part reads `text`; returns what it read last.
  std::string wait_for_status(int part, const std::string& text) const;

  // The drawing area (the client area above the status bar) from the screen.
  Picture picture() const;
  // Takes pictures until `done` holds for one; returns the last.
  Picture wait_for_picture(const std::function<bool(const Picture&)>& done) const;

  // Waits for the process to end; false when it is still running.
  bool wait_for_exit(DWORD* exit_code) const;
  bool running() const;

 private:
  PROCESS_INFORMATION process_ = {};
  HWND window_ = nullptr;
};

// Dialog helpers: the window's text, the items in creation order, an item's
// text, pressing a button (BM_CLICK) and posting a key (down, then up).
std::string window_text(HWND window);
std::vector<DialogItem> dialog_items(HWND dialog);
std::string item_text(HWND dialog, int id);
void click(HWND dialog, int id);
void press_key(HWND window, int virtual_key);
bool is_checked(HWND dialog, int id);
// Waits until the window is gone.
bool wait_until_closed(HWND window);

// Types `path` into a common file dialog's file name box and presses its
// Open or Save button.
void choose_in_file_dialog(HWND file_dialog, const std::string& path);

// Files and folders of the test, in its own temporary folder.
std::string test_folder(const std::string& name);  // made empty
void write_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);
bool file_exists(const std::string& path);

// The clipboard's text, and setting it.
std::string clipboard_text();
void set_clipboard_text(const std::string& text);
