// The full product's uninstaller as a user runs it, each case in a fresh
// prefix after a real installation: the copy in the Windows folder, what it
// removes and what stays, Cancel, running in place, Windows 4 with the
// browser keys gone, and a changed byte of its data.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "setup/installer_data.h"
#include "setup_scenarios.h"

namespace {

constexpr char kCaption[] = "Uninstall Quorlax";
constexpr char kCopyName[] = "DER06E3D.EXE";

const std::string kQuestion =
    "\n\n\nRemoving Quorlax from your hard disk drive will take only a few seconds, and will free about 2M of of "
    "disk space.  After removing Quorlax from your hard disk drive, you can reinstall it from the original "
    "installation program.\n\n\n\n" +
    std::string(13, ' ') + "OK to remove Quorlax?";
constexpr char kDone[] = "\n\n\n\n\n\n\nDone.";
constexpr char kFailure[] =
    "Unexpected Windows failure while uninstalling Quorlax; unable to continue.\n\n"
    "Visit www.quorlax.com for more info or technical support.";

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
    const PageRun run = install_quorlax();
    ASSERT_EQ(run.exit_code, 0u);
    ASSERT_FALSE(run.done.empty()) << run.failure;
    folders_ = user_folders();
    program_folder_ = folders_.documents + "\\Quorlax";
    uninstaller_ = program_folder_ + "\\uninstal.exe";
    copy_ = windows_folder() + "\\" + kCopyName;
    ASSERT_TRUE(path_exists(uninstaller_));
  }

  PageRun uninstall(int answer) { return run_pages(uninstaller_, program_folder_, kCaption, answer, kCaption); }

  FlatTable table(bool per_machine) const {
    return flatten_registry_table(per_machine ? installer_registry_per_machine : installer_registry_per_user,
                                  folders_.table());
  }

  bool copy_erased() const {
    return wait_until([&] { return !path_exists(copy_); }, kProgramTimeout);
  }

  // Everything the installer wrote is still there.
  void expect_installation_whole(bool per_machine) const {
    for (const ExpectedEntry& entry : read_expectations("setup/generated/installer_expectations.txt")) {
      EXPECT_TRUE(path_exists(folders_.documents + "\\" + entry.path)) << entry.path;
    }
    for (const TableValue& value : table(per_machine).values) {
      EXPECT_TRUE(value_matches(value)) << value.key << " " << value.name;
    }
    EXPECT_TRUE(path_exists(folders_.desktop + "\\Quorlax.lnk"));
    EXPECT_TRUE(path_exists(folders_.programs + "\\Quorlax\\Quorlax.lnk"));
    EXPECT_TRUE(path_exists(folders_.programs + "\\Quorlax\\Uninstall.lnk"));
  }

  // Every listed value and key is gone but the keys that still hold
  // something: the Viewers key with its TYPE<n>, its parent, and the
  // classes key of the per-user table.
  void expect_registry_removed(bool per_machine) const {
    const FlatTable flat = table(per_machine);
    for (const TableValue& value : flat.values) {
      EXPECT_FALSE(read_stored_value(value.root, value.key, value.name).found) << value.key << " " << value.name;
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
    // Inner levels of multi-level names stay.
    EXPECT_TRUE(key_exists(HKEY_CURRENT_USER, "Software\\Netscape"));
    EXPECT_TRUE(key_exists(per_machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER,
                           "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall"));
  }

  void expect_links_removed() const {
    EXPECT_FALSE(path_exists(folders_.desktop + "\\Quorlax.lnk"));
    EXPECT_FALSE(path_exists(folders_.programs + "\\Quorlax"));
    EXPECT_TRUE(is_folder(folders_.programs));
    EXPECT_TRUE(is_folder(folders_.desktop));
  }
};

TEST_F(UninstallerScenario, StartedInItsFolderTheCopyRemovesEverythingAndThenItself) {
  ASSERT_NO_FATAL_FAILURE(install("win7"));
  const PageRun run = uninstall(kAnswerOk);
  EXPECT_EQ(run.started_exit_code, 0u);
  EXPECT_FALSE(run.started_showed_pages);
  EXPECT_EQ(run.program, copy_);
  EXPECT_EQ(run.question, kQuestion);
  EXPECT_EQ(run.done, kDone);
  EXPECT_EQ(run.exit_code, 0u);

  EXPECT_FALSE(path_exists(program_folder_));
  EXPECT_TRUE(is_folder(folders_.documents));
  expect_links_removed();
  expect_registry_removed(false);
  EXPECT_TRUE(copy_erased());
}

TEST_F(UninstallerScenario, AUsersFileKeepsItsFolders) {
  ASSERT_NO_FATAL_FAILURE(install("win7"));
  // The user's file goes into the first sample folder, or the program folder
  // itself when the build carries no samples.
  std::string folder = program_folder_;
  for (const ExpectedEntry& entry : read_expectations("setup/generated/installer_expectations.txt")) {
    if (entry.folder && entry.path != "Quorlax") {
      folder = folders_.documents + "\\" + entry.path;
      break;
    }
  }
  const std::string mine = folder + "\\Mine.qlx";
  ASSERT_TRUE(write_whole_file(mine, {'a', ' ', ':', '=', ' ', '1'}));

  const PageRun run = uninstall(kAnswerOk);
  EXPECT_EQ(run.done, kDone);
  EXPECT_TRUE(path_exists(mine));
  EXPECT_TRUE(is_folder(program_folder_));
  // Every listed file went all the same.
  for (const TreeEntry& entry : read_tree(program_folder_)) {
    EXPECT_TRUE(entry.folder || program_folder_ + "\\" + entry.path == mine) << entry.path;
    if (entry.folder) {
      EXPECT_EQ(folder.rfind(program_folder_ + "\\" + entry.path, 0), 0u) << entry.path;
    }
  }
  expect_registry_removed(false);
  EXPECT_TRUE(copy_erased());
}

TEST_F(UninstallerScenario, CancelAsTheCopyRemovesNothingAndErasesTheCopy) {
  ASSERT_NO_FATAL_FAILURE(install("win7"));
  const PageRun run = uninstall(kAnswerCancel);
  EXPECT_EQ(run.program, copy_);
  EXPECT_EQ(run.question, kQuestion);
  EXPECT_EQ(run.exit_code, 0u);
  expect_installation_whole(false);
  EXPECT_TRUE(copy_erased());
}

// A folder of the copy's name keeps the copy from being made: the program
// runs in its own folder.
TEST_F(UninstallerScenario, InPlaceCancelKeepsTheUninstaller) {
  ASSERT_NO_FATAL_FAILURE(install("win7"));
  ASSERT_TRUE(CreateDirectoryW(wide_of(copy_).c_str(), nullptr));
  const PageRun run = uninstall(kAnswerCancel);
  EXPECT_TRUE(run.started_showed_pages);
  EXPECT_EQ(run.program, uninstaller_);
  EXPECT_EQ(run.question, kQuestion);
  EXPECT_EQ(run.exit_code, 0u);
  Sleep(2000);  // time in which an erase shell would have run
  expect_installation_whole(false);
  EXPECT_TRUE(is_folder(copy_));
}

// In place, the removal cannot delete the running program; the erase shell
// does once it has exited, and the emptied program folder stays.
TEST_F(UninstallerScenario, InPlaceRemovalErasesTheUninstallerAfterExit) {
  ASSERT_NO_FATAL_FAILURE(install("win7"));
  ASSERT_TRUE(CreateDirectoryW(wide_of(copy_).c_str(), nullptr));
  const PageRun run = uninstall(kAnswerOk);
  EXPECT_TRUE(run.started_showed_pages);
  EXPECT_EQ(run.done, kDone);
  EXPECT_TRUE(wait_until([&] { return !path_exists(uninstaller_); }, kProgramTimeout));
  EXPECT_TRUE(read_tree(program_folder_).empty());
  expect_links_removed();
  expect_registry_removed(false);
}

// Windows 4: the per-machine entries and the Opera.ini line go; with the
// browser keys deleted before, their removal creates no key.
TEST_F(UninstallerScenario, Windows4RemovesMachineEntriesAndOperaLineAndCreatesNoKey) {
  ASSERT_NO_FATAL_FAILURE(install("win98"));
  ASSERT_FALSE(opera_line().empty());
  delete_key_tree(HKEY_CURRENT_USER, "Software\\Netscape");
  const PageRun run = uninstall(kAnswerOk);
  EXPECT_EQ(run.program, copy_);
  EXPECT_EQ(run.done, kDone);
  for (const TableValue& value : table(true).values) {
    EXPECT_FALSE(read_stored_value(value.root, value.key, value.name).found) << value.key << " " << value.name;
  }
  for (const TableKey& key : table(true).keys) EXPECT_FALSE(key_exists(key.root, key.path)) << key.path;
  EXPECT_FALSE(key_exists(HKEY_CURRENT_USER, "Software\\Netscape"));
  EXPECT_TRUE(opera_line().empty());
  EXPECT_FALSE(path_exists(program_folder_));
  expect_links_removed();
  EXPECT_TRUE(copy_erased());
}

// The image's .qlxdata section, found by name in the PE headers.
bool find_data_section(const Bytes& image, std::uint32_t* offset, std::uint32_t* size) {
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image.data());
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(image.data() + dos->e_lfanew);
  const auto* section = IMAGE_FIRST_SECTION(nt);
  for (int i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
    if (std::memcmp(section->Name, ".qlxdata", 8) == 0) {
      *offset = section->PointerToRawData;
      *size = section->Misc.VirtualSize;
      return true;
    }
  }
  return false;
}

TEST_F(UninstallerScenario, AChangedByteOfItsDataShowsTheFailureAndRemovesNothing) {
  ASSERT_NO_FATAL_FAILURE(install("win7"));
  Bytes image;
  ASSERT_TRUE(read_whole_file(uninstaller_, &image));
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
  ASSERT_TRUE(find_data_section(image, &offset, &size));
  // A byte of the file list at the end of the block, which no page shows.
  image[offset + size - 8] ^= 0x20;
  ASSERT_TRUE(write_whole_file(uninstaller_, image));

  const PageRun run = uninstall(kAnswerOk);
  EXPECT_EQ(run.question, kQuestion);
  EXPECT_EQ(run.failure, kFailure);
  EXPECT_TRUE(run.done.empty());
  EXPECT_EQ(run.exit_code, 0u);
  expect_installation_whole(false);
  EXPECT_TRUE(copy_erased());
}

}  // namespace
