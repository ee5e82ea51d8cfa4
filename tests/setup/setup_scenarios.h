// What the whole-program tests of the setup programs and the uninstallers
// share. Each such test runs alone in a fresh prefix
// (tests/harness/run-in-fresh-prefix): it runs the real programs as a user
// does and reads back the files, links and registry values they leave.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "program_driver.h"
#include "setup/setup_state.h"
#include "setup_test_support.h"

// The user's folders as the programs look them up ("Shell Folders").
struct UserFolders {
  std::string documents;
  std::string desktop;
  std::string programs;
  FolderTable table() const { return folder_table_of(documents, desktop, programs); }
};
UserFolders user_folders();

std::string windows_folder();

// The Windows version that programs started from now on see ("win98" for
// Windows 4, "win7" for the default).
void use_windows_version(const char* version);

// One run of a program with pages, as a user answers them: `answer` on the
// first page and, when that is OK (1), OK on the done page.
struct PageRun {
  DWORD exit_code = STILL_ACTIVE;          // of the process that showed the pages
  std::string program;                     // its image path
  DWORD started_exit_code = STILL_ACTIVE;  // of the process the test started
  bool started_showed_pages = false;
  std::string question;            // the first page's text
  std::string done;                // the done page's text ("" when none came)
  std::string failure;             // the failure box's text ("" when none came)
};

// Starts `path` (current directory `directory`, empty for the test's) and
// answers the pages of the frame window titled `caption`; the program that
// shows them may be another process than the one started. A failure box of
// caption `failure_caption` is answered with OK.
PageRun run_pages(const std::string& path, const std::string& directory, const char* caption, int answer,
                  const char* failure_caption);

inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerNo = 7;
inline constexpr int kAnswerCancel = 2;

// The setup programs in the build tree, with their usual answers.
PageRun install_quorlax(int answer = kAnswerOk);
PageRun update_quorlax(int answer = kAnswerOk);
PageRun install_quorlax_viewer(int answer = kAnswerOk);
bool viewer_installer_built();

// A folder or file below the documents folder, as the manifest's
// expectations list it (setup/generated/*_expectations.txt of the build).
struct ExpectedEntry {
  bool folder;
  std::string path;    // below the documents folder
  std::string source;  // files: the Windows path of the bytes installed
};
std::vector<ExpectedEntry> read_expectations(const std::string& relative);
std::size_t count_files(const std::vector<ExpectedEntry>& entries);

// Every folder and file below `folder`, with the files' bytes, by path below
// it.
struct TreeEntry {
  std::string path;
  bool folder;
  Bytes bytes;
  bool operator==(const TreeEntry&) const = default;
};
std::vector<TreeEntry> read_tree(const std::string& folder);

// A registry table's records with FolderRefs expanded: each value with its
// root, key path, name, type and data, and each key path.
struct TableValue {
  HKEY root;
  std::string key;
  std::string name;
  DWORD type;
  Bytes stored;  // the data as Windows stores it (strings in UTF-16)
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

bool key_exists(HKEY root, const std::string& path);
bool value_matches(const TableValue& value);  // present with the table's type and data

// The values of a key: name -> text, for REG_SZ values.
std::vector<std::pair<std::string, std::string>> text_values(HKEY root, const std::string& path);

// Deletes a key with everything below it.
void delete_key_tree(HKEY root, const std::string& path);

// Opera's settings line for the MIME type in the Windows folder's Opera.ini
// ("" when there is none).
std::string opera_line();
