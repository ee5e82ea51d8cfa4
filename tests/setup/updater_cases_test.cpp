// UpdateQuorlax as a user runs it over an installation that has suffered
// since; each case runs alone in a fresh prefix (installer-case). The update
// restores the installer's end state exactly.
#include <gtest/gtest.h>

#include <string>

#include "setup_scenarios.h"

namespace {

constexpr wchar_t kCaption[] = L"Update Quorlax";
// Compared exactly against the page text, including the 25 spaces before the last sentence.
const std::wstring kQuestion =
    L"\n\nThis program will update your copy of Quorlax to version 2016.12.19.  Please make sure that Quorlax is "
    L"not running when you apply this update.\n\n\n\n\n\n\n\n\n" +
    std::wstring(25, L' ') + L"OK to update?";
constexpr wchar_t kDone[] =
    L"\n\nDone.\n\nTo use Quorlax, double click on the Quorlax icon on your desktop, or click on START - PROGRAMS - "
    L"QUORLAX - QUORLAX.\n\nTo remove Quorlax from your hard disk drive, click on START - SETTINGS - CONTROL PANEL - "
    L"ADD/REMOVE PROGRAMS.  Or, click on START - PROGRAMS - QUORLAX - UNINSTALL.";

constexpr char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorlax";

PageAnswers update(int answer) {
  InstallerProcess updater(build_tree_path("setup/UpdateQuorlax.exe"), kCaption);
  // The pages are told apart by these prefixes of their texts.
  return answer_pages(&updater, L"\n\nThis program", answer, L"\n\nDone.");
}

// Files changed and gone, values changed and gone, a link gone.
void damage(const UserFolders& folders, const InstallerExpectations& expectations, HKEY machine) {
  const std::string program = folders.documents + "\\Quorlax";
  Bytes bytes;
  ASSERT_TRUE(read_whole_file(program + "\\quorlax.exe", &bytes));
  // Flipping the middle byte changes the content but keeps the size.
  bytes[bytes.size() / 2] ^= 0xFF;
  ASSERT_TRUE(write_whole_file(program + "\\quorlax.exe", bytes));
  // Only the first document entry of the expectations is deleted.
  for (const ExpectedEntry& entry : expectations.entries) {
    if (entry.kind == ExpectedEntry::kDocument) {
      ASSERT_TRUE(DeleteFileW(wide_of(folders.documents + "\\" + entry.path).c_str()));
      break;
    }
  }
  // The uninstall key is removed under the root passed in, so each test damages the root its table
  // wrote to.
  delete_key_tree(machine, kUninstallKey);
  // The App Paths default value, which has an empty name, is pointed elsewhere.
  ASSERT_TRUE(write_text_value(machine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\quorlax.exe", "",
                               "C:\\elsewhere\\quorlax.exe"));
  ASSERT_TRUE(DeleteFileW(wide_of(folders.desktop + "\\Quorlax.lnk").c_str()));
}

TEST(Updater, CancelLeavesTheDamageAndOkRestoresTheInstallation) {
  ASSERT_NO_FATAL_FAILURE(install_quorlax());
  const UserFolders folders = shell_folders();
  InstallerExpectations expectations;
  // Read after the install and before the damage, so it describes the installer's end state that
  // the update must restore.
  ASSERT_TRUE(read_installer_expectations(&expectations));
  ASSERT_NO_FATAL_FAILURE(damage(folders, expectations, HKEY_CURRENT_USER));

  // Cancelling still exits with 0 and leaves the damage in place: the key and the link stay
  // missing.
  const PageAnswers cancelled = update(IDCANCEL);
  EXPECT_EQ(cancelled.question, kQuestion);
  EXPECT_EQ(cancelled.exit_code, 0u);
  EXPECT_FALSE(key_exists(HKEY_CURRENT_USER, kUninstallKey));
  EXPECT_FALSE(path_exists(folders.desktop + "\\Quorlax.lnk"));

  const PageAnswers updated = update(IDOK);
  EXPECT_EQ(updated.question, kQuestion);
  EXPECT_EQ(updated.done, kDone);
  EXPECT_EQ(updated.exit_code, 0u);
  // The file tree, registry values and shortcuts are checked against the installer's expectations.
  // On the default version no Opera line is expected.
  expect_installed_tree(folders.documents, expectations);
  // One numbered viewer value: the installer's TYPE0, found again.
  expect_registry_values(folders.documents, false, "TYPE0");
  expect_shortcuts(folders);
  expect_no_opera_line();
}

// Windows 4: the per-machine table again, and Opera's line, changed since,
// written back over the old one.
TEST(Updater, Windows4ReplacesAChangedOperaLine) {
  // Set before the install so the installer and the updater both run as Windows 4; the damage then
  // goes to HKEY_LOCAL_MACHINE.
  use_windows_version("win98");
  ASSERT_NO_FATAL_FAILURE(install_quorlax());
  const UserFolders folders = shell_folders();
  InstallerExpectations expectations;
  ASSERT_TRUE(read_installer_expectations(&expectations));
  ASSERT_NO_FATAL_FAILURE(damage(folders, expectations, HKEY_LOCAL_MACHINE));
  wchar_t windows[MAX_PATH] = {};
  GetWindowsDirectoryW(windows, MAX_PATH);
  ASSERT_TRUE(WritePrivateProfileStringW(L"FILE TYPES", L"application/vnd.quorlax", L"3,C:\\Old\\quorlax.exe,,,qlx,|",
                                         (std::wstring(windows) + L"\\Opera.ini").c_str()));
  // A null section, key and value flush the cached profile, so the old line is on disk before the
  // updater runs.
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, (std::wstring(windows) + L"\\Opera.ini").c_str());

  const PageAnswers updated = update(IDOK);
  EXPECT_EQ(updated.done, kDone);
  expect_installed_tree(folders.documents, expectations);
  expect_registry_values(folders.documents, true, "TYPE0");
  expect_shortcuts(folders);
  // Checked against this Documents folder, so the old line's path must no longer be there.
  expect_opera_line(folders.documents);
}

}  // namespace
