// The relaunch into the Windows folder when the copy, once made, cannot be
// started or cannot be let run: the relaunch fails, so the program goes on
// in its own process, and neither the copy's file nor a suspended process of
// it stays behind. Once the copy runs, the relaunch has succeeded, whatever
// closing its handles answers. The copy here is of this test program.
#include "uninstall/self_relocation.h"

#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "setup_test_support.h"

namespace {

std::string copy_path() {
  wchar_t windows[MAX_PATH] = {};
  GetWindowsDirectoryW(windows, MAX_PATH);
  return utf8_of(windows) + "\\" + kUninstallerCopyName;
}

// The processes whose program file has the copy's name.
std::vector<DWORD> copy_processes() {
  std::vector<DWORD> ids;
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return ids;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof entry;
  const std::wstring name = wide_of(kUninstallerCopyName);
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (_wcsicmp(entry.szExeFile, name.c_str()) == 0) ids.push_back(entry.th32ProcessID);
  }
  CloseHandle(snapshot);
  return ids;
}

// Stand-ins that fail the way Windows would, without calling it, and check
// that they come after the copy was made (and, for the resume, started).
FailureCode fail_create_process(const char*, const char*, SECURITY_ATTRIBUTES*, SECURITY_ATTRIBUTES*, BOOL, DWORD,
                                void*, const char*, STARTUPINFOA*, PROCESS_INFORMATION*) {
  EXPECT_TRUE(path_exists(copy_path()));
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return kTagCreateProcess;
}

FailureCode fail_resume_thread(HANDLE) {
  EXPECT_TRUE(path_exists(copy_path()));
  EXPECT_EQ(copy_processes().size(), 1u);
  SetLastError(ERROR_ACCESS_DENIED);
  return kTagResumeThread;
}

struct FailedStart {
  const char* step;
  ProcessStartCalls calls;
  FailureCode code;
};

void PrintTo(const FailedStart& start, std::ostream* out) { *out << start.step; }

const FailedStart kFailedStarts[] = {
    {"CreateProcessA", {&fail_create_process, &call_resume_thread, &call_close_handle}, kTagCreateProcess},
    {"ResumeThread", {&call_create_process, &fail_resume_thread, &call_close_handle}, kTagResumeThread},
};

class Relaunch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(path_exists(copy_path()));
    ASSERT_TRUE(copy_processes().empty());
  }

  // What a failing case left, so that the next one starts clean.
  void TearDown() override {
    for (const DWORD id : copy_processes()) {
      const HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
      if (process == nullptr) continue;
      TerminateProcess(process, 1);
      WaitForSingleObject(process, 10000);
      CloseHandle(process);
    }
    DeleteFileW(wide_of(copy_path()).c_str());
  }
};

class FailedRelaunch : public Relaunch, public ::testing::WithParamInterface<FailedStart> {};

TEST_P(FailedRelaunch, LeavesNeitherTheCopyNorItsProcess) {
  EXPECT_EQ(relaunch_from_windows_folder(kUninstallerCopyName, GetParam().calls), GetParam().code);
  EXPECT_FALSE(path_exists(copy_path()));
  EXPECT_TRUE(copy_processes().empty());
}

std::string step_name(const ::testing::TestParamInfo<FailedStart>& info) { return info.param.step; }

INSTANTIATE_TEST_SUITE_P(AtEachStep, FailedRelaunch, ::testing::ValuesIn(kFailedStarts), step_name);

// Starts a short-lived shell in place of the copy, which as a copy of this
// test program would run every test again.
FailureCode create_shell_process(const char*, const char*, SECURITY_ATTRIBUTES* process_security,
                                 SECURITY_ATTRIBUTES* thread_security, BOOL inherit_handles, DWORD flags,
                                 void* environment, const char* directory, STARTUPINFOA* startup,
                                 PROCESS_INFORMATION* result) {
  return call_create_process(nullptr, "cmd /c exit 0", process_security, thread_security, inherit_handles, flags,
                             environment, directory, startup, result);
}

// Closes the handle, then answers as a CloseHandle that failed.
FailureCode close_handle_failing(HANDLE handle) {
  call_close_handle(handle);
  SetLastError(ERROR_INVALID_HANDLE);
  return kTagCloseHandle;
}

TEST_F(Relaunch, SucceedsOnceTheCopyRunsThoughItsHandlesDoNotClose) {
  EXPECT_EQ(relaunch_from_windows_folder(kUninstallerCopyName,
                                         {&create_shell_process, &call_resume_thread, &close_handle_failing}),
            kSuccess);
  EXPECT_TRUE(path_exists(copy_path()));  // the running copy's own file, which it erases at its exit
}

}  // namespace
