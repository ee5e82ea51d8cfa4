// GetFileSize through its wrapper, on sparse files of the sizes where its
// result is ambiguous: a low word of 0xFFFFFFFF and a nonzero high word.
#include "runtime/file_size_wrappers.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>

namespace {

// A file of `size` bytes that takes no room on the disk.
class SparseFile {
 public:
  explicit SparseFile(std::uint64_t size) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    path_ = std::string(temp) + "qlx-size-" + std::to_string(GetCurrentProcessId()) + ".bin";
    handle_ = CreateFileA(path_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    made_ = handle_ != INVALID_HANDLE_VALUE && SetFilePointerEx(handle_, end, nullptr, FILE_BEGIN) &&
            SetEndOfFile(handle_);
  }
  ~SparseFile() {
    CloseHandle(handle_);
    DeleteFileA(path_.c_str());
  }
  bool made() const { return made_; }
  HANDLE handle() const { return handle_; }

 private:
  std::string path_;
  HANDLE handle_;
  bool made_ = false;
};

TEST(FileSize, LowAndHighWordsOfEverySize) {
  const struct {
    std::uint64_t size;
    DWORD low;
    DWORD high;
  } cases[] = {
      {0, 0, 0},
      {5, 5, 0},
      {0xFFFFFFFE, 0xFFFFFFFE, 0},
      {0xFFFFFFFF, 0xFFFFFFFF, 0},
      {0x100000007, 7, 1},
      {0x1FFFFFFFF, 0xFFFFFFFF, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    SparseFile file(c.size);
    ASSERT_TRUE(file.made());
    SetLastError(ERROR_INVALID_FUNCTION);  // the wrapper must not read an old error
    DWORD high = 0xABCD;
    DWORD low = 0;
    EXPECT_EQ(call_get_file_size(file.handle(), &high, &low), kSuccess);
    EXPECT_EQ(low, c.low);
    EXPECT_EQ(high, c.high);
    if (c.high != 0) continue;
    // Without the high word a file of 0xFFFFFFFF bytes still succeeds.
    SetLastError(ERROR_INVALID_FUNCTION);
    EXPECT_EQ(call_get_file_size(file.handle(), nullptr, &low), kSuccess);
    EXPECT_EQ(low, c.low);
  }
}

TEST(FileSize, AnInvalidHandleFailsWithTheLastError) {
  DWORD high = 0;
  DWORD low = 0;
  EXPECT_EQ(call_get_file_size(INVALID_HANDLE_VALUE, &high, &low), kTagGetFileSize);
  EXPECT_EQ(low, INVALID_FILE_SIZE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

}  // namespace
