// Drives the real quorlax.exe from a second process, as a user would: starts
// it, finds its window, posts keys and menu commands, finds its dialogs and
// presses their buttons, types into the common file dialogs, reads its status
// bar and takes screenshots of its drawing area. The waits poll until their
// condition holds or kDriverTimeoutMs has passed.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

inline constexpr DWORD kDriverTimeoutMs = 10000;

// Pixels of the screen as 0x00RRGGBB, row by row from the top.
struct Screenshot {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t centre() const { return at(width / 2, height / 2); }
  std::size_t count(std::uint32_t colour) const;
  bool operator==(const Screenshot& other) const = default;
  // True when every pixel of the rectangle (clipped to the picture) has the same value.
  bool is_plain(int left, int top, int right, int bottom) const;
};

class RunningProgram {
 public:
  // Starts `program` (quorlax.exe or quorlaxv.exe of the build tree) with
  // `arguments` (the command line after the program name) in `folder`, and
  // waits for its main window. `folder` empty: the test's own current
  // directory.
  RunningProgram(const std::string& arguments, const std::string& folder = "",
                 const char* program = "quorlax.exe");
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool started() const { return window_ != nullptr; }
  HWND window() const { return window_; }

  // The text of status part 0 or 1.
  std::string status_text(int part) const;
  // Waits until the status part reads `text`; returns what it read last.
  std::string wait_for_status(int part, const std::string& text) const;
  // The drawing area (the client area above the status bar) as it is on the screen.
  Screenshot drawing_area() const;
  // Pause until the picture has been stable for a while (no animation).
  Screenshot settled_drawing_area() const;
  // Takes screenshots until `done` holds for one; returns the last.
  Screenshot wait_for_drawing_area(const std::function<bool(const Screenshot&)>& done) const;

  void post(UINT message, WPARAM wparam, LPARAM lparam) const;
  // WM_COMMAND with a menu id, as choosing the menu item does.
  void command(int id) const;
  // WM_KEYDOWN, a pause of `held_ms`, WM_KEYUP.
  void press_key(WPARAM key, DWORD held_ms) const;
  // True while the process runs.
  bool running() const;
  // Waits up to `timeout_ms` for the end of the process; its exit code, or
  // STILL_ACTIVE.
  DWORD wait_for_exit(DWORD timeout_ms) const;
  // Any visible dialog (class "#32770" or "b") of the program.
  bool shows_dialog() const;
  // A visible dialog of the program (class "b" or "#32770") with this title
  // that has a control `id` (any dialog when 0), whose text is `text` unless
  // that is empty; null when none comes in time.
  HWND wait_for_dialog(const std::string& title, int id = 0, const std::string& text = "") const;
  // The same without waiting.
  HWND find_dialog(const std::string& title, int id = 0, const std::string& text = "") const;

 private:
  PROCESS_INFORMATION process_{};
  HWND window_ = nullptr;
  HWND status_bar_ = nullptr;
};

// The path in double quotes, as one command-line argument.
std::string quoted(const std::string& path);

struct DialogItem {
  int id;
  std::string class_name;
  std::string text;
  bool operator==(const DialogItem& other) const = default;
};
// Failure messages show an item as its id, class and text.
void PrintTo(const DialogItem& item, std::ostream* out);

// Dialogs of another process: a window's text, the items in creation order,
// an item's text, a window below `parent` at any depth with this id (the file
// dialogs' texts sit in their child dialog), pressing a button (BM_CLICK),
// a key posted to a dialog (down, then up), a check box's state, and waiting
// until the window is gone.
std::string window_text(HWND window);
std::vector<DialogItem> dialog_items(HWND dialog);
std::string item_text(HWND dialog, int id);
HWND find_descendant(HWND parent, int id);
void click(HWND dialog, int id);
void press_dialog_key(HWND dialog, int virtual_key);
bool is_checked(HWND dialog, int id);
bool wait_until_closed(HWND window);

// Types `path` into a common file dialog's file name box and presses its
// Open or Save button.
void choose_in_file_dialog(HWND file_dialog, const std::string& path);

std::string read_file(const std::string& path);
bool file_exists(const std::string& path);
// The names of the files and folders in `folder`, sorted.
std::vector<std::string> names_in_folder(const std::string& folder);

// The clipboard's text, and setting it.
std::string clipboard_text();
void set_clipboard_text(const std::string& text);

// A folder of its own in the temporary folder, removed with its files, read-only ones too.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name);
  ~ScratchFolder();
  const std::string& path() const { return path_; }
  // Writes a file of the folder; returns its full path.
  std::string write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
  mutable std::vector<std::string> files_;
};
