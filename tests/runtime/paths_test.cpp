/*
 * Tests the path helpers: cutting a path down to its folder, copying and appending within a
 * kPathSize buffer, moving the current directory to a file's or the program's folder, and reading
 * the module path and command line as UTF-8. The tests that move the directory run under a fixture
 * that saves and restores it.
 */
#include "runtime/paths.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "runtime/command_line.h"
#include "runtime/kernel_wrappers.h"

namespace {

TEST(Paths, FolderOfAPathAgainstATable) {
  struct Case {
    const char* path;
    bool has_folder;
    const char* folder;
  };
  const Case cases[] = {
      {"C:\\a.qlx", true, "C:\\"},
      {"C:\\dir\\a.qlx", true, "C:\\dir"},
      {"C:\\dir\\sub\\", true, "C:\\dir\\sub"},
      {"\\a.qlx", true, "\\"},
      {"\\\\server\\share\\a.qlx", true, "\\\\server\\share"},
      {"a.qlx", false, "a.qlx"},
      {"C:a.qlx", false, "C:a.qlx"},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    char path[kPathSize];
    std::strcpy(path, c.path);
    EXPECT_EQ(cut_path_to_folder(path), c.has_folder);
    EXPECT_STREQ(path, c.folder);
  }
}

TEST(Paths, BoundedCopyAndAppend) {
  char destination[kPathSize];
  std::uint32_t length_plus_one = 0;
  // 0x5F5 characters report 0x5F6 with the terminator. Ten more bring it to 0x600, with the
  // terminator at index 0x5FF, the last position the buffer allows.
  ASSERT_EQ(copy_string_bounded(destination, std::string(0x5F5, 'a').c_str(), &length_plus_one), kSuccess);
  EXPECT_EQ(length_plus_one, 0x5F6u);
  ASSERT_EQ(append_string_bounded(destination, "0123456789", &length_plus_one), kSuccess);
  EXPECT_EQ(length_plus_one, 0x600u);
  EXPECT_EQ(destination[0x5FF], 0);

  ASSERT_EQ(copy_string_bounded(destination, std::string(0x5F5, 'a').c_str(), &length_plus_one), kSuccess);
  // One character past that limit is refused by append and by copy alike, while 0x5FF characters
  // still fit.
  EXPECT_EQ(append_string_bounded(destination, "0123456789x", &length_plus_one), kFailPathTooLong);
  EXPECT_EQ(copy_string_bounded(destination, std::string(0x600, 'b').c_str(), &length_plus_one), kFailPathTooLong);
  EXPECT_EQ(copy_string_bounded(destination, std::string(0x5FF, 'b').c_str(), &length_plus_one), kSuccess);
  EXPECT_EQ(length_plus_one, 0x600u);

  std::memset(destination, 'c', sizeof destination);
  // With no zero anywhere in the buffer the old text has no end, so append refuses it. Copy
  // ignores the old contents, and the empty text gives 1.
  EXPECT_EQ(append_string_bounded(destination, "", &length_plus_one), kFailPathUnterminated);
  ASSERT_EQ(copy_string_bounded(destination, "", &length_plus_one), kSuccess);
  EXPECT_EQ(length_plus_one, 1u);
}

std::string current_directory() {
  char path[MAX_PATH];
  return std::string(path, GetCurrentDirectoryA(MAX_PATH, path));
}

// Restores the current directory after each test.
class CurrentDirectory : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = current_directory(); }
  void TearDown() override { SetCurrentDirectoryA(saved_.c_str()); }
  std::string saved_;
};

TEST_F(CurrentDirectory, MovesToAFilesFolder) {
  set_directory_to_file_folder("C:\\windows\\system32\\kernel32.dll");
  EXPECT_EQ(current_directory(), "C:\\windows\\system32");
  set_directory_to_file_folder("C:\\a.qlx");
  EXPECT_EQ(current_directory(), "C:\\");
  // Leaves C:\windows current, so the three refused calls after it can be shown to change nothing.
  set_directory_to_file_folder("C:\\windows\\a.qlx");
  set_directory_to_file_folder("bare.qlx");                          // no folder part
  set_directory_to_file_folder("C:\\no such folder\\a.qlx");         // refused by Windows
  set_directory_to_file_folder(("C:\\" + std::string(0x600, 'd') + "\\a").c_str());  // too long
  EXPECT_EQ(current_directory(), "C:\\windows");
}

TEST_F(CurrentDirectory, MovesToTheProgramsFolder) {
  SetCurrentDirectoryA("C:\\");
  set_directory_to_program_folder();
  char path[MAX_PATH];
  std::string program(path, GetModuleFileNameA(nullptr, path, MAX_PATH));
  program.erase(program.find_last_of('\\'));
  EXPECT_EQ(current_directory(), program);
}

TEST(ProgramText, ModulePathAsUtf8AndItsLimits) {
  char path[kPathSize];
  std::uint32_t written = 0;
  ASSERT_EQ(get_module_file_name_utf8(nullptr, path, sizeof path, &written), kSuccess);
  char ansi[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, ansi, MAX_PATH);
  EXPECT_EQ(std::string(path), std::string(ansi, length));
  EXPECT_EQ(written, length + 1);
  // Four bytes cannot hold the program's path, so the UTF-8 output runs out of room.
  EXPECT_EQ(get_module_file_name_utf8(nullptr, path, 4, &written), kFailUtf8OutputFull);
  // A handle that names no loaded module makes the call fail, and the wrapper returns the
  // GetModuleFileName tag.
  EXPECT_EQ(get_module_file_name_utf8(reinterpret_cast<HMODULE>(0x10), path, sizeof path, &written),
            kTagGetModuleFileName);
}

TEST(ProgramText, CommandLineAsUtf8) {
  const char* line = nullptr;
  ASSERT_EQ(get_command_line_utf8(&line), kSuccess);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(std::string(line), std::string(GetCommandLineA()));
  EXPECT_GE(count_command_line_args(line), 1u);
}

}  // namespace
