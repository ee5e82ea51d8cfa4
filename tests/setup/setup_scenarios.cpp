#include "setup_scenarios.h"

#include <algorithm>
#include <sstream>

#include "setup/folder_refs.h"
#include "setup/registry_tables.h"
#include "setup/table_bytes.h"

namespace {

constexpr char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

std::string shell_folder(const char* name) {
  const StoredValue value = read_stored_value(HKEY_CURRENT_USER, kShellFolders, name);
  if (!value.found || value.data.size() < 2) return {};
  return utf8_of(std::wstring(reinterpret_cast<const wchar_t*>(value.data.data()), value.data.size() / 2 - 1));
}

// The first page: one with the answer's button.
HWND wait_first_page(HWND frame, int answer) {
  HWND page = nullptr;
  wait_until(
      [&] {
        page = current_page(frame);
        return page != nullptr && IsWindowVisible(page) && GetDlgItem(page, answer) != nullptr;
      },
      kProgramTimeout);
  return page;
}

DWORD wait_process(HANDLE process) {
  DWORD code = STILL_ACTIVE;
  if (process != nullptr && WaitForSingleObject(process, kProgramTimeout) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process, &code);
  }
  return code;
}

// The table string at *read, expanded; FolderRefs to the given folders.
std::string expanded_string(const std::uint8_t** read, const FolderTable& folders) {
  char text[kPathSize];
  if (is_failure(expand_folder_refs(read, folders, text))) return "<unexpandable>";
  return text;
}

void flatten_records(HKEY root, const std::string& key, const std::uint8_t** read, const FolderTable& folders,
                     FlatTable* flat) {
  for (;;) {
    const std::uint8_t kind = record_kind(read_table_byte(read));
    if (kind == kRecordEnd) return;
    const std::string name = expanded_string(read, folders);
    if (kind == kRecordFolder) {
      const std::string path = key.empty() ? name : key + "\\" + name;
      flat->keys.push_back({root, path});
      flatten_records(root, path, read, folders, flat);
      continue;
    }
    TableValue value{root, key, name, read_table_byte(read), {}};
    if (value.type == REG_BINARY || value.type == REG_DWORD) {
      value.stored.assign(*read, *read + 4);
      *read += 4;
    } else {
      value.stored = stored_text(expanded_string(read, folders));
    }
    flat->values.push_back(value);
  }
}

void read_tree_below(const std::wstring& folder, const std::string& relative, std::vector<TreeEntry>* entries) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::string path = relative.empty() ? utf8_of(name) : relative + "\\" + utf8_of(name);
    TreeEntry entry{path, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0, {}};
    if (entry.folder) {
      entries->push_back(entry);
      read_tree_below(folder + L"\\" + name, path, entries);
    } else {
      read_whole_file(utf8_of(folder + L"\\" + name), &entry.bytes);
      entries->push_back(entry);
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

}  // namespace

UserFolders user_folders() {
  return {shell_folder("Personal"), shell_folder("Desktop"), shell_folder("Programs")};
}

std::string windows_folder() {
  wchar_t folder[MAX_PATH] = {};
  GetWindowsDirectoryW(folder, MAX_PATH);
  return utf8_of(folder);
}

void use_windows_version(const char* version) {
  HKEY key = nullptr;
  RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
  const std::wstring text = wide_of(version);
  RegSetValueExW(key, L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>((text.size() + 1) * 2));
  RegCloseKey(key);
}

PageRun run_pages(const std::string& path, const std::string& directory, const char* caption, int answer,
                  const char* failure_caption) {
  PageRun run;
  StartedProgram started;
  if (!start_program(path, directory, &started)) return run;
  const HWND frame = wait_top_window("a", caption);
  if (frame == nullptr) {
    run.failure = answer_message_box(failure_caption, 1000);
    run.exit_code = run.started_exit_code = wait_program_exit(&started, kProgramTimeout);
    return run;
  }
  DWORD shower_id = 0;
  GetWindowThreadProcessId(frame, &shower_id);
  run.started_showed_pages = shower_id == started.id;
  const HANDLE shower = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, shower_id);
  run.program = window_program_path(frame);

  const HWND first = wait_first_page(frame, answer);
  if (first != nullptr) {
    run.question = page_text(first);
    click_button(first, answer);
  }
  if (first != nullptr && answer == kAnswerOk) {
    HWND done = nullptr;
    HWND box = nullptr;
    wait_until(
        [&] {
          box = FindWindowA("#32770", failure_caption);
          if (box != nullptr && IsWindowVisible(box)) return true;
          done = current_page(frame);
          return done != nullptr && done != first && IsWindowVisible(done) && GetDlgItem(done, kAnswerOk) != nullptr;
        },
        kProgramTimeout);
    if (box != nullptr && IsWindowVisible(box)) {
      run.failure = answer_message_box(failure_caption);
    } else if (done != nullptr) {
      run.done = page_text(done);
      click_button(done, kAnswerOk);
    }
  }
  run.exit_code = wait_process(shower);
  if (shower != nullptr) CloseHandle(shower);
  run.started_exit_code = wait_program_exit(&started, kProgramTimeout);
  return run;
}

PageRun install_quorlax(int answer) {
  return run_pages(build_program_path("setup/InstallQuorlax.exe"), "", "Install Quorlax", answer, "Install Quorlax");
}

PageRun update_quorlax(int answer) {
  return run_pages(build_program_path("setup/UpdateQuorlax.exe"), "", "Update Quorlax", answer, "Update Quorlax");
}

PageRun install_quorlax_viewer(int answer) {
  return run_pages(build_program_path("setup/InstallQuorlaxViewer.exe"), "", "Install Quorlax Viewer", answer,
                   "Install Quorlax Viewer");
}

bool viewer_installer_built() { return path_exists(build_program_path("setup/InstallQuorlaxViewer.exe")); }

std::vector<ExpectedEntry> read_expectations(const std::string& relative) {
  std::vector<ExpectedEntry> entries;
  Bytes bytes;
  if (!read_whole_file(build_program_path(relative), &bytes)) return entries;
  std::istringstream lines(std::string(bytes.begin(), bytes.end()));
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    std::string field;
    while (std::getline(parts, field, '\t')) fields.push_back(field);
    if (fields.size() < 2 || fields[0] == "samples") continue;
    ExpectedEntry entry{fields[0] == "folder", fields[1], {}};
    if (!entry.folder && fields.size() >= 3) {
      entry.source = "Z:" + fields[2];
      std::replace(entry.source.begin(), entry.source.end(), '/', '\\');
    }
    entries.push_back(entry);
  }
  return entries;
}

std::size_t count_files(const std::vector<ExpectedEntry>& entries) {
  return std::count_if(entries.begin(), entries.end(), [](const ExpectedEntry& e) { return !e.folder; });
}

std::vector<TreeEntry> read_tree(const std::string& folder) {
  std::vector<TreeEntry> entries;
  read_tree_below(wide_of(folder), "", &entries);
  std::sort(entries.begin(), entries.end(), [](const TreeEntry& a, const TreeEntry& b) { return a.path < b.path; });
  return entries;
}

FlatTable flatten_registry_table(const std::uint8_t* table, const FolderTable& folders) {
  FlatTable flat;
  const std::uint8_t* read = table;
  for (;;) {
    const std::uint8_t root_byte = read_table_byte(&read);
    if (root_byte == kTableRootEnd) return flat;
    flatten_records(registry_root(root_byte), "", &read, folders, &flat);
  }
}

bool key_exists(HKEY root, const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, wide_of(path).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

bool value_matches(const TableValue& value) {
  const StoredValue stored = read_stored_value(value.root, value.key, value.name);
  return stored.found && stored.type == value.type && stored.data == value.stored;
}

std::vector<std::pair<std::string, std::string>> text_values(HKEY root, const std::string& path) {
  std::vector<std::pair<std::string, std::string>> values;
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, wide_of(path).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return values;
  for (DWORD index = 0;; ++index) {
    wchar_t name[1024];
    DWORD name_size = 1024;
    BYTE data[4096];
    DWORD data_size = sizeof data;
    DWORD type = 0;
    if (RegEnumValueW(key, index, name, &name_size, nullptr, &type, data, &data_size) != ERROR_SUCCESS) break;
    if (type != REG_SZ) continue;
    values.emplace_back(utf8_of(name), utf8_of(reinterpret_cast<const wchar_t*>(data)));
  }
  RegCloseKey(key);
  return values;
}

void delete_key_tree(HKEY root, const std::string& path) {
  RegDeleteTreeW(root, wide_of(path).c_str());
  RegDeleteKeyW(root, wide_of(path).c_str());
}

std::string opera_line() {
  Bytes bytes;
  if (!read_whole_file(windows_folder() + "\\Opera.ini", &bytes)) return {};
  std::istringstream lines(std::string(bytes.begin(), bytes.end()));
  std::string line;
  constexpr char kKey[] = "application/vnd.quorlax=";
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(kKey, 0) == 0) return line.substr(sizeof kKey - 1);
  }
  return {};
}
