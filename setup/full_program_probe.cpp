/*
 * Checks whether a full program is already installed by joining one of two relative program paths
 * onto a folder read from the registry and testing whether the result names a file that is not a
 * directory. kTries fixes the order of the three attempts. Each attempt reads its folder through
 * read_shell_folder into the state's Personal buffers and overwrites what they held. The first hit
 * sets a flag bit in the state, and no attempt reports a failure.
 */
#include "setup/full_program_probe.h"

#include <windows.h>

#include <cstring>

#include "runtime/file_attribute_wrappers.h"
#include "setup/folder_table.h"
#include "setup/setup_text.h"

namespace {

struct ProbeFolder {
  HKEY root;
  const char* key_path;
  const char* value_name;
};

const ProbeFolder kProgramFiles = {HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                                       "ProgramFilesDir"};
const ProbeFolder kDocuments = {HKEY_CURRENT_USER,
                                    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                                    "Personal"};

struct ProbeTry {
  const ProbeFolder* folder;
  int program_path;  // 0 or 1: which of the two strings
};

// Index 0 selects the first program string and 1 the second; the second is tried only under the
// program-files folder.
const ProbeTry kTries[] = {{&kProgramFiles, 0}, {&kDocuments, 0}, {&kProgramFiles, 1}};

bool names_existing_file(const ProbeFolder& folder, const char* program_path, SetupState* state) {
  if (is_failure(read_shell_folder(folder.root, folder.key_path, folder.value_name, state->personal_raw,
                                   state->personal_path))) {
    return false;
  }
  char folder_with_separator[kPathSize];
  char candidate[kPathSize];
  // A joined path that does not fit in kPathSize counts as not found rather than as a failure.
  if (is_failure(concat_strings(state->personal_path, "\\", folder_with_separator)) ||
      is_failure(concat_strings(folder_with_separator, program_path, candidate))) {
    return false;
  }
  DWORD attributes = 0;
  return !is_failure(call_get_file_attributes(candidate, &attributes)) &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

void find_full_program(const std::uint8_t* program_paths, SetupState* state) {
  const char* first = reinterpret_cast<const char*>(program_paths);
  // The second string starts one byte past the first one's terminator, e.g. at offset 3 for
  // "ab\0cd\0".
  const char* paths[] = {first, first + std::strlen(first) + 1};
  for (const ProbeTry& probe : kTries) {
    if (names_existing_file(*probe.folder, paths[probe.program_path], state)) {
      state->flags |= kFlagFullProgramFound;
      return;
    }
  }
}
