// uninstal.exe of this build: removal is not available yet. It says so in
// one message box, changes nothing and exits with code 0.
#include <windows.h>

#include "runtime/kernel_wrappers.h"
#include "runtime/user_wrappers.h"

namespace {

constexpr char kCaption[] = "Uninstall Quorlax";
constexpr char kText[] =
    "Removing Quorlax is not available in this build.\n\n"
    "Nothing has been changed on your computer.";

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  int button = 0;
  try_message_box(nullptr, kText, kCaption, MB_OK | MB_ICONINFORMATION, &button);
  call_exit_process(0);
}
