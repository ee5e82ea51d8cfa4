// What the whole-program cases of the updater, the viewer installer and the
// uninstallers add to the installer's (installed_checks.h,
// installer_process.h): the Windows version the programs see, a setup
// program's run through its pages, and checks driven by the programs' own
// registry tables, so that what one program writes and another removes is
// read back from the same records.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "installed_checks.h"
#include "installer_process.h"
#include "setup/setup_state.h"

// The Windows version that programs started from now on see ("win98" for
// Windows 4, "win7" for the default).
void use_windows_version(const char* version);

// The user's folders as a FolderTable (the strings stay the caller's).
FolderTable folder_table_of(const UserFolders& folders);

// A setup program run through its pages as a user answers them: `answer` on
// the page whose text begins with `question`, and, when that is OK, OK on
// the page whose text begins with `done`. The texts shown are given back.
struct PageAnswers {
  std::wstring question;
  std::wstring done;     // empty when no done page came
  std::wstring failure;  // the failure box's text, when it came instead
  DWORD exit_code = 0xFFFFFFFF;
};
PageAnswers answer_pages(InstallerProcess* program, const std::wstring& question, int answer,
                         const std::wstring& done);

// InstallQuorlax run with OK on its welcome and done pages; the test fails
// when it does not end so.
void install_quorlax();

// InstallQuorlaxViewer with `answer` (Yes 1, No 7, Cancel 2) on its first
// page.
PageAnswers install_quorlax_viewer(int answer);

// An uninstaller started from the Start-menu link (its folder as current
// directory), whose pages may come from its copy in the Windows folder:
// `answer` on the question page and OK on the done page.
struct UninstallRun {
  DWORD started_exit_code = 0xFFFFFFFF;  // of the process the user started
  bool shown_by_started = false;         // the pages came from that process
  std::string program;                   // the program that showed the pages
  PageAnswers answers;
};
UninstallRun run_uninstaller(const std::string& program_folder, const wchar_t* caption, int answer);

// The uninstaller's copy in the Windows folder.
std::string uninstaller_copy_path();

// True once `path` is gone, waiting up to 20 seconds (the erase shells run
// after the uninstaller has ended).
bool erased(const std::string& path);

// A registry table's records with FolderRefs expanded: each value with its
// root, key path, name, type and data as Windows stores it, and each key.
struct TableValue {
  HKEY root;
  std::string key;
  std::string name;
  DWORD type;
  Bytes stored;  // strings in UTF-16 with the terminator
};
struct TableKey {
  HKEY root;
  std::string path;
};
struct FlatTable {
  std::vector<TableValue> values;
  std::vector<TableKey> keys;
};
FlatTable flatten_registry_table(const std::uint8_t* table, const FolderTable& folders);

// Present with the table's type and data.
bool value_matches(const TableValue& value);
bool value_present(const TableValue& value);

// The REG_SZ values of a key, as name and text.
std::vector<std::pair<std::string, std::string>> text_values(HKEY root, const std::string& path);

void delete_key_tree(HKEY root, const std::string& path);

// The value of Opera's settings line for the MIME type in the Windows
// folder's Opera.ini ("" when there is none).
std::string opera_line();
