/*
 * Reads back what an installation left on the machine and compares it with what is expected.
 * expected_values lists every registry value of either table, and expect_registry_values checks
 * each value's type, data and ANSI size, then checks that its key holds no other value.
 * expect_installed_tree walks the Quorlax folder with collect_tree and compares it with the
 * manifest: file bytes, and for documents the lines the program's own reader gets. The remaining
 * checks read shortcut targets and Opera.ini, and start the installed program.
 * expect_no_table_keys relies on kClassKeys naming the same class keys that expected_values fills.
 */
#include "installed_checks.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <set>
#include <vector>

#include "document/document_reader.h"
#include "document/line_node.h"
#include "formula/text_node.h"
#include "runtime/pool_allocator.h"

namespace {

constexpr char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr char kMime[] = "application/vnd.quorlax";
constexpr char kNetscape[] = "Software\\Netscape\\Netscape Navigator";
constexpr char kUninstall[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorlax";
constexpr char kAppPaths[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\quorlax.exe";
// The keys below Software\Classes that expected_values fills; expect_no_table_keys checks that
// they are absent from the table that must stay empty.
const char* const kClassKeys[] = {".qlx", ".quorlax", ".zvk", "Quorlax.File",
                                  "MIME\\Database\\Content Type\\application/vnd.quorlax"};

// Registry data is read as UTF-16, two bytes per character, and any stored terminator stays in the
// result.
std::string stored_string(const StoredValue& value) {
  return utf8_of(std::wstring(reinterpret_cast<const wchar_t*>(value.data.data()), value.data.size() / 2));
}

// Trailing nulls from the stored terminator are stripped so the path can be joined with more text.
std::string folder_value(const char* name) {
  std::string path = stored_string(read_stored_value(HKEY_CURRENT_USER, kShellFolders, name));
  while (!path.empty() && path.back() == 0) path.pop_back();
  return path;
}

// Opening with query rights only is enough to tell whether the key is there.
bool key_exists(HKEY root, const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, wide_of(path).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// A key that cannot be opened counts as 0 values, the same as an empty key.
DWORD value_count(HKEY root, const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, wide_of(path).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return 0;
  DWORD values = 0;
  RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                   nullptr);
  RegCloseKey(key);
  return values;
}

// The size RegQueryValueExA reports: what an ANSI reader gets.
DWORD ansi_size(HKEY root, const std::string& path, const std::string& name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, wide_of(path).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return 0;
  DWORD size = 0;
  char ansi_name[1024] = {};
  // The value name goes through the ANSI code page, as an ANSI reader would pass it; asking with
  // no data buffer fills in only the size, and a key that cannot be opened gives 0.
  WideCharToMultiByte(CP_ACP, 0, wide_of(name).c_str(), -1, ansi_name, sizeof ansi_name, nullptr, nullptr);
  RegQueryValueExA(key, ansi_name, nullptr, nullptr, nullptr, &size);
  RegCloseKey(key);
  return size;
}

// One expected registry value; only the field matching type is compared, text for REG_SZ and
// binary for REG_BINARY.
struct ExpectedValue {
  HKEY root;
  std::string key;
  std::string name;
  DWORD type;
  std::string text;  // REG_SZ
  Bytes binary;      // REG_BINARY
};

std::vector<ExpectedValue> expected_values(const std::string& documents, bool per_machine,
                                           const std::string& viewer_value) {
  // Wine keeps HKEY_CLASSES_ROOT in HKEY_LOCAL_MACHINE\Software\Classes.
  const HKEY classes = per_machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  // The uninstall and App Paths keys follow the same per_machine choice as the class keys.
  const HKEY machine = per_machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  const std::string c = "Software\\Classes\\";
  // Every value naming the program uses this quoted path, and the open command adds a quoted "%1"
  // after it.
  const std::string program = "\"" + documents + "\\Quorlax\\quorlax.exe\"";
  const std::string netscape = kNetscape;
  std::vector<ExpectedValue> values;
  for (const char* extension : {".qlx", ".quorlax", ".zvk"}) {
    values.push_back({classes, c + extension, "", REG_SZ, "Quorlax.File", {}});
    values.push_back({classes, c + extension, "Content Type", REG_SZ, kMime, {}});
    // NullFile holds empty text, stored as the terminator alone.
    values.push_back({classes, c + extension + "\\ShellNew", "NullFile", REG_SZ, "", {}});
  }
  values.push_back({classes, c + "Quorlax.File", "", REG_SZ, "Quorlax File", {}});
  // EditFlags is the one binary value, four bytes long.
  values.push_back({classes, c + "Quorlax.File", "EditFlags", REG_BINARY, "", {0, 0, 1, 0}});
  values.push_back({classes, c + "Quorlax.File\\shell\\open\\command", "", REG_SZ, program + " \"%1\"", {}});
  values.push_back({classes, c + "MIME\\Database\\Content Type\\application/vnd.quorlax", "Extension", REG_SZ,
                    ".qlx", {}});
  values.push_back({HKEY_CURRENT_USER, netscape + "\\Suffixes", kMime, REG_SZ, "qlx,zvk,quorlax", {}});
  // Here the quoted program path is the value's name, and "Yes" is its data.
  values.push_back({HKEY_CURRENT_USER, netscape + "\\User Trusted External Applications", program, REG_SZ, "Yes", {}});
  values.push_back({HKEY_CURRENT_USER, netscape + "\\Viewers", kMime, REG_SZ, program, {}});
  // viewer_value is the numbered name the installer picked, and it must hold the MIME type.
  values.push_back({HKEY_CURRENT_USER, netscape + "\\Viewers", viewer_value, REG_SZ, kMime, {}});
  values.push_back({machine, kUninstall, "DisplayName", REG_SZ, "Quorlax", {}});
  values.push_back(
      {machine, kUninstall, "UninstallString", REG_SZ, "\"" + documents + "\\Quorlax\\uninstal.exe\"", {}});
  values.push_back({machine, kAppPaths, "", REG_SZ, program, {}});
  return values;
}

// Only the root chosen by per_machine is checked; Netscape Navigator's keys are left to the
// callers.
void expect_no_table_keys(bool per_machine) {
  const HKEY classes = per_machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  for (const char* key : kClassKeys) {
    EXPECT_FALSE(key_exists(classes, std::string("Software\\Classes\\") + key)) << key;
  }
  EXPECT_FALSE(key_exists(per_machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, kUninstall));
  EXPECT_FALSE(key_exists(per_machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, kAppPaths));
}

// Recursion builds paths relative to the start, joined with backslashes, and skips the "." and
// ".." entries; a folder that cannot be listed adds nothing.
void collect_tree(const std::wstring& folder, const std::string& relative, std::set<std::string>* folders,
                  std::set<std::string>* files) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::string path = relative + "\\" + utf8_of(name);
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      folders->insert(path);
      collect_tree(folder + L"\\" + name, path, folders, files);
    } else {
      files->insert(path);
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// A document's lines as the program reads them.
std::vector<std::string> document_lines(StateBlock* state, const std::string& path) {
  std::vector<std::string> lines;
  HANDLE file = nullptr;
  // A failed open or read gives a single marker line in place of the document's lines.
  if (is_failure(open_document_for_read(path.c_str(), &file))) return {"(cannot open)"};
  LineNode* head = nullptr;
  const FailureCode code = load_document_lines(state, file, &head);
  // The file is closed before the read's result is checked, so it is closed on both paths.
  close_document_file(file);
  if (is_failure(code)) return {"(cannot read)"};
  for (const LineNode* line = head; line != nullptr; line = line->next) {
    // Each line's text is copied by its byte count, not up to a terminator.
    lines.emplace_back(line->text->bytes, line->text->length);
  }
  return lines;
}

}  // namespace

// The order matches UserFolders: documents from Personal, then Desktop, then Programs.
UserFolders shell_folders() {
  return {folder_value("Personal"), folder_value("Desktop"), folder_value("Programs")};
}

void expect_installed_tree(const std::string& documents, const InstallerExpectations& expectations,
                           const std::string& stop_at) {
  // The Quorlax folder itself is always expected, while manifest entries from stop_at on are left
  // out of both sets.
  std::set<std::string> expected_folders = {"Quorlax"};
  std::set<std::string> expected_files;
  bool stopped = false;
  for (const ExpectedEntry& entry : expectations.entries) {
    if (entry.path == stop_at) stopped = true;
    if (stopped) continue;
    (entry.kind == ExpectedEntry::kFolder ? expected_folders : expected_files).insert(entry.path);
  }
  std::set<std::string> folders;
  std::set<std::string> files;
  collect_tree(wide_of(documents + "\\Quorlax"), "Quorlax", &folders, &files);
  // collect_tree lists only what lies below Quorlax, so the root is added to match.
  folders.insert("Quorlax");
  // A stopping case put a folder at stop_at, and collect_tree found it; it is dropped because
  // stop_at is not checked.
  if (!stop_at.empty()) folders.erase(stop_at);
  EXPECT_EQ(folders, expected_folders);
  EXPECT_EQ(files, expected_files);
  if (expectations.samples_present && stop_at.empty()) {
    // The full sample count is checked only when samples were built and nothing stopped.
    EXPECT_EQ(files.size(), 386u);
  }

  StateBlock* state = create_state_block();
  for (const ExpectedEntry& entry : expectations.entries) {
    // Folders, and files at or after the stop, have no bytes to compare.
    if (entry.kind == ExpectedEntry::kFolder || expected_files.count(entry.path) == 0) continue;
    SCOPED_TRACE(entry.path);
    const std::string installed = documents + "\\" + entry.path;
    Bytes bytes;
    Bytes source;
    ASSERT_TRUE(read_whole_file(installed, &bytes));
    ASSERT_TRUE(read_whole_file(entry.source, &source));
    EXPECT_TRUE(bytes == source);
    if (entry.kind != ExpectedEntry::kDocument) continue;
    ASSERT_GE(bytes.size(), 5u);
    // A document must start with the four header bytes shown, checked only after its size is known
    // to cover them.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0x1A, 0x51, 0x58, 0x00}));
    // Reading both files through the program's own line reader shows the binary document holds the
    // same lines as its text source.
    EXPECT_EQ(document_lines(state, installed), document_lines(state, entry.ascii_source));
  }
}

// per_key counts expected values per key; comparing it with each key's real value count shows that
// no extra value was written.
void expect_registry_values(const std::string& documents, bool per_machine, const std::string& viewer_value,
                            DWORD other_viewer_values) {
  std::map<std::pair<HKEY, std::string>, DWORD> per_key;
  for (const ExpectedValue& value : expected_values(documents, per_machine, viewer_value)) {
    SCOPED_TRACE(value.key + " : " + value.name);
    ++per_key[{value.root, value.key}];
    const StoredValue stored = read_stored_value(value.root, value.key, value.name);
    ASSERT_TRUE(stored.found);
    EXPECT_EQ(stored.type, value.type);
    if (value.type == REG_BINARY) {
      EXPECT_EQ(stored.data, value.binary);
      // A binary value's ANSI size is its four bytes, with no terminator.
      EXPECT_EQ(ansi_size(value.root, value.key, value.name), 4u);
    } else {
      EXPECT_EQ(stored.data, stored_text(value.text));
      // What an ANSI reader gets: the text and one terminator (NullFile: 1).
      EXPECT_EQ(ansi_size(value.root, value.key, value.name), stored.data.size() / 2);
    }
  }
  // Values already in Viewers before the install are added to its expected count.
  per_key[{HKEY_CURRENT_USER, std::string(kNetscape) + "\\Viewers"}] += other_viewer_values;
  for (const auto& [key, count] : per_key) {
    EXPECT_EQ(value_count(key.first, key.second), count) << key.second;
  }
  // The other table, named by !per_machine, must have none of its keys.
  expect_no_table_keys(!per_machine);
}

void expect_no_registry_values() {
  expect_no_table_keys(true);
  expect_no_table_keys(false);
  // The Netscape Navigator key is checked once, since both tables put its values under
  // HKEY_CURRENT_USER.
  EXPECT_FALSE(key_exists(HKEY_CURRENT_USER, kNetscape));
}

void expect_shortcuts(const UserFolders& folders) {
  const std::wstring program = wide_of(folders.documents + "\\Quorlax\\quorlax.exe");
  // Each shortcut must resolve to the installed program, except Uninstall.lnk, which resolves to
  // uninstal.exe.
  EXPECT_EQ(shell_link_target(folders.desktop + "\\Quorlax.lnk"), program);
  EXPECT_EQ(shell_link_target(folders.programs + "\\Quorlax\\Quorlax.lnk"), program);
  EXPECT_EQ(shell_link_target(folders.programs + "\\Quorlax\\Uninstall.lnk"),
            wide_of(folders.documents + "\\Quorlax\\uninstal.exe"));
}

void expect_no_shortcuts(const UserFolders& folders) {
  EXPECT_FALSE(path_exists(folders.desktop + "\\Quorlax.lnk"));
  // The whole Quorlax folder under Programs must be absent, not just its shortcuts.
  EXPECT_FALSE(path_exists(folders.programs + "\\Quorlax"));
}

void expect_opera_line(const std::string& documents_ansi) {
  Bytes bytes;
  // The file must hold exactly the section header and the one line, with CRLF endings, naming the
  // program by its ANSI path.
  ASSERT_TRUE(read_whole_file("C:\\windows\\Opera.ini", &bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "[FILE TYPES]\r\napplication/vnd.quorlax=3," + documents_ansi +
                "\\Quorlax\\quorlax.exe,,,qlx zvk quorlax,|\r\n");
}

void expect_no_opera_line() { EXPECT_FALSE(path_exists("C:\\windows\\Opera.ini")); }

void expect_program_starts(const std::string& documents) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  std::wstring command = L"\"" + wide_of(documents + "\\Quorlax\\quorlax.exe") + L"\"";
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &process));
  // A program still running after three seconds counts as started, and is ended and waited for;
  // only a program that exits within that time has its exit code checked.
  if (WaitForSingleObject(process.hProcess, 3000) == WAIT_OBJECT_0) {
    DWORD code = 0xFFFFFFFF;
    GetExitCodeProcess(process.hProcess, &code);
    EXPECT_EQ(code, 0u);
  } else {
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 5000);
  }
  // Both handles from CreateProcessW are closed on either path.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}
