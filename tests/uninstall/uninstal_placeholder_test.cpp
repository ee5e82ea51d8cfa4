// The placeholder uninstal.exe: one message box saying that removal is not
// available, answered with Enter, then exit code 0; it carries the program
// icon (icon group 300) like every setup program.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

std::wstring placeholder_path() {
  const char* build = std::getenv("QLX_BINARY_DIR");
  std::wstring path = L"Z:";
  for (const char* p = build == nullptr ? "" : build; *p != 0; ++p) path += *p == '/' ? L'\\' : wchar_t(*p);
  return path + L"\\uninstall\\uninstal.exe";
}

TEST(UninstallerPlaceholder, SaysRemovalIsNotAvailableAndExitsWithZero) {
  const std::wstring program = placeholder_path();
  // Loaded as a data file so its resources can be read without running it.
  HMODULE image = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(image, nullptr);
  EXPECT_NE(FindResourceW(image, MAKEINTRESOURCEW(300), MAKEINTRESOURCEW(14)), nullptr);  // RT_GROUP_ICON
  FreeLibrary(image);

  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  // Quoted so that spaces in the build path do not split the command line.
  std::wstring command = L"\"" + program + L"\"";
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &process));
  HWND box = nullptr;
  // Polls every 50 ms for up to 20 s and takes the box only once it is visible.
  for (int waited = 0; waited < 20000 && box == nullptr; waited += 50) {
    Sleep(50);
    HWND found = FindWindowW(L"#32770", L"Uninstall Quorlax");
    if (found != nullptr && IsWindowVisible(found)) box = found;
  }
  ASSERT_NE(box, nullptr);
  wchar_t text[512] = {};
  GetDlgItemTextW(box, 0xFFFF, text, 512);
  EXPECT_STREQ(text, L"Removing Quorlax is not available in this build.\n\nNothing has been changed on your computer.");
  HWND ok = GetDlgItem(box, IDOK);
  // The lParam values carry a repeat count of 1 and scan code 0x1C; the key-up one also sets the
  // previous-state and transition bits, so the button sees a full Enter press.
  PostMessageW(ok, WM_KEYDOWN, VK_RETURN, 0x001C0001);
  PostMessageW(ok, WM_KEYUP, VK_RETURN, 0xC01C0001);
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 20000), static_cast<DWORD>(WAIT_OBJECT_0));
  // Preset to a nonzero value so a failed GetExitCodeProcess cannot pass as exit code 0.
  DWORD exit_code = 0xFFFFFFFF;
  GetExitCodeProcess(process.hProcess, &exit_code);
  EXPECT_EQ(exit_code, 0u);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

}  // namespace
