// InstallQuorlax as a user runs it. Each test is one case that
// tests/setup/installer-case runs alone, in a copy of the test prefix with a
// HOME of its own: the real program started, its buttons clicked from
// outside, and the files, registry values and shortcuts it wrote read back.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "installed_checks.h"
#include "installer_image.h"
#include "installer_process.h"
#include "setup/builtin_data_check.h"
#include "setup/setup_text.h"

namespace {

constexpr char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr char kViewers[] = "Software\\Netscape\\Netscape Navigator\\Viewers";

std::string installer_path() { return build_tree_path("setup/InstallQuorlax.exe"); }

InstallerExpectations expectations() {
  InstallerExpectations read;
  EXPECT_TRUE(read_installer_expectations(&read));
  return read;
}

void set_text_value(HKEY root, const std::string& key_path, const std::string& name, const std::string& text) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(root, wide_of(key_path).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const std::wstring wide = wide_of(text);
  RegSetValueExW(key, wide_of(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                 static_cast<DWORD>((wide.size() + 1) * 2));
  RegCloseKey(key);
}

// OK on the welcome page and on the done page, checking both texts.
void install(const std::string& program = installer_path()) {
  InstallerProcess installer(program);
  ASSERT_NE(installer.wait_frame(), nullptr);
  HWND welcome = installer.wait_page(L"\n\nVisit", nullptr);
  ASSERT_NE(welcome, nullptr);
  EXPECT_EQ(InstallerProcess::page_text(welcome), kWelcomeText);
  installer.click(welcome, IDOK);
  std::wstring failure;
  HWND done = installer.wait_page(L"Done.", &failure);
  ASSERT_NE(done, nullptr) << "failure box: " << utf8_of(failure);
  EXPECT_EQ(InstallerProcess::page_text(done), kDoneText);
  installer.click(done, IDOK);
  EXPECT_EQ(installer.wait_exit(), 0u);
}

// OK on the welcome page, then the failure box: its text, and OK on it ends
// the program with code 0. Returns the box's code part ("XXXXXXXX YYYYYYYY").
std::wstring install_until_failure(const std::string& program = installer_path()) {
  InstallerProcess installer(program);
  EXPECT_NE(installer.wait_frame(), nullptr);
  HWND welcome = installer.wait_page(L"\n\n", nullptr);
  EXPECT_NE(welcome, nullptr);
  if (welcome == nullptr) return L"";
  installer.click(welcome, IDOK);
  const std::wstring text = installer.wait_failure_box();
  const std::wstring prefix = kFailurePrefix;
  const std::wstring help = kFailureHelp;
  EXPECT_EQ(text.size(), prefix.size() + 17 + help.size()) << utf8_of(text);
  EXPECT_EQ(text.substr(0, prefix.size()), prefix);
  if (text.size() >= help.size()) {
    EXPECT_EQ(text.substr(text.size() - help.size()), help);
  }
  installer.click_failure_box_ok();
  EXPECT_EQ(installer.wait_exit(), 0u);
  return text.size() < prefix.size() + 17 ? L"" : text.substr(prefix.size(), 17);
}

std::wstring hex8(std::uint32_t value) {
  char text[kHex8Size];
  format_hex8(value, text);
  return wide_of(text);
}

void expect_nothing_written(const UserFolders& folders) {
  EXPECT_FALSE(path_exists(folders.documents + "\\Quorlax"));
  expect_no_registry_values();
  expect_no_shortcuts(folders);
  expect_no_opera_line();
}

void expect_full_installation(const UserFolders& folders, const std::string& viewer_value = "TYPE0") {
  expect_installed_tree(folders.documents, expectations());
  expect_registry_values(folders.documents, false, viewer_value);
  expect_shortcuts(folders);
  expect_no_opera_line();
}

TEST(Installer, WelcomeAnswersThatInstallNothing) {
  const UserFolders folders = shell_folders();
  const struct {
    const char* what;
    void (*answer)(InstallerProcess* installer, HWND frame, HWND page);
  } answers[] = {
      {"Cancel", [](InstallerProcess* i, HWND, HWND page) { i->click(page, IDCANCEL); }},
      {"Esc", [](InstallerProcess* i, HWND, HWND page) { i->press_escape(page); }},
      {"the close box", [](InstallerProcess* i, HWND frame, HWND) { i->click_close_box(frame); }},
      {"WM_QUIT", [](InstallerProcess* i, HWND, HWND) { i->post_quit(); }},
  };
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.what);
    InstallerProcess installer(installer_path());
    HWND frame = installer.wait_frame();
    ASSERT_NE(frame, nullptr);
    HWND welcome = installer.wait_page(L"\n\nVisit", nullptr);
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(InstallerProcess::page_text(welcome), kWelcomeText);
    answer.answer(&installer, frame, welcome);
    EXPECT_EQ(installer.wait_exit(20000), 0u);
    expect_nothing_written(folders);
  }
}

TEST(Installer, InstallsRegistersAndLinks) {
  const UserFolders folders = shell_folders();
  install();
  expect_full_installation(folders);
  expect_program_starts(folders.documents);
}

TEST(Installer, SecondRunWritesTheSame) {
  const UserFolders folders = shell_folders();
  install();
  install();
  expect_full_installation(folders);
  EXPECT_FALSE(read_stored_value(HKEY_CURRENT_USER, kViewers, "TYPE1").found);
}

TEST(Installer, NumberedViewerValueTakesTheFirstFreeNumber) {
  const UserFolders folders = shell_folders();
  set_text_value(HKEY_CURRENT_USER, kViewers, "TYPE0", "text/plain");
  set_text_value(HKEY_CURRENT_USER, kViewers, "TYPE1", "application/vnd.quorlax-drawing");
  install();
  EXPECT_EQ(read_stored_value(HKEY_CURRENT_USER, kViewers, "TYPE0").data, stored_text("text/plain"));
  EXPECT_EQ(read_stored_value(HKEY_CURRENT_USER, kViewers, "TYPE1").data,
            stored_text("application/vnd.quorlax-drawing"));
  EXPECT_FALSE(read_stored_value(HKEY_CURRENT_USER, kViewers, "TYPE3").found);
  expect_installed_tree(folders.documents, expectations());
  expect_registry_values(folders.documents, false, "TYPE2", 2);
}

// Windows 4: the per-machine table, Netscape Navigator's keys per user, and
// the line in the Windows folder's Opera.ini.
TEST(Installer, Windows98WritesThePerMachineTable) {
  const UserFolders folders = shell_folders();
  set_text_value(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\InstallQuorlax.exe", "Version", "win98");
  install();
  expect_installed_tree(folders.documents, expectations());
  expect_registry_values(folders.documents, true, "TYPE0");
  expect_shortcuts(folders);
  char ansi[MAX_PATH * 2] = {};
  WideCharToMultiByte(CP_ACP, 0, wide_of(folders.documents).c_str(), -1, ansi, sizeof ansi, nullptr, nullptr);
  expect_opera_line(ansi);
}

// One byte changed in the built-in data: the failure box shows the changed
// block's checksum, and nothing is written.
TEST(Installer, ChangedBuiltinDataIsRefused) {
  const UserFolders folders = shell_folders();
  Bytes image;
  ASSERT_TRUE(read_whole_file(installer_path(), &image));
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
  ASSERT_TRUE(find_image_section(image, ".qlxdata", &offset, &size));
  const std::string block(image.begin() + offset, image.begin() + offset + size);

  // The archive begins with the program folder's first records.
  const std::string archive_start("\x03\xFF\x00\x00\x03Quorlax\x00\x01quorlax.exe\x00", 26);
  const std::size_t archive = block.find(archive_start);
  ASSERT_NE(archive, std::string::npos);
  const std::uint8_t* end = nullptr;
  const auto* block_bytes = reinterpret_cast<const std::uint8_t*>(block.data());
  const std::vector<TableRecord> records = flatten_file_tree(block_bytes + archive, true, &end);
  // A sample document, or the last file while the build has no samples.
  const TableRecord* sample = nullptr;
  for (const TableRecord& record : records) {
    if (!record.folder && record.size > 8) sample = &record;
    if (sample != nullptr && sample->path.ends_with(".qlx")) break;
  }
  ASSERT_NE(sample, nullptr);

  const struct {
    const char* what;
    std::size_t position;
  } changes[] = {
      {"a page text", block.find("OK to install now?")},
      {"a table", block.find("Quorlax File")},
      {"a sample", static_cast<std::size_t>(sample->data + 8 - block_bytes)},
  };
  CreateDirectoryW(L"C:\\changed", nullptr);
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    ASSERT_NE(change.position, std::string::npos);
    Bytes changed = image;
    changed[offset + change.position] ^= 0x01;
    const std::string program = "C:\\changed\\InstallQuorlax.exe";
    ASSERT_TRUE(write_whole_file(program, changed));
    const std::uint32_t checksum =
        checksum_of_bytes(changed.data() + offset, changed.data() + offset + size);
    const std::wstring codes = install_until_failure(program);
    EXPECT_EQ(codes.substr(0, 8), hex8(checksum));
    expect_nothing_written(folders);
  }
}

// A folder where the last file of the archive (the defaults document) goes:
// the failure box shows CreateFileA's code; the files before it stay, and no
// registry value or shortcut is written.
TEST(Installer, AFolderInTheWayStopsTheInstallation) {
  const UserFolders folders = shell_folders();
  const InstallerExpectations expected = expectations();
  std::string last;
  for (const ExpectedEntry& entry : expected.entries) {
    if (entry.kind != ExpectedEntry::kFolder) last = entry.path;
  }
  if (expected.samples_present) {
    EXPECT_EQ(last, "Quorlax\\Defaults.qlx");
  }
  ASSERT_TRUE(CreateDirectoryW(wide_of(folders.documents + "\\Quorlax").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(wide_of(folders.documents + "\\" + last).c_str(), nullptr));
  const std::wstring codes = install_until_failure();
  EXPECT_EQ(codes, L"C3C66941 00000005");
  expect_installed_tree(folders.documents, expected, last);
  expect_no_registry_values();
  expect_no_shortcuts(folders);
}

// Without a "Programs" value the shortcut folder goes under the Start menu
// folder itself.
TEST(Installer, NoProgramsValuePutsTheShortcutsInTheStartMenu) {
  UserFolders folders = shell_folders();
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, wide_of(kShellFolders).c_str(), 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteValueW(key, L"Programs"), ERROR_SUCCESS);
  RegCloseKey(key);
  wchar_t start_menu[MAX_PATH];
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_STARTMENU, nullptr, 0, start_menu), S_OK);
  const std::string programs = folders.programs;
  folders.programs = utf8_of(start_menu);
  install();
  expect_shortcuts(folders);
  EXPECT_FALSE(path_exists(programs + "\\Quorlax"));
  EXPECT_TRUE(is_folder(folders.programs));
  EXPECT_FALSE(path_exists(folders.programs.substr(0, folders.programs.size() - 1) + "Q"));
  expect_installed_tree(folders.documents, expectations());
}

// A documents folder with a Greek name, under the Greek ANSI code page:
// files, values and shortcuts name it exactly.
TEST(Installer, GreekDocumentsFolder) {
  ASSERT_EQ(GetACP(), 1253u) << "the case runs under the Greek code page";
  UserFolders folders = shell_folders();
  const std::string profile = folders.documents.substr(0, folders.documents.rfind('\\'));
  folders.documents = profile + "\\\xCE\x88\xCE\xB3\xCE\xB3\xCF\x81\xCE\xB1\xCF\x86\xCE\xB1";  // Έγγραφα
  set_text_value(HKEY_CURRENT_USER, kShellFolders, "Personal", folders.documents);
  install();
  EXPECT_TRUE(is_folder(folders.documents + "\\Quorlax"));
  expect_full_installation(folders);
}

}  // namespace
