// GetFileAttributesA through its wrapper, on the kinds of name that saving a
// document tells apart: a file, a read-only file, a folder, a UTF-8 name and
// a name that does not exist.
#include "runtime/file_attribute_wrappers.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

class FileAttributes : public ::testing::Test {
 protected:
  std::string folder_;

  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder_ = std::string(temp) + "qlx-attributes-" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr));
    make_file("plain.txt", FILE_ATTRIBUTE_NORMAL);
    make_file("locked.txt", FILE_ATTRIBUTE_READONLY);
    make_file("caf\xE9.txt", FILE_ATTRIBUTE_NORMAL);  // ANSI é, so that the UTF-8 name below must reach it
    ASSERT_TRUE(CreateDirectoryA((folder_ + "\\inner").c_str(), nullptr));
  }

  void TearDown() override {
    for (const char* name : {"plain.txt", "locked.txt", "caf\xE9.txt"}) {
      const std::string path = folder_ + "\\" + name;
      SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileA(path.c_str());
    }
    RemoveDirectoryA((folder_ + "\\inner").c_str());
    RemoveDirectoryA(folder_.c_str());
  }

  void make_file(const std::string& name, DWORD attributes) {
    const HANDLE file = CreateFileA((folder_ + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    attributes, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
  }
};

TEST_F(FileAttributes, ReadOnlyAndFolderBitsOfEachKindOfName) {
  const struct {
    const char* name;
    bool read_only;
    bool folder;
  } cases[] = {
      {"plain.txt", false, false},
      {"locked.txt", true, false},
      {"caf\xC3\xA9.txt", false, false},  // UTF-8 é
      {"inner", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DWORD attributes = 0;
    ASSERT_EQ(call_get_file_attributes((folder_ + "\\" + c.name).c_str(), &attributes), kSuccess);
    EXPECT_EQ((attributes & FILE_ATTRIBUTE_READONLY) != 0, c.read_only);
    EXPECT_EQ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0, c.folder);
  }
}

// Saving creates a file whose name is not found: that error must reach the caller.
TEST_F(FileAttributes, AMissingNameFailsWithTheTagAndFileNotFound) {
  DWORD attributes = 0;
  SetLastError(ERROR_ACCESS_DENIED);
  EXPECT_EQ(call_get_file_attributes((folder_ + "\\missing.txt").c_str(), &attributes), kTagGetFileAttributes);
  EXPECT_EQ(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

}  // namespace
