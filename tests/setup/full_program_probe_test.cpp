// The viewer installer's probe for a full program under the program-files
// folder: a file of the program's name counts, also while another process
// holds it open without sharing; a folder of that name does not.
#include "setup/full_program_probe.h"

#include <gtest/gtest.h>

#include <string>

#include "setup_test_support.h"

namespace {

// The two program paths as the viewer installer's data holds them.
const char kProgramPaths[] = "Quorlax\\quorlax.exe\0Quorlax 2000\\quorlax.exe";

std::string program_files() {
  wchar_t folder[MAX_PATH] = {};
  DWORD size = sizeof folder;
  RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion", L"ProgramFilesDir", RRF_RT_REG_SZ,
               nullptr, folder, &size);
  return utf8_of(folder);
}

bool probe_finds() {
  SetupState state = {};
  find_full_program(reinterpret_cast<const std::uint8_t*>(kProgramPaths), &state);
  return state.flags & kFlagFullProgramFound;
}

struct ProbeCase {
  const char* what;
  const char* folder;  // below the program-files folder
  bool program_is_folder;
  bool held;
  bool found;
};

const ProbeCase kCases[] = {
    {"a program in Quorlax", "Quorlax", false, false, true},
    {"a program in Quorlax 2000", "Quorlax 2000", false, false, true},
    {"a program held open without sharing", "Quorlax", false, true, true},
    {"a folder of the program's name", "Quorlax", true, false, false},
    {"a program in another folder", "Quorlax Viewer", false, false, false},
};

TEST(FullProgramProbe, FindsAnExistingProgramFile) {
  const std::string root = program_files();
  ASSERT_FALSE(root.empty());
  ASSERT_FALSE(probe_finds());
  for (const ProbeCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string folder = root + "\\" + c.folder;
    const std::string program = folder + "\\quorlax.exe";
    ASSERT_TRUE(CreateDirectoryW(wide_of(folder).c_str(), nullptr));
    if (c.program_is_folder) {
      ASSERT_TRUE(CreateDirectoryW(wide_of(program).c_str(), nullptr));
    } else {
      ASSERT_TRUE(write_whole_file(program, {'M', 'Z'}));
    }
    const HANDLE held = c.held ? CreateFileW(wide_of(program).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                                             nullptr)
                               : INVALID_HANDLE_VALUE;
    EXPECT_EQ(probe_finds(), c.found);
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    delete_tree(wide_of(folder));
  }
}

}  // namespace
