/*
 * Tests get_full_path_name_utf8, which turns a UTF-8 path into a full one in a caller's buffer.
 * The fixture makes C:\windows the current directory for each test and restores the saved one
 * afterwards, so relative cases resolve the same way every time. Its helper runs the wrapper,
 * copies out what was written and, on success, checks the reported count.
 */
#include "runtime/path_name_wrappers.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "runtime/paths.h"

namespace {

class FullPathName : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before the change so TearDown can restore it; later tests in the same process would
    // otherwise resolve against C:\windows.
    GetCurrentDirectoryA(sizeof saved, saved);
    SetCurrentDirectoryA("C:\\windows");
  }
  void TearDown() override { SetCurrentDirectoryA(saved); }

  // size is the capacity handed to the wrapper; it may be below kPathSize, so a small destination
  // is tested without risking the local array.
  FailureCode full_path(const std::string& path, std::string* result, std::uint32_t size = kPathSize) {
    char destination[kPathSize] = {};
    std::uint32_t written = 0;
    const FailureCode code = get_full_path_name_utf8(path.c_str(), destination, size, &written);
    *result = destination;
    if (!is_failure(code)) {
      // written includes the terminator: C:\windows\a.qlx has 16 characters and reports 17.
      EXPECT_EQ(written, result->size() + 1);
    }
    return code;
  }

  char saved[MAX_PATH] = {};
};

TEST_F(FullPathName, ResolvesAgainstTheCurrentDirectory) {
  struct Case {
    const char* path;
    const char* full;
  };
  const Case cases[] = {
      {"a.qlx", "C:\\windows\\a.qlx"},
      {"sub\\a.qlx", "C:\\windows\\sub\\a.qlx"},
      {"..\\a.qlx", "C:\\a.qlx"},
      {"C:\\dir\\..\\b.qlx", "C:\\b.qlx"},
      {"D:\\already\\full.qlx", "D:\\already\\full.qlx"},
      {"\xC3\xA9t\xC3\xA9.qlx", "C:\\windows\\\xC3\xA9t\xC3\xA9.qlx"},  // through code page 1252
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string full;
    EXPECT_EQ(full_path(c.path, &full), kSuccess);
    EXPECT_EQ(full, c.full);
  }
}

TEST_F(FullPathName, Refusals) {
  struct Case {
    const char* name;
    std::string path;
    std::uint32_t size;
    FailureCode code;
  };
  const Case cases[] = {
      {"invalid UTF-8", "a\x80.qlx", kPathSize, kFailMeasureInvalidUtf8},
      {"empty", "", kPathSize, kTagGetFullPathName},
      {"destination too small", "a.qlx", 8, kFailUtf8OutputFull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string full;
    EXPECT_EQ(full_path(c.path, &full, c.size), c.code);
  }
  // Too long for the ANSI function (Windows refuses it, or gives back more
  // than fits): a failure either way, and nothing written.
  std::string full;
  EXPECT_TRUE(is_failure(full_path(std::string(0x400, 'a'), &full)));
  EXPECT_EQ(full, "");
}

}  // namespace
