// The setup programs' file, process, environment and COM wrappers under Wine.
#include "runtime/setup_kernel_wrappers.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "runtime/com_wrappers.h"
#include "runtime/copy_then_append.h"
#include "runtime/file_wrappers.h"
#include "runtime/kernel_wrappers.h"
#include "runtime/module_wrappers.h"
#include "runtime/paths.h"
#include "runtime/shell_folder_wrappers.h"
#include "setup_test_support.h"

namespace {

// Success needs both a successful write and as many bytes written as were asked.
TEST(ExactWrite, AShortWriteFailsWithItsOwnLastError) {
  struct Case {
    FailureCode write;
    DWORD asked;
    DWORD written;
    FailureCode expected;
  };
  // A zero-byte write that writes zero succeeds, a short write of 7 out of 10 becomes the
  // WriteFile tag, and a failed write keeps its own code.
  const Case cases[] = {
      {kSuccess, 10, 10, kSuccess},
      {kSuccess, 0, 0, kSuccess},
      {kSuccess, 10, 7, kTagWriteFile},
      {kTagWriteFile, 10, 0, kTagWriteFile},
  };
  for (const Case& c : cases) {
    // Cleared so that the check below sees only what check_exact_write set.
    SetLastError(0);
    EXPECT_EQ(check_exact_write(c.write, c.asked, c.written), c.expected);
    if (c.write == kSuccess && c.expected != kSuccess) {
      // The short-write code goes into the last error, so it can be told apart from a system
      // failure that carries the same tag.
      EXPECT_EQ(GetLastError(), kFailShortWrite);
    }
  }

  ScratchFolder folder;
  const std::string path = folder.path() + "\\w.bin";
  HANDLE file = nullptr;
  ASSERT_EQ(call_create_file(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr, &file), kSuccess);
  DWORD written = 0;
  // Writes the five bytes and reports them written; the file is read back below after it is
  // closed.
  EXPECT_EQ(call_write_file_exact(file, "abcde", 5, &written, nullptr), kSuccess);
  EXPECT_EQ(written, 5u);
  CloseHandle(file);
  Bytes bytes;
  ASSERT_TRUE(read_whole_file(path, &bytes));
  EXPECT_EQ(bytes, (Bytes{'a', 'b', 'c', 'd', 'e'}));
}

TEST(Environment, ExpandsIntoUtf8AndRefusesWhatIsTooLong) {
  char expanded[kPathSize];
  ASSERT_EQ(call_expand_environment_strings("%WINDIR%\\x", expanded, sizeof expanded), kSuccess);
  // Under Wine, %WINDIR% expands to C:\windows.
  EXPECT_STREQ(expanded, "C:\\windows\\x");

  // Set through the wide API, so the value is not limited by the ANSI code page.
  SetEnvironmentVariableW(L"QLX_SETUP_TEST", L"\u00E9t\u00E9");
  ASSERT_EQ(call_expand_environment_strings("%QLX_SETUP_TEST%", expanded, sizeof expanded), kSuccess);
  // Comes back as UTF-8: three characters in six bytes.
  EXPECT_STREQ(expanded, "\xC3\xA9t\xC3\xA9");
  // Six bytes and a terminator need 7, so a buffer of 5 is too small.
  EXPECT_EQ(call_expand_environment_strings("%QLX_SETUP_TEST%", expanded, 5), kFailUtf8OutputFull);

  SetEnvironmentVariableW(L"QLX_SETUP_TEST", std::wstring(1100, L'v').c_str());
  // A 1100-character value fails with a code of its own, separate from the output-full code.
  EXPECT_EQ(call_expand_environment_strings("%QLX_SETUP_TEST%", expanded, sizeof expanded),
            kFailReturnedTextTooLong);
  // Removed so that later tests do not see it.
  SetEnvironmentVariableW(L"QLX_SETUP_TEST", nullptr);
}

TEST(Folders, WindowsFolderAndShellFolders) {
  char windows[kPathSize];
  ASSERT_EQ(call_get_windows_directory(windows, sizeof windows), kSuccess);
  EXPECT_STREQ(windows, "C:\\windows");
  // "C:\windows" needs 11 bytes with its terminator, so 4 is too small.
  EXPECT_EQ(call_get_windows_directory(windows, 4), kFailUtf8OutputFull);

  HMODULE library = nullptr;
  StdcallEntry sh_get_folder_path = nullptr;
  // Loads a library that holds SHGetFolderPathA and returns it with the entry; the library is
  // freed at the end.
  ASSERT_EQ(find_sh_get_folder_path(kFolderPathLibraries, &library, &sh_get_folder_path), kSuccess);
  char personal[kPathSize];
  // The result is compared with the wide call's result turned into UTF-8.
  ASSERT_EQ(call_sh_get_folder_path(sh_get_folder_path, nullptr, CSIDL_FLAG_DONT_UNEXPAND | CSIDL_PERSONAL, nullptr,
                                    0, personal, sizeof personal),
            kSuccess);
  wchar_t expected[MAX_PATH];
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, expected), S_OK);
  EXPECT_EQ(personal, utf8_of(expected));
  // The call refuses the folder id 0x7F, which brings back the SHGetFolderPath tag.
  EXPECT_EQ(call_sh_get_folder_path(sh_get_folder_path, nullptr, 0x7F, nullptr, 0, personal, sizeof personal),
            kTagShGetFolderPath);
  EXPECT_EQ(call_free_library(library), kSuccess);
}

// SHGetFolderPathA comes from the first library that loads and has it;
// where none has it, the lookup fails with the last library's failure.
TEST(Folders, SHGetFolderPathFromTheFirstLibraryThatHasIt) {
  struct Case {
    const char* what;
    std::vector<const char*> libraries;
    const wchar_t* found_in;  // null: not found
    FailureCode code;
  };
  // The order of the list decides which DLL supplies the entry; a DLL that lacks the entry or does
  // not load is passed over.
  const Case cases[] = {
      {"SHELL32 before SHFOLDER", {"SHELL32.DLL", "SHFOLDER.DLL"}, L"shell32.dll", kSuccess},
      {"SHFOLDER before SHELL32", {"SHFOLDER.DLL", "SHELL32.DLL"}, L"shfolder.dll", kSuccess},
      {"past a library without it", {"KERNEL32.DLL", "SHFOLDER.DLL"}, L"shfolder.dll", kSuccess},
      {"past a library that is missing", {"qlxmissing.dll", "SHFOLDER.DLL"}, L"shfolder.dll", kSuccess},
      {"the last library lacks it", {"qlxmissing.dll", "KERNEL32.DLL"}, nullptr, kTagGetProcAddress},
      {"the last library is missing", {"KERNEL32.DLL", "qlxmissing.dll"}, nullptr, kTagLoadLibrary},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HMODULE library = nullptr;
    StdcallEntry entry = nullptr;
    EXPECT_EQ(find_sh_get_folder_path(c.libraries, &library, &entry), c.code);
    if (c.found_in == nullptr) {
      // On failure both outputs are left null.
      EXPECT_EQ(library, nullptr);
      EXPECT_EQ(entry, nullptr);
      continue;
    }
    // The handle returned is the loaded module's own handle.
    EXPECT_EQ(library, GetModuleHandleW(c.found_in));
    EXPECT_EQ(entry, reinterpret_cast<StdcallEntry>(GetProcAddress(library, "SHGetFolderPathA")));
    // Freed here, because each successful lookup leaves its library loaded.
    call_free_library(library);
  }
}

TEST(Files, MakeCopyMoveAndRemove) {
  ScratchFolder folder;
  // The folder name is non-ASCII UTF-8.
  const std::string sub = folder.path() + "\\d\xC3\xA9";
  const std::string first = sub + "\\a.txt";
  const std::string copy = sub + "\\b.txt";
  const std::string moved = sub + "\\c.txt";
  ASSERT_EQ(call_create_directory(sub.c_str(), nullptr), kSuccess);
  EXPECT_EQ(call_create_directory(sub.c_str(), nullptr), kTagCreateDirectory);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  ASSERT_TRUE(write_whole_file(first, {'x'}));

  EXPECT_EQ(call_copy_file(first.c_str(), copy.c_str(), TRUE), kSuccess);
  // TRUE forbids overwriting, so the second copy fails.
  EXPECT_EQ(call_copy_file(first.c_str(), copy.c_str(), TRUE), kTagCopyFile);
  EXPECT_EQ(call_move_file(copy.c_str(), moved.c_str()), kSuccess);
  EXPECT_FALSE(path_exists(copy));
  EXPECT_TRUE(path_exists(moved));

  // The directory still holds two files.
  EXPECT_EQ(call_remove_directory(sub.c_str()), kTagRemoveDirectory);  // not empty
  EXPECT_EQ(call_delete_file(first.c_str()), kSuccess);
  EXPECT_EQ(call_delete_file(moved.c_str()), kSuccess);
  // A failing DeleteFileA answers its tag: "D F" with the last-error bit.
  EXPECT_EQ(call_delete_file(moved.c_str()), 0xC4C62020u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // call_get_last_error reads the same value as GetLastError.
  EXPECT_EQ(call_get_last_error(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(call_remove_directory(sub.c_str()), kSuccess);
  EXPECT_FALSE(path_exists(sub));
}

TEST(Processes, StartSuspendedThenResume) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  // Keeps cmd's console window hidden.
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION process = {};
  ASSERT_EQ(call_create_process(nullptr, "cmd /c exit 3", nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                                nullptr, &startup, &process),
            kSuccess);
  // Still running 200 ms later because its only thread has not yet been resumed.
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 200), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_EQ(call_resume_thread(process.hThread), kSuccess);
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 20000), static_cast<DWORD>(WAIT_OBJECT_0));
  DWORD exit_code = 0;
  GetExitCodeProcess(process.hProcess, &exit_code);
  // cmd passes its exit value through as the process exit code.
  EXPECT_EQ(exit_code, 3u);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);

  EXPECT_EQ(call_create_process(nullptr, "qlx-no-such-program.exe", nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                &startup, &process),
            kTagCreateProcess);
  // A null thread handle fails with the ResumeThread tag.
  EXPECT_EQ(call_resume_thread(nullptr), kTagResumeThread);
}

TEST(ProfileFiles, WritesTheLineInTheCodePageAndRemovesIt) {
  ScratchFolder folder;
  const std::string file = folder.path() + "\\Opera.ini";
  // The value is given in UTF-8 and contains a non-ASCII character.
  ASSERT_EQ(call_write_private_profile_string("FILE TYPES", "application/x", "C:\\d\xC3\xA9\\q.exe", file.c_str()),
            kSuccess);
  // All-null arguments flush the profile cache, so the file read below holds what was written.
  call_write_private_profile_string(nullptr, nullptr, nullptr, file.c_str());
  Bytes bytes;
  ASSERT_TRUE(read_whole_file(file, &bytes));
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("[FILE TYPES]"), std::string::npos);
  // The character is written as the single code-page byte, not as its two UTF-8 bytes.
  EXPECT_NE(text.find("application/x=C:\\d\xE9\\q.exe"), std::string::npos);

  // A null value removes the key from the section.
  ASSERT_EQ(call_write_private_profile_string("FILE TYPES", "application/x", nullptr, file.c_str()), kSuccess);
  call_write_private_profile_string(nullptr, nullptr, nullptr, file.c_str());
  ASSERT_TRUE(read_whole_file(file, &bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find("application/x"), std::string::npos);
}

TEST(Com, InitialisingTwiceFails) {
  ASSERT_EQ(call_co_initialize(nullptr), kSuccess);
  // A second initialisation on the same thread gives S_FALSE, which the wrapper reports as a
  // failure.
  EXPECT_EQ(call_co_initialize(nullptr), kTagCoInitialize);  // S_FALSE
  // Both initialisations count, so two uninitialisations balance them.
  call_co_uninitialize();
  call_co_uninitialize();
}

TEST(Strings, CopyThenAppend) {
  char destination[kPathSize];
  EXPECT_EQ(copy_then_append("ab", "cd", destination), kSuccess);
  EXPECT_STREQ(destination, "abcd");
  const std::string half(0x300, 'h');
  // 0x300 and 0x2FF characters make 0x5FF, which fits along with its terminator.
  EXPECT_EQ(copy_then_append(half.c_str(), std::string(0x2FF, 'i').c_str(), destination), kSuccess);
  // One more character, making 0x600, is refused.
  EXPECT_EQ(copy_then_append(half.c_str(), std::string(0x300, 'i').c_str(), destination), kFailPathTooLong);
  // The first part alone can already be too long.
  EXPECT_EQ(copy_then_append(std::string(0x600, 'x').c_str(), "", destination), kFailPathTooLong);
}

}  // namespace
