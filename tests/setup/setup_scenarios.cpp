/*
 * Drives the setup programs through their pages and reads back what they leave behind.
 * answer_pages is the shared path: each run helper wraps a process in an InstallerProcess, waits
 * for a page whose text starts with a given prefix, clicks, and always waits for the exit code.
 * flatten_registry_table walks a program's own table bytes recursively into flat lists of keys and
 * values with folder references expanded. value_matches and value_present then compare the live
 * registry against the same records the program used. The remaining helpers poll for windows and
 * erased files, set the Wine version and read Opera.ini.
 */
#include "setup_scenarios.h"

#include <gtest/gtest.h>

#include <sstream>

#include "setup/folder_refs.h"
#include "setup/registry_tables.h"
#include "setup/table_bytes.h"

namespace {

// The table string at *read, expanded.
std::string expanded_string(const std::uint8_t** read, const FolderTable& folders) {
  char text[kPathSize];
  // On expansion failure the name becomes a fixed placeholder text, so a later comparison against
  // the registry shows a visible mismatch.
  if (is_failure(expand_folder_refs(read, folders, text))) return "<unexpandable>";
  return text;
}

// Reads records from *read until an end record. A folder record adds a key and recurses, so its
// nested records are consumed from the same cursor before this loop reads the folder's next
// sibling.
void flatten_records(HKEY root, const std::string& key, const std::uint8_t** read, const FolderTable& folders,
                     FlatTable* flat) {
  for (;;) {
    const std::uint8_t kind = record_kind(read_table_byte(read));
    if (kind == kRecordEnd) return;
    const std::string name = expanded_string(read, folders);
    if (kind == kRecordFolder) {
      // Key paths are joined with a backslash: key "Software" and name "Quorlax" give
      // "Software\Quorlax". Under the root's empty key the name is used alone.
      const std::string path = key.empty() ? name : key + "\\" + name;
      flat->keys.push_back({root, path});
      flatten_records(root, path, read, folders, flat);
      continue;
    }
    // The type is one table byte after the name. The data field starts empty and is filled per
    // type below.
    TableValue value{root, key, name, read_table_byte(read), {}};
    // Binary and DWORD data are taken as exactly four raw bytes, and the cursor moves past them.
    // Every other type is read as a table string, expanded and stored as UTF-16 with its
    // terminator, the form RegQueryValueExW returns.
    if (value.type == REG_BINARY || value.type == REG_DWORD) {
      value.stored.assign(*read, *read + 4);
      *read += 4;
    } else {
      value.stored = stored_text(expanded_string(read, folders));
    }
    flat->values.push_back(value);
  }
}

// Returns "" when the process cannot be opened. The path buffer starts zeroed, so a failing name
// query also gives "".
std::string image_path(DWORD process_id) {
  const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id);
  if (process == nullptr) return {};
  wchar_t path[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  QueryFullProcessImageNameW(process, 0, path, &size);
  CloseHandle(process);
  return utf8_of(path);
}

// A visible frame of that caption, whichever process shows it.
HWND wait_any_frame(const wchar_t* caption) {
  // Polls every 50 ms for up to 60 seconds (1200 tries). A window that is found but not yet
  // visible keeps the wait going.
  for (int waited = 0; waited < 60000; waited += 50) {
    const HWND frame = FindWindowW(L"a", caption);
    if (frame != nullptr && IsWindowVisible(frame)) return frame;
    Sleep(50);
  }
  return nullptr;
}

}  // namespace

// Uses ASSERT in a void function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop on
// failure. The failure box text is reported when no done page came.
void install_quorlax() {
  InstallerProcess installer(build_tree_path("setup/InstallQuorlax.exe"));
  const PageAnswers answers = answer_pages(&installer, L"\n\nVisit", IDOK, L"Done.");
  ASSERT_EQ(answers.exit_code, 0u);
  ASSERT_FALSE(answers.done.empty()) << utf8_of(answers.failure);
}

PageAnswers install_quorlax_viewer(int answer) {
  // The result is returned unchecked; the caller tests which answer leads to which pages.
  InstallerProcess installer(build_tree_path("setup/InstallQuorlaxViewer.exe"), L"Install Quorlax Viewer");
  return answer_pages(&installer, L"Thank you", answer, L"\nDone.");
}

UninstallRun run_uninstaller(const std::string& program_folder, const wchar_t* caption, int answer) {
  UninstallRun run;
  // The started process runs with the program folder as its current directory. Its pages may be
  // shown by a different process, so the frame is found by caption alone and a second
  // InstallerProcess is built around it.
  InstallerProcess started(program_folder + "\\uninstal.exe", caption, program_folder);
  const HWND frame = wait_any_frame(caption);
  if (frame == nullptr) {
    ADD_FAILURE() << "no uninstaller frame";
    return run;
  }
  InstallerProcess shower(frame, caption);
  // Compared by process id; together with image_path this tells whether the pages came from the
  // started program or from another copy.
  run.shown_by_started = shower.id() == started.id();
  run.program = image_path(shower.id());
  // The pages are answered through the showing process first, and only then is the started
  // process's exit code collected.
  run.answers = answer_pages(&shower, L"\n\n\nRemoving", answer, L"\n\n\n\n\n\n\nDone.");
  run.started_exit_code = started.wait_exit();
  return run;
}

std::string uninstaller_copy_path() {
  wchar_t windows[MAX_PATH] = {};
  GetWindowsDirectoryW(windows, MAX_PATH);
  return utf8_of(windows) + "\\DER06E3D.EXE";
}

// Polls every 50 ms for up to 20 seconds and returns true at the first check that finds the path
// gone.
bool erased(const std::string& path) {
  for (int waited = 0; waited < 20000; waited += 50) {
    if (!path_exists(path)) return true;
    Sleep(50);
  }
  return false;
}

void use_windows_version(const char* version) {
  HKEY key = nullptr;
  // Wine takes the Windows version it reports from this value under
  // HKEY_CURRENT_USER\Software\Wine.
  RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
  const std::wstring text = wide_of(version);
  // The size counts bytes including the terminator: "win98" is 5 characters, so 6 UTF-16 units and
  // 12 bytes.
  RegSetValueExW(key, L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>((text.size() + 1) * 2));
  RegCloseKey(key);
}

FolderTable folder_table_of(const UserFolders& folders) {
  return folder_table_of(folders.documents, folders.desktop, folders.programs);
}

// The done page is awaited only when the answer was IDOK. Either wait may fill failure, and then
// the failure box is dismissed so the program can end. The exit code is awaited in every case, so
// a missing first page still yields an exit code, with empty texts.
PageAnswers answer_pages(InstallerProcess* program, const std::wstring& question, int answer,
                         const std::wstring& done) {
  PageAnswers answers;
  const HWND first = program->wait_page(question, &answers.failure);
  if (first != nullptr) {
    answers.question = InstallerProcess::page_text(first);
    InstallerProcess::click(first, answer);
    if (answer == IDOK) {
      const HWND last = program->wait_page(done, &answers.failure);
      if (last != nullptr) {
        answers.done = InstallerProcess::page_text(last);
        InstallerProcess::click(last, IDOK);
      }
    }
  }
  if (!answers.failure.empty()) program->click_failure_box_ok();
  answers.exit_code = program->wait_exit();
  return answers;
}

// The table is a sequence of groups. Each is opened by a root byte mapped through registry_root
// and walked from an empty key path, until the end byte. The cursor carries over from one group to
// the next.
FlatTable flatten_registry_table(const std::uint8_t* table, const FolderTable& folders) {
  FlatTable flat;
  const std::uint8_t* read = table;
  for (;;) {
    const std::uint8_t root_byte = read_table_byte(&read);
    if (root_byte == kTableRootEnd) return flat;
    flatten_records(registry_root(root_byte), "", &read, folders, &flat);
  }
}

bool value_matches(const TableValue& value) {
  const StoredValue stored = read_stored_value(value.root, value.key, value.name);
  // A match needs the value to be present with the same type and byte-identical data, so strings
  // must match including their terminator.
  return stored.found && stored.type == value.type && stored.data == value.stored;
}

bool value_present(const TableValue& value) { return read_stored_value(value.root, value.key, value.name).found; }

std::vector<std::pair<std::string, std::string>> text_values(HKEY root, const std::string& path) {
  std::vector<std::pair<std::string, std::string>> values;
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, wide_of(path).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return values;
  // Enumeration stops at the first index for which RegEnumValueW does not succeed, which after the
  // last value is ERROR_NO_MORE_ITEMS. Only REG_SZ values are kept.
  for (DWORD index = 0;; ++index) {
    wchar_t name[1024];
    // Both sizes are reset on each pass because RegEnumValueW writes the lengths it used back into
    // them.
    DWORD name_size = 1024;
    BYTE data[4096];
    DWORD data_size = sizeof data;
    DWORD type = 0;
    if (RegEnumValueW(key, index, name, &name_size, nullptr, &type, data, &data_size) != ERROR_SUCCESS) break;
    if (type == REG_SZ) values.emplace_back(utf8_of(name), utf8_of(reinterpret_cast<const wchar_t*>(data)));
  }
  RegCloseKey(key);
  return values;
}

void delete_key_tree(HKEY root, const std::string& path) {
  RegDeleteTreeW(root, wide_of(path).c_str());
  // RegDeleteKeyW removes the key itself if it is still there after its tree has been deleted.
  RegDeleteKeyW(root, wide_of(path).c_str());
}

std::string opera_line() {
  wchar_t folder[MAX_PATH] = {};
  GetWindowsDirectoryW(folder, MAX_PATH);
  Bytes bytes;
  if (!read_whole_file(utf8_of(folder) + "\\Opera.ini", &bytes)) return {};
  std::istringstream lines(std::string(bytes.begin(), bytes.end()));
  std::string line;
  constexpr char kKey[] = "application/vnd.quorlax=";
  while (std::getline(lines, line)) {
    // A trailing carriage return is stripped so CRLF files match the same way as LF files.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // rfind at position 0 is a prefix test. The text after the equals sign is returned:
    // "application/vnd.quorlax=3,x" gives "3,x".
    if (line.rfind(kKey, 0) == 0) return line.substr(sizeof kKey - 1);
  }
  return {};
}
