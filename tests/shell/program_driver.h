// Drives the real quorlax.exe from a second process, as a user would: starts
// it, finds its window, posts keys and menu commands, reads its status bar
// and takes screenshots of its drawing area.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// Pixels of the screen as 0x00RRGGBB, row by row from the top.
struct Screenshot {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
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
  // The drawing area (the client area above the status bar) as it is on the screen.
  Screenshot drawing_area() const;
  // Pause until the picture has been stable for a while (no animation).
  Screenshot settled_drawing_area() const;

  void post(UINT message, WPARAM wparam, LPARAM lparam) const;
  // WM_KEYDOWN, a pause of `held_ms`, WM_KEYUP.
  void press_key(WPARAM key, DWORD held_ms) const;
  // True while the process runs.
  bool running() const;
  // Waits up to `timeout_ms` for the end of the process; its exit code, or
  // STILL_ACTIVE.
  DWORD wait_for_exit(DWORD timeout_ms) const;
  // Any visible dialog (class "#32770" or "b") of the program.
  bool shows_dialog() const;

 private:
  PROCESS_INFORMATION process_{};
  HWND window_ = nullptr;
  HWND status_bar_ = nullptr;
};

// The path in double quotes, as one command-line argument.
std::string quoted(const std::string& path);

// A folder of its own in the temporary folder, removed with its files.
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
