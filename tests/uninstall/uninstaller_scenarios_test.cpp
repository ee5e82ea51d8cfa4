// The full product's uninstaller as a user runs it, after a real
// installation; each case runs alone in a fresh prefix (installer-case): the
// copy in the Windows folder, what it removes and what stays, Cancel,
// running in place, Windows 4 with the browser keys gone, and a changed byte
// of its data.
#include <gtest/gtest.h>

#include <string>

#include "setup/installer_data.h"
#include "setup_scenarios.h"

namespace {

constexpr wchar_t kCaption[] = L"Uninstall Quorlax";

const std::wstring kQuestion =
    L"\n\n\nRemoving Quorlax from your hard disk drive will take only a few seconds, and will free about 2M of of "
    L"disk space.  After removing Quorlax from your hard disk drive, you can reinstall it from the original "
    L"installation program.\n\n\n\n" +
    std::wstring(13, L' ') + L"OK to remove Quorlax?";
constexpr wchar_t kDone[] = L"\n\n\n\n\n\n\nDone.";
constexpr wchar_t kFailure[] =
    L"Unexpected Windows failure while uninstalling Quorlax; unable to continue.\n\n"
    L"Visit www.quorlax.com for more info or technical support.";

constexpr char kViewersKey[] = "Software\\Netscape\\Netscape Navigator\\Viewers";

class UninstallerScenario : public ::testing::Test {
 protected:
  UserFolders folders_;
  std::string program_folder_;
  std::string uninstaller_;
  std::string copy_;

  // Installs the full product with the Windows version given.
  void install(const char* windows_version) {
    use_windows_version(windows_version);
    ASSERT_NO_FATAL_FAILURE(install_quorlax());
    folders_ = shell_folders();
    program_folder_ = folders_.documents + "\\Quorlax";
    uninstaller_ = program_folder_ + "\\uninstal.exe";
    copy_ = uninstaller_copy_path();
    ASSERT_TRUE(path_exists(uninstaller_));
  }

  UninstallRun uninstall(int answer) const { return run_uninstaller(program_folder_, kCaption, answer); }

  FlatTable table(bool per_machine) const {
    return flatten_registry_table(per_machine ? installer_registry_per_machine : installer_registry_per_user,
                                  folder_table_of(folders_));
  }

  // Everything the installer wrote is there as it wrote it.
  void expect_installation_whole() const {
    InstallerExpectations expectations;
    ASSERT_TRUE(read_installer_expectations(&expectations));
    expect_installed_tree(folders_.documents, expectations);
    expect_registry_values(folders_.documents, false, "TYPE0");
    expect_shortcuts(folders_);
  }

  // Every listed value and key is gone but the keys that still hold
  // something: the Viewers key with its TYPE<n>, its parent, and the classes
  // key of the per-user table; the inner levels of multi-level names stay.
  void expect_registry_removed(bool per_machine) const {
    const FlatTable flat = table(per_machine);
    for (const TableValue& value : flat.values) {
      EXPECT_FALSE(value_present(value)) << value.key << " : " << value.name;
    }
    for (const TableKey& key : flat.keys) {
      const bool holds_something = key.path == kViewersKey || key.path == "Software\\Netscape\\Netscape Navigator" ||
                                   key.path == "Software\\Classes";
      EXPECT_EQ(key_exists(key.root, key.path), holds_something) << key.path;
    }
    const auto viewers = text_values(HKEY_CURRENT_USER, kViewersKey);
    ASSERT_EQ(viewers.size(), 1u);
    EXPECT_EQ(viewers[0].first, "TYPE0");
    EXPECT_EQ(viewers[0].second, "application/vnd.quorlax");
    EXPECT_TRUE(key_exists(HKEY_CURRENT_USER, "Software\\Netscape"));
    EXPECT_TRUE(key_exists(per_machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER,
                           "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall"));
  }

  void expect_links_removed() const {
    expect_no_shortcuts(folders_);
    EXPECT_TRUE(is_folder(folders_.programs));
    EXPECT_TRUE(is_folder(folders_.desktop));
  }
};

TEST_F(UninstallerScenario, StartedInItsFolderTheCopyRemovesEverythingAndThenItself) {
  ASSERT_NO_FATAL_FAILURE(install("win7"));
  const UninstallRun run = uninstall(IDOK);
  EXPECT_EQ(run.started_exit_code, 0u);
  EXPECT_FALSE(run.shown_by_started);
  EXPECT_EQ(run.program, copy_);
  EXPECT_EQ(run.answers.question, kQuestion);
  EXPECT_EQ(run.answers.done, kDone);
  EXPECT_EQ(run.answers.exit_code, 0u);

  EXPECT_FALSE(path_exists(program_folder_));
  EXPECT_TRUE(is_folder(folders_.documents));
  expect_links_removed();
  expect_registry_removed(false);
  EXPECT_TRUE(erased(copy_));
}

TEST_F(UninstallerScenario, AUsersFileKeepsItsFolders) {
  ASSERT_NO_FATAL_FAILURE(install("win7"));
  // The user's file goes into the first sample folder, or the program folder
  // itself when the build carries no samples.
  InstallerExpectations expectations;
  ASSERT_TRUE(read_installer_expectations(&expectations));
  std::string folder = program_folder_;
  for (const ExpectedEntry& entry : expectations.entries) {
    if (entry.kind == ExpectedEntry::kFolder && entry.path != "Quorlax") {
      folder = folders_.documents + "\\" + entry.path;
      break;
    }
  }
  const std::string mine = folder + "\\Mine.qlx";
  ASSERT_TRUE(write_whole_file(mine, {'a', ' ', ':', '=', ' ', '1'}));

  const UninstallRun run = uninstall(IDOK);
  EXPECT_EQ(run.answers.done, kDone);
  EXPECT_TRUE(path_exists(mine));
  EXPECT_TRUE(is_folder(program_folder_));
  // Every listed file went all the same: what is left is the user's file
  // and the folders holding it.
  for (const ExpectedEntry& entry : expectations.entries) {
    const std::string path = folders_.documents + "\\" + entry.path;
    const bool holds_mine = entry.kind == ExpectedEntry::kFolder && (mine.rfind(path + "\\", 0) == 0);
    EXPECT_EQ(path_exists(path), holds_mine) << entry.path;
  }
  expect_registry_removed(false);
  expect_links_removed();
  EXPECT_TRUE(erased(copy_));
}

TEST_F(UninstallerScenario, CancelAsTheCopyRemovesNothingAndErasesTheCopy) {
  ASSERT_NO_FATAL_FAILURE(install("win7"));
  const UninstallRun run = uninstall(IDCANCEL);
  EXPECT_EQ(run.program, copy_);
  EXPECT_EQ(run.answers.question, kQuestion);
  EXPECT_EQ(run.answers.exit_code, 0u);
  EXPECT_TRUE(erased(copy_));
  expect_installation_whole();
}

// A folder of the copy's name keeps the copy from being made: the program
// runs in its own folder, and after Cancel it stays, as its uninstall entry
// and link still name it.
TEST_F(UninstallerScenario, InPlaceCancelKeepsTheUninstaller) {
  ASSERT_NO_FATAL_FAILURE(install("win7"));
  ASSERT_TRUE(CreateDirectoryW(wide_of(copy_).c_str(), nullptr));
  const UninstallRun run = uninstall(IDCANCEL);
  EXPECT_TRUE(run.shown_by_started);
  EXPECT_EQ(run.program, uninstaller_);
  EXPECT_EQ(run.answers.question, kQuestion);
  EXPECT_EQ(run.answers.exit_code, 0u);
  Sleep(3000);  // time in which an erase shell would have run
  expect_installation_whole();
  EXPECT_TRUE(is_folder(copy_));
}

// In place, the removal cannot delete the running program; the erase shell
// does once it has exited, and the emptied program folder stays.
TEST_F(UninstallerScenario, InPlaceRemovalErasesTheUninstallerAfterExit) {
  ASSERT_NO_FATAL_FAILURE(install("win7"));
  ASSERT_TRUE(CreateDirectoryW(wide_of(copy_).c_str(), nullptr));
  const UninstallRun run = uninstall(IDOK);
  EXPECT_TRUE(run.shown_by_started);
  EXPECT_EQ(run.answers.done, kDone);
  EXPECT_TRUE(erased(uninstaller_));
  EXPECT_TRUE(is_folder(program_folder_));
  EXPECT_TRUE(RemoveDirectoryW(wide_of(program_folder_).c_str()));  // it is empty
  expect_links_removed();
  expect_registry_removed(false);
}

// Windows 4: the per-machine entries and the Opera.ini line go; with the
// browser keys deleted before, their removal creates no key.
TEST_F(UninstallerScenario, Windows4RemovesMachineEntriesAndOperaLineAndCreatesNoKey) {
  ASSERT_NO_FATAL_FAILURE(install("win98"));
  ASSERT_FALSE(opera_line().empty());
  delete_key_tree(HKEY_CURRENT_USER, "Software\\Netscape");
  const UninstallRun run = uninstall(IDOK);
  EXPECT_EQ(run.program, copy_);
  EXPECT_EQ(run.answers.done, kDone);
  const FlatTable flat = table(true);
  for (const TableValue& value : flat.values) {
    EXPECT_FALSE(value_present(value)) << value.key << " : " << value.name;
  }
  for (const TableKey& key : flat.keys) EXPECT_FALSE(key_exists(key.root, key.path)) << key.path;
  EXPECT_FALSE(key_exists(HKEY_CURRENT_USER, "Software\\Netscape"));
  EXPECT_TRUE(opera_line().empty());
  EXPECT_FALSE(path_exists(program_folder_));
  expect_links_removed();
  EXPECT_TRUE(erased(copy_));
}

TEST_F(UninstallerScenario, AChangedByteOfItsDataShowsTheFailureAndRemovesNothing) {
  ASSERT_NO_FATAL_FAILURE(install("win7"));
  Bytes original;
  ASSERT_TRUE(read_whole_file(uninstaller_, &original));
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
  ASSERT_TRUE(find_image_section(original, ".qlxdata", &offset, &size));
  // A byte of the file list at the end of the block, which no page shows.
  Bytes changed = original;
  changed[offset + size - 8] ^= 0x20;
  ASSERT_TRUE(write_whole_file(uninstaller_, changed));

  const UninstallRun run = uninstall(IDOK);
  EXPECT_EQ(run.answers.question, kQuestion);
  EXPECT_EQ(run.answers.failure, kFailure);
  EXPECT_TRUE(run.answers.done.empty());
  EXPECT_EQ(run.answers.exit_code, 0u);
  EXPECT_TRUE(erased(copy_));
  ASSERT_TRUE(write_whole_file(uninstaller_, original));
  expect_installation_whole();
}

}  // namespace
