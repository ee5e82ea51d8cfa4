// InstallQuorlaxViewer as a user runs it, alone or beside a full product
// that another process holds open; each case runs alone in a fresh prefix
// (installer-case). What it writes is read back against its own tables.
#include <gtest/gtest.h>

#include <string>

#include "setup/installer_data.h"
#include "setup/viewer_installer_data.h"
#include "setup_scenarios.h"

namespace {

const std::wstring kQuestion =
    L"Thank you for using the viewer for Quorlax 3D Graphing Calculator (Quorlax) -- the world's most powerful 2D "
    L"through 8D graphing program, optimized for the internet.\n\nVisit www.quorlax.com for more graphs, movies and "
    L"information.  Quorlax is a trademark of Quorlax Software.  Copyright 2016 Quorlax Software.  All rights "
    L"reserved.\n\nInstalling Quorlax Viewer takes just a few seconds, and requires about 2MB of space on your hard "
    L"disk drive.\n\n" +
    std::wstring(22, L' ') + L"OK to install now?\n\n";
constexpr wchar_t kDone[] =
    L"\nDone.\n\nTo use Quorlax Viewer, double click on the Quorlax Viewer icon on your desktop, or click on START - "
    L"PROGRAMS - QUORLAX VIEWER - QUORLAX VIEWER.\n\nTo remove Quorlax Viewer from your hard disk drive, click on "
    L"START - SETTINGS - CONTROL PANEL - ADD/REMOVE PROGRAMS.  Or, click on START - PROGRAMS - QUORLAX VIEWER - "
    L"UNINSTALL.";
constexpr int kNo = 7;

constexpr char kViewersKey[] = "Software\\Netscape\\Netscape Navigator\\Viewers";

InstallerExpectations viewer_expectations() {
  InstallerExpectations expectations;
  EXPECT_TRUE(read_installer_expectations(&expectations, "setup/generated/viewer_installer_expectations.txt"));
  return expectations;
}

// Every value of the table is there as the table has it.
void expect_table_written(const std::uint8_t* table, const UserFolders& folders) {
  for (const TableValue& value : flatten_registry_table(table, folder_table_of(folders)).values) {
    EXPECT_TRUE(value_matches(value)) << value.key << " : " << value.name;
  }
}

// The full product's program file held open by another process without
// sharing, as an editor or a scanner may hold it (under Wine a running
// program does not keep its file from such an open, so the test holds it).
class HeldFullProgram {
 public:
  explicit HeldFullProgram(const std::string& documents)
      : file_(CreateFileW(wide_of(documents + "\\Quorlax\\quorlax.exe").c_str(), GENERIC_READ, 0, nullptr,
                          OPEN_EXISTING, 0, nullptr)) {
    EXPECT_NE(file_, INVALID_HANDLE_VALUE);
  }
  ~HeldFullProgram() { CloseHandle(file_); }
  HeldFullProgram(const HeldFullProgram&) = delete;
  HeldFullProgram& operator=(const HeldFullProgram&) = delete;

 private:
  HANDLE file_;
};

TEST(ViewerInstaller, NoAndCancelWriteNothingThenYesInstallsTheViewerAlone) {
  const UserFolders folders = shell_folders();
  const FlatTable table = flatten_registry_table(viewer_installer_registry_per_user, folder_table_of(folders));
  for (const int answer : {kNo, IDCANCEL}) {
    SCOPED_TRACE(answer);
    const PageAnswers answers = install_quorlax_viewer(answer);
    EXPECT_EQ(answers.question, kQuestion);
    EXPECT_EQ(answers.exit_code, 0u);
    EXPECT_FALSE(path_exists(folders.documents + "\\Quorlax Viewer"));
    for (const TableKey& key : table.keys) EXPECT_FALSE(key_exists(key.root, key.path)) << key.path;
    EXPECT_FALSE(path_exists(folders.desktop + "\\Quorlax Viewer.lnk"));
  }

  const PageAnswers answers = install_quorlax_viewer(IDOK);
  EXPECT_EQ(answers.done, kDone) << utf8_of(answers.failure);
  EXPECT_EQ(answers.exit_code, 0u);
  const InstallerExpectations expectations = viewer_expectations();
  expect_installed_tree(folders.documents, expectations, "", "Quorlax Viewer");
  // The per-user table with the viewer's path: document types, class, MIME,
  // Netscape Navigator's keys, its uninstall and App Paths entries.
  expect_table_written(viewer_installer_registry_per_user, folders);
  EXPECT_EQ(text_values(HKEY_CURRENT_USER, kViewersKey),
            (std::vector<std::pair<std::string, std::string>>{
                {"application/vnd.quorlax", "\"" + folders.documents + "\\Quorlax Viewer\\quorlaxv.exe\""},
                {"TYPE0", "application/vnd.quorlax"}}));
  expect_shortcuts(folders, "Quorlax Viewer", "quorlaxv.exe");
  expect_no_opera_line();
}

// A full product found (here under the documents folder, while another
// process holds it open):
// the viewer writes only its own uninstall and App Paths entries, and the
// document types still name the full program.
TEST(ViewerInstaller, BesideAFullProgramHeldOpenWritesOnlyItsOwnEntries) {
  ASSERT_NO_FATAL_FAILURE(install_quorlax());
  const UserFolders folders = shell_folders();
  HeldFullProgram held(folders.documents);

  const PageAnswers answers = install_quorlax_viewer(IDOK);
  EXPECT_EQ(answers.done, kDone) << utf8_of(answers.failure);
  expect_installed_tree(folders.documents, viewer_expectations(), "", "Quorlax Viewer");
  expect_table_written(viewer_installer_registry_found_per_user, folders);
  // The full product's values exactly as its installer left them, with no
  // value of the viewer's among them.
  expect_registry_values(folders.documents, false, "TYPE0");
  expect_shortcuts(folders, "Quorlax Viewer", "quorlaxv.exe");
  expect_shortcuts(folders);
}

// The same on Windows 4 with Netscape Navigator's keys deleted first: no
// Navigator to tell, so no Netscape key is written, and the run ends on the
// done page with its links.
TEST(ViewerInstaller, Windows4BesideAFullProgramWithoutBrowserKeys) {
  use_windows_version("win98");
  ASSERT_NO_FATAL_FAILURE(install_quorlax());
  const UserFolders folders = shell_folders();
  delete_key_tree(HKEY_CURRENT_USER, "Software\\Netscape");
  HeldFullProgram held(folders.documents);

  const PageAnswers answers = install_quorlax_viewer(IDOK);
  EXPECT_EQ(answers.done, kDone) << utf8_of(answers.failure);
  EXPECT_TRUE(answers.failure.empty());
  expect_shortcuts(folders, "Quorlax Viewer", "quorlaxv.exe");
  EXPECT_FALSE(key_exists(HKEY_CURRENT_USER, "Software\\Netscape"));
  expect_table_written(viewer_installer_registry_found_per_machine, folders);
  // The full product's document types and class stay as its installer wrote
  // them, and so does its Opera.ini line.
  for (const TableValue& value :
       flatten_registry_table(installer_registry_per_machine, folder_table_of(folders)).values) {
    if (value.key.rfind("Software\\Netscape", 0) == 0) continue;
    EXPECT_TRUE(value_matches(value)) << value.key << " : " << value.name;
  }
  expect_opera_line(folders.documents);
}

}  // namespace
