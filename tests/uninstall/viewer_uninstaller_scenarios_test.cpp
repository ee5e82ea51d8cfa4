// The viewer's uninstaller as a user runs it, after the viewer installer
// ran beside a full product or alone; each case runs alone in a fresh prefix
// (installer-case). It removes the viewer's folder, links and own entries,
// and nothing a full product may own.
#include <gtest/gtest.h>

#include <string>

#include "setup/viewer_installer_data.h"
#include "setup_scenarios.h"
#include "uninstall/viewer_uninstaller_data.h"

namespace {

constexpr wchar_t kCaption[] = L"Uninstall Quorlax Viewer";
const std::wstring kQuestion =
    L"\n\n\nRemoving Quorlax Viewer from your hard disk drive will take only a few seconds, and will free about 2M "
    L"of of disk space.  After removing Quorlax Viewer from your hard disk drive, you can reinstall it from the "
    L"original installation program.\n\n\n\n" +
    std::wstring(9, L' ') + L"OK to remove Quorlax Viewer?";
constexpr wchar_t kDone[] = L"\n\n\n\n\n\n\nDone.";

bool same_value(const TableValue& a, const TableValue& b) {
  return a.root == b.root && a.key == b.key && a.name == b.name;
}

class ViewerUninstallerScenario : public ::testing::Test {
 protected:
  UserFolders folders_;
  std::string viewer_folder_;

  void install_viewer() {
    const PageAnswers answers = install_quorlax_viewer(IDOK);
    ASSERT_FALSE(answers.done.empty()) << utf8_of(answers.failure);
    folders_ = shell_folders();
    viewer_folder_ = folders_.documents + "\\Quorlax Viewer";
  }

  void uninstall_viewer() {
    const UninstallRun run = run_uninstaller(viewer_folder_, kCaption, IDOK);
    EXPECT_EQ(run.started_exit_code, 0u);
    EXPECT_EQ(run.program, uninstaller_copy_path());
    EXPECT_EQ(run.answers.question, kQuestion);
    EXPECT_EQ(run.answers.done, kDone);
    EXPECT_EQ(run.answers.exit_code, 0u);
    EXPECT_TRUE(erased(uninstaller_copy_path()));
  }

  void expect_viewer_files_and_links_removed() const {
    EXPECT_FALSE(path_exists(viewer_folder_));
    expect_no_shortcuts(folders_, "Quorlax Viewer");
  }
};

// Beside the full product on Windows 4: the viewer's entries go, and the
// full product's files, values, links and Opera.ini line stay as they were.
TEST_F(ViewerUninstallerScenario, BesideTheFullProductRemovesOnlyTheViewer) {
  use_windows_version("win98");
  ASSERT_NO_FATAL_FAILURE(install_quorlax());
  ASSERT_NO_FATAL_FAILURE(install_viewer());
  uninstall_viewer();

  expect_viewer_files_and_links_removed();
  const FlatTable found = flatten_registry_table(viewer_installer_registry_found_per_machine, folder_table_of(folders_));
  for (const TableKey& key : found.keys) EXPECT_FALSE(key_exists(key.root, key.path)) << key.path;
  InstallerExpectations expectations;
  ASSERT_TRUE(read_installer_expectations(&expectations));
  expect_installed_tree(folders_.documents, expectations);
  expect_registry_values(folders_.documents, true, "TYPE0");
  expect_shortcuts(folders_);
  expect_opera_line(folders_.documents);
}

// The viewer alone, per user: its trusted-application value, uninstall and
// App Paths entries go; the document types, class, MIME and the other
// Netscape Navigator values it wrote stay, since a full product may own
// them.
TEST_F(ViewerUninstallerScenario, AloneRemovesItsOwnEntriesAndLeavesTheDocumentTypes) {
  ASSERT_NO_FATAL_FAILURE(install_viewer());
  uninstall_viewer();

  expect_viewer_files_and_links_removed();
  const FolderTable table = folder_table_of(folders_);
  const FlatTable listed = flatten_registry_table(viewer_uninstaller_data().registry_per_user, table);
  for (const TableValue& value : flatten_registry_table(viewer_installer_registry_per_user, table).values) {
    bool removed = false;
    for (const TableValue& entry : listed.values) removed = removed || same_value(value, entry);
    if (removed) {
      EXPECT_FALSE(value_present(value)) << value.key << " : " << value.name;
    } else {
      EXPECT_TRUE(value_matches(value)) << value.key << " : " << value.name;
    }
  }
  for (const TableKey& key : listed.keys) {
    if (key.path != "Software\\Netscape\\Netscape Navigator") {
      EXPECT_FALSE(key_exists(key.root, key.path)) << key.path;
    }
  }
}

}  // namespace
