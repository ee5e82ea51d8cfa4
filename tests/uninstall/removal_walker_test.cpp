// The RemovalList walker on a scratch tree: listed files go, folders go
// when they have become empty, what the list does not name keeps its
// folders, and the top-level folders always stay.
#include "uninstall/file_removal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "setup_test_support.h"

namespace {

// Documents\Quorlax with two programs, one sample folder and a defaults
// document, listed as the installer's file list lists them.
class RemovalWalker : public ::testing::Test {
 protected:
  ScratchFolder root_;
  std::string documents_ = root_.path() + "\\Documents";
  std::string program_ = documents_ + "\\Quorlax";

  void SetUp() override {
    CreateDirectoryW(wide_of(documents_).c_str(), nullptr);
    CreateDirectoryW(wide_of(program_).c_str(), nullptr);
    CreateDirectoryW(wide_of(program_ + "\\Tori").c_str(), nullptr);
    for (const char* file : {"quorlax.exe", "uninstal.exe", "Tori\\Torus 1.qlx", "Tori\\Torus 2.qlx", "Defaults.qlx"}) {
      write_whole_file(program_ + "\\" + file, {'x'});
    }
  }

  static Bytes file_list() {
    TableBytes t;
    t.byte(3).folder_ref(0).byte(0).byte(3).text("Quorlax");
    t.byte(1).text("quorlax.exe").byte(1).text("uninstal.exe");
    t.byte(0).byte(0);
    t.byte(3).folder_ref(0).byte(0).byte(3).text("Quorlax");
    t.byte(3).text("Tori").byte(1).text("Torus 1.qlx").byte(1).text("Torus 2.qlx").byte(0);
    t.byte(1).text("Defaults.qlx");
    t.byte(0).byte(0);
    t.byte(0);
    t.byte(0xEE);  // past the list
    return t.bytes;
  }

  // What is left below the scratch folder, sorted.
  std::vector<std::string> remaining() const {
    std::vector<std::string> paths;
    collect(root_.path(), "", &paths);
    std::sort(paths.begin(), paths.end());
    return paths;
  }

  static void collect(const std::string& folder, const std::string& relative, std::vector<std::string>* paths) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(wide_of(folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
      const std::string name = utf8_of(found.cFileName);
      if (name == "." || name == "..") continue;
      const std::string path = relative.empty() ? name : relative + "\\" + name;
      paths->push_back(path);
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) collect(folder + "\\" + name, path, paths);
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
};

struct WalkerCase {
  const char* what;
  const char* prepare;                   // a file to add ("" for none), below the scratch folder
  const char* missing;                   // a listed file deleted before the walk ("" for none)
  std::vector<std::string> remaining;    // below the scratch folder
};

const WalkerCase kCases[] = {
    {"everything listed: the program folder goes, the documents folder stays", "", "", {"Documents"}},
    {"a user's file in a sample folder keeps it and the program folder",
     "Documents\\Quorlax\\Tori\\Mine.qlx",
     "",
     {"Documents", "Documents\\Quorlax", "Documents\\Quorlax\\Tori", "Documents\\Quorlax\\Tori\\Mine.qlx"}},
    {"a user's file in the program folder keeps only that folder",
     "Documents\\Quorlax\\Notes.txt",
     "",
     {"Documents", "Documents\\Quorlax", "Documents\\Quorlax\\Notes.txt"}},
    {"a user's folder in the program folder keeps it",
     "Documents\\Quorlax\\Mine\\a.qlx",
     "",
     {"Documents", "Documents\\Quorlax", "Documents\\Quorlax\\Mine", "Documents\\Quorlax\\Mine\\a.qlx"}},
    {"a listed file already gone changes nothing", "", "Documents\\Quorlax\\Tori\\Torus 1.qlx", {"Documents"}},
};

TEST_F(RemovalWalker, RemovesListedFilesAndTheFoldersTheyEmpty) {
  for (const WalkerCase& c : kCases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const std::string added = std::string(c.prepare);
    if (!added.empty()) {
      const std::string path = root_.path() + "\\" + added;
      CreateDirectoryW(wide_of(path.substr(0, path.rfind('\\'))).c_str(), nullptr);
      ASSERT_TRUE(write_whole_file(path, {'y'}));
    }
    if (*c.missing != 0) DeleteFileW(wide_of(root_.path() + "\\" + c.missing).c_str());
    const Bytes list = file_list();
    const FolderTable folders = folder_table_of(documents_, "-", "-");
    const std::uint8_t* read = list.data();
    delete_listed_files(&read, nullptr, folders);
    EXPECT_EQ(*read, 0xEE);
    EXPECT_EQ(remaining(), c.remaining);
    delete_tree(wide_of(program_));
  }
}

// The top-level records name FolderTable folders, which stay even when
// the walk empties them.
TEST_F(RemovalWalker, TopLevelFoldersStayEvenWhenEmpty) {
  const std::string desktop = root_.path() + "\\Desktop";
  CreateDirectoryW(wide_of(desktop).c_str(), nullptr);
  write_whole_file(desktop + "\\Quorlax.lnk", {'L'});
  const Bytes list = TableBytes().byte(3).folder_ref(2).byte(0).byte(1).text("Quorlax.lnk").byte(0).byte(0).bytes;
  const FolderTable folders = folder_table_of(documents_, desktop, "-");
  const std::uint8_t* read = list.data();
  delete_listed_files(&read, nullptr, folders);
  EXPECT_FALSE(path_exists(desktop + "\\Quorlax.lnk"));
  EXPECT_TRUE(is_folder(desktop));
  EXPECT_EQ(read, list.data() + list.size());
}

// A file that cannot be deleted stays with every folder above it; the walk
// goes on with the rest.
TEST_F(RemovalWalker, AFileInUseStaysWithItsFolders) {
  const HANDLE held = CreateFileW(wide_of(program_ + "\\Tori\\Torus 2.qlx").c_str(), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const Bytes list = file_list();
  const FolderTable folders = folder_table_of(documents_, "-", "-");
  const std::uint8_t* read = list.data();
  delete_listed_files(&read, nullptr, folders);
  CloseHandle(held);
  EXPECT_EQ(remaining(), (std::vector<std::string>{"Documents", "Documents\\Quorlax", "Documents\\Quorlax\\Tori",
                                                   "Documents\\Quorlax\\Tori\\Torus 2.qlx"}));
}

// A path too long to make names nothing: the record and everything below
// it are passed over and the walk goes on.
TEST_F(RemovalWalker, ARecordWhosePathCannotBeMadeIsPassedOver) {
  TableBytes t;
  t.byte(3).folder_ref(0).byte(0).byte(3).text(std::string(0x700, 'n'));
  t.byte(1).text("a").byte(3).folder_ref(3).byte(0).byte(1).text("b").byte(0).byte(0);
  t.byte(3).text("Quorlax").byte(1).text("Defaults.qlx").byte(0);
  t.byte(0).byte(0);
  const FolderTable folders = folder_table_of(documents_, "-", "-");
  const std::uint8_t* read = t.bytes.data();
  delete_listed_files(&read, nullptr, folders);
  EXPECT_EQ(read, t.bytes.data() + t.bytes.size());
  EXPECT_FALSE(path_exists(program_ + "\\Defaults.qlx"));
  EXPECT_TRUE(path_exists(program_ + "\\quorlax.exe"));
}

}  // namespace
