// InstallQuorlax run from outside, as a user runs it: its pages found by
// their texts, their buttons clicked, keys and the close box pressed, the
// failure box read and answered, and its exit code.
#pragma once

#include <windows.h>

#include <string>

class InstallerProcess {
 public:
  // Starts the program; the test fails when it cannot be started.
  explicit InstallerProcess(const std::string& program);
  ~InstallerProcess();  // ends the program if it still runs
  InstallerProcess(const InstallerProcess&) = delete;
  InstallerProcess& operator=(const InstallerProcess&) = delete;

  // The frame window once it is visible; null after the timeout.
  HWND wait_frame();
  // The page whose text begins with `prefix`, once it is visible; null after
  // the timeout or when the failure box appears instead (then *failure gets
  // its text).
  HWND wait_page(const std::wstring& prefix, std::wstring* failure);
  // The failure box's text once it is visible; empty after the timeout.
  std::wstring wait_failure_box();

  // A click on button `id` of the page (or of the failure box).
  void click(HWND dialog, int id);
  void click_failure_box_ok();
  // Esc pressed on the focused button of the page.
  void press_escape(HWND page);
  // A click on the frame window's close box.
  void click_close_box(HWND frame);
  void post_quit();

  // The exit code, or 0xFFFFFFFF after the timeout.
  DWORD wait_exit(DWORD milliseconds = 60000);
  bool running();

  static std::wstring page_text(HWND page);

 private:
  PROCESS_INFORMATION process_ = {};
};

// The programs' window texts and the failure box's parts.
inline constexpr wchar_t kInstallerCaption[] = L"Install Quorlax";
extern const std::wstring kWelcomeText;
extern const std::wstring kDoneText;
inline constexpr wchar_t kFailurePrefix[] =
    L"Unexpected Windows failure while installing Quorlax.  Unable to continue, error code = ";
inline constexpr wchar_t kFailureHelp[] = L"\n\nPlease visit www.quorlax.com for more help.";
