/*
 * Fills the state's FolderTable with the user's documents, Start-menu programs and desktop
 * folders. Each folder is first read from a per-user registry value into the state's raw and path
 * buffers, and only when that fails is SHGetFolderPathA, loaded from a list of libraries, asked
 * instead. Each table entry then points into the state's path buffer, so the table is valid only
 * while that SetupState lives. The first folder found neither way stops the fill with a numbered
 * failure code.
 */
#include "setup/folder_table.h"

#include <shlobj.h>

#include <cstring>

#include "runtime/module_wrappers.h"
#include "runtime/paths.h"
#include "runtime/registry_wrappers.h"
#include "runtime/setup_kernel_wrappers.h"
#include "runtime/shell_folder_wrappers.h"

namespace {

constexpr char kShellFoldersKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// CSIDL_FLAG_DONT_UNEXPAND with the folder's CSIDL.
constexpr int kFlagDontUnexpand = 0x2000;

// One row per folder: the registry value to read, the CSIDL to ask for instead, the FolderTable
// slot to fill, and member pointers to the state's raw and path buffers, so one loop serves all
// three folders.
struct FolderLookup {
  const char* value_name;
  int fallback_folder;
  std::uint8_t entry;
  char (SetupState::*raw)[kPathSize];
  char (SetupState::*path)[kPathSize];
};

// In lookup order; a missing "Programs" value falls back to the Start menu
// folder itself.
constexpr FolderLookup kFolderLookups[] = {
    {"Personal", kFlagDontUnexpand | CSIDL_PERSONAL, kFolderPersonal, &SetupState::personal_raw,
     &SetupState::personal_path},
    {"Programs", kFlagDontUnexpand | CSIDL_STARTMENU, kFolderPrograms, &SetupState::programs_raw,
     &SetupState::programs_path},
    {"Desktop", kFlagDontUnexpand | CSIDL_DESKTOPDIRECTORY, kFolderDesktop, &SetupState::desktop_raw,
     &SetupState::desktop_path},
};

// The folder's path from SHGetFolderPathA, looked for in `libraries`.
FailureCode folder_path_from_shell(std::span<const char* const> libraries, int folder, char* path) {
  HMODULE library = nullptr;
  StdcallEntry sh_get_folder_path = nullptr;
  FailureCode code = find_sh_get_folder_path(libraries, &library, &sh_get_folder_path);
  if (is_failure(code)) return code;
  // The result is written straight into `path`, which holds kPathSize bytes.
  code = call_sh_get_folder_path(sh_get_folder_path, nullptr, folder, nullptr, 0, path, kPathSize);
  // The library is freed after the call whether or not the call succeeded; the path is already in
  // the caller's buffer.
  call_free_library(library);
  return code;
}

}  // namespace

FailureCode read_shell_folder(HKEY root, const char* key_path, const char* value_name, char* raw,
                              char* destination) {
  HKEY key = nullptr;
  FailureCode code = call_reg_open_key_ex(root, key_path, 0, KEY_QUERY_VALUE, &key);
  if (is_failure(code)) return code;
  DWORD type = 0;
  // The size starts as the buffer's capacity, so the query writes at most kPathSize bytes into
  // `raw`.
  DWORD size = kPathSize;
  const FailureCode query = call_reg_query_value_ex(key, value_name, nullptr, &type, reinterpret_cast<BYTE*>(raw),
                                                    &size);
  // The key is closed before either result is checked, so no return after a successful open leaves
  // it open.
  code = call_reg_close_key(key);
  if (is_failure(code)) return code;
  if (is_failure(query)) return query;
  std::uint32_t length_plus_one = 0;
  if (type == REG_SZ) return copy_string_bounded(destination, raw, &length_plus_one);
  // Environment references are expanded, e.g. a value starting "%USERPROFILE%" becomes the full
  // profile path.
  if (type == REG_EXPAND_SZ) return call_expand_environment_strings(raw, destination, kPathSize);
  return kFailRegistryNotText;
}

FailureCode fill_folder_table(SetupState* state, FailureCode first_failure_code) {
  // The same fill, with the built-in library list.
  return fill_folder_table_from(kFolderPathLibraries, state, first_failure_code);
}

FailureCode fill_folder_table_from(std::span<const char* const> libraries, SetupState* state,
                                   FailureCode first_failure_code) {
  std::uint32_t number = 0;
  for (const FolderLookup& lookup : kFolderLookups) {
    char* raw = state->*lookup.raw;
    char* path = state->*lookup.path;
    // The fallback runs only when the registry read failed, and it fills only `path`.
    if (is_failure(read_shell_folder(HKEY_CURRENT_USER, kShellFoldersKey, lookup.value_name, raw, path)) &&
        is_failure(folder_path_from_shell(libraries, lookup.fallback_folder, path))) {
      // Folders before this one are already in the table; e.g. with kFailSetupFolderMissing
      // (0xABCD0000), a missing Programs folder (lookup 1) returns 0xABCD0001.
      return first_failure_code + number;
    }
    // The length is measured on the final path, and the entry points into the state's buffer
    // rather than holding a copy.
    state->folder_table.entries[lookup.entry] = {static_cast<std::uint32_t>(std::strlen(path)), path};
    ++number;
  }
  return kSuccess;
}
