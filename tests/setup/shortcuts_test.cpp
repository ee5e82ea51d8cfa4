// Shortcuts, the Start-menu refresh and Opera's settings line.
#include "setup/shortcuts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/com_wrappers.h"
#include "runtime/setup_kernel_wrappers.h"
#include "runtime/shell_link_wrappers.h"
#include "setup/opera_settings.h"
#include "setup/start_menu_refresh.h"
#include "setup_test_support.h"

namespace {

// A target that the ANSI code page (1252 here) cannot spell reaches the link
// whole through IShellLinkW. The shell link takes only existing targets.
TEST(Shortcut, KeepsATargetOutsideTheCodePage) {
  ScratchFolder folder;
  const std::string greek = folder.path() + "\\\xCE\x88\xCE\xB3\xCE\xB3\xCF\x81\xCE\xB1\xCF\x86\xCE\xB1";
  const std::string target = greek + "\\quorlax.exe";
  ASSERT_TRUE(CreateDirectoryW(wide_of(greek).c_str(), nullptr));
  // Two bytes are enough, since the file only has to exist.
  ASSERT_TRUE(write_whole_file(target, {'M', 'Z'}));
  const std::string link = folder.path() + "\\Quorlax.lnk";
  // The test initialises COM itself around create_shortcut; shell_link_target, run afterwards,
  // does its own.
  ASSERT_EQ(call_co_initialize(nullptr), kSuccess);
  EXPECT_EQ(create_shortcut(link.c_str(), target.c_str()), kSuccess);
  // Saving into a folder that does not exist fails, and the failure is reported with the save
  // step's tag.
  EXPECT_EQ(create_shortcut((folder.path() + "\\missing\\x.lnk").c_str(), target.c_str()), kTagPersistFileSave);
  call_co_uninitialize();
  EXPECT_EQ(shell_link_target(link), wide_of(target));
}

// root_ is declared first, and members are built in declaration order, so its path exists when the
// three folder paths are formed from it.
class ShortcutTable : public ::testing::Test {
 protected:
  ScratchFolder root_;
  std::string documents_ = root_.path() + "\\Documents";
  std::string desktop_ = root_.path() + "\\Desktop";
  std::string programs_ = root_.path() + "\\Programs";
  void SetUp() override {
    // The targets' folder is made, but not Programs\Quorlax; create_shortcuts must make that
    // folder itself.
    for (const std::string& folder : {documents_, desktop_, programs_, documents_ + "\\Quorlax"}) {
      CreateDirectoryW(wide_of(folder).c_str(), nullptr);
    }
    write_whole_file(documents_ + "\\Quorlax\\quorlax.exe", {'M', 'Z'});
    write_whole_file(documents_ + "\\Quorlax\\uninstal.exe", {'M', 'Z'});
  }
  // Two groups, each opened by a byte 3 and a folder reference. The expectations put the first
  // group's link on the desktop (entry 2) and the second group's two links in a Quorlax folder
  // below Programs (entry 3). Each target is Documents (entry 0) plus the path text.
  Bytes table() const {
    TableBytes t;
    t.byte(3).folder_ref(2).byte(0);
    t.byte(1).text("Quorlax.lnk").folder_ref(0).text("\\Quorlax\\quorlax.exe");
    t.byte(0);
    t.byte(3).folder_ref(3).byte(0).byte(3).text("Quorlax");
    t.byte(1).text("Quorlax.lnk").folder_ref(0).text("\\Quorlax\\quorlax.exe");
    t.byte(1).text("Uninstall.lnk").folder_ref(0).text("\\Quorlax\\uninstal.exe");
    t.byte(0).byte(0).byte(0);
    return t.bytes;
  }
};

TEST_F(ShortcutTable, MakesFoldersAndLinksAndRefreshesTheMenu) {
  const FolderTable folders = folder_table_of(documents_, desktop_, programs_);
  const Bytes links = table();
  // Run twice: the second run meets the links and folders already there and must still succeed
  // with the same targets.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_EQ(create_shortcuts(links.data(), folders), kSuccess);
    EXPECT_EQ(shell_link_target(desktop_ + "\\Quorlax.lnk"), wide_of(documents_ + "\\Quorlax\\quorlax.exe"));
    EXPECT_EQ(shell_link_target(programs_ + "\\Quorlax\\Quorlax.lnk"), wide_of(documents_ + "\\Quorlax\\quorlax.exe"));
    EXPECT_EQ(shell_link_target(programs_ + "\\Quorlax\\Uninstall.lnk"),
              wide_of(documents_ + "\\Quorlax\\uninstal.exe"));
    EXPECT_TRUE(is_folder(programs_));
    // ProgramQ is the name the Start-menu refresh renames Programs to, so its absence shows the
    // rename was undone.
    EXPECT_FALSE(path_exists(root_.path() + "\\ProgramQ"));
  }
}

// COM initialised already on the thread: CoInitialize gives S_FALSE, which
// counts as a failure, and nothing is made.
TEST_F(ShortcutTable, ComAlreadyInitialisedFails) {
  const FolderTable folders = folder_table_of(documents_, desktop_, programs_);
  const Bytes links = table();
  ASSERT_EQ(call_co_initialize(nullptr), kSuccess);
  EXPECT_EQ(create_shortcuts(links.data(), folders), kTagCoInitialize);
  call_co_uninitialize();
  call_co_uninitialize();
  // A failed COM start makes no link.
  EXPECT_FALSE(path_exists(desktop_ + "\\Quorlax.lnk"));
}

// Moves that fail a given number of times, and the pauses taken.
struct ScriptedMoves {
  // Failures still to give on the first move, counted down by scripted_move.
  int first_move_failures = 0;
  // Failures shared by every move after the first.
  int move_back_failures = 0;
  // Each move asked for, as source and destination, in order.
  std::vector<std::pair<std::string, std::string>> moves;
  int pauses = 0;
};
// A global because the scripted functions are plain function pointers with no context. Each case
// points it at its own script, and it is cleared at the end.
ScriptedMoves* script = nullptr;

FailureCode scripted_move(const char* existing, const char* destination) {
  script->moves.emplace_back(existing, destination);
  // Only the first recorded move draws on first_move_failures. Every later move, meaning each try
  // of the move back, draws on move_back_failures.
  const bool first = script->moves.size() == 1;
  int& failures = first ? script->first_move_failures : script->move_back_failures;
  if (failures == 0) return kSuccess;
  --failures;
  // The last error is set as a move blocked by a sharing violation would leave it.
  SetLastError(ERROR_SHARING_VIOLATION);
  return kTagMoveFile;
}

void scripted_pause(DWORD) { ++script->pauses; }

struct RefreshCase {
  const char* what;
  const char* path;
  int first_move_failures;
  int move_back_failures;
  FailureCode code;
  bool left_renamed;
  // Number of move calls expected, the first move included.
  std::size_t moves;
  int pauses;
};

TEST(StartMenuRefresh, RenamesAndRenamesBackRetryingTheMoveBack) {
  // In the third-try case the first move succeeds, and the move back fails twice and then
  // succeeds: 4 moves with a pause between tries, so 2 pauses. When the move back never succeeds
  // there are 1 + kMoveBackAttempts moves and one pause fewer than attempts, none after the last,
  // and the folder stays renamed. A failing first move stops at once, and an empty path moves
  // nothing.
  const RefreshCase cases[] = {
      {"both moves succeed", "C:\\Start\\Programs", 0, 0, kSuccess, false, 2, 0},
      {"the move back succeeds at the third try", "C:\\Start\\Programs", 0, 2, kSuccess, false, 4, 2},
      {"the move back never succeeds", "C:\\Start\\Programs", 0, 99, kTagMoveFile, true, 1 + kMoveBackAttempts,
       kMoveBackAttempts - 1},
      {"the first move fails", "C:\\Start\\Programs", 1, 0, kTagMoveFile, false, 1, 0},
      {"an empty path", "", 0, 0, kFailEmptyPath, false, 0, 0},
  };
  for (const RefreshCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedMoves moves;
    moves.first_move_failures = c.first_move_failures;
    moves.move_back_failures = c.move_back_failures;
    script = &moves;
    bool left_renamed = false;
    EXPECT_EQ(refresh_start_menu_with({scripted_move, scripted_pause}, c.path, &left_renamed), c.code);
    EXPECT_EQ(left_renamed, c.left_renamed);
    EXPECT_EQ(moves.moves.size(), c.moves);
    EXPECT_EQ(moves.pauses, c.pauses);
    if (!moves.moves.empty()) {
      // For this path the renamed folder is C:\Start\ProgramQ, and the move back reverses the
      // first move exactly.
      EXPECT_EQ(moves.moves[0], std::make_pair(std::string(c.path), std::string("C:\\Start\\ProgramQ")));
    }
    if (moves.moves.size() > 1) {
      EXPECT_EQ(moves.moves[1], std::make_pair(std::string("C:\\Start\\ProgramQ"), std::string(c.path)));
    }
  }
  script = nullptr;
}

TEST(StartMenuRefresh, LeavesARealFolderWhereItWas) {
  ScratchFolder root;
  const std::string programs = root.path() + "\\Programs";
  ASSERT_TRUE(CreateDirectoryW(wide_of(programs).c_str(), nullptr));
  ASSERT_TRUE(write_whole_file(programs + "\\x.lnk", {'x'}));
  // Starts true so the check shows that the function sets it to false.
  bool left_renamed = true;
  EXPECT_EQ(refresh_start_menu(programs.c_str(), &left_renamed), kSuccess);
  EXPECT_FALSE(left_renamed);
  // The folder's content survives the rename and the rename back.
  EXPECT_TRUE(path_exists(programs + "\\x.lnk"));
  EXPECT_FALSE(path_exists(root.path() + "\\ProgramQ"));
}

// The line goes into Opera.ini in the Windows folder, in the ANSI code page.
TEST(OperaSettings, WritesTheLineInTheWindowsFolder) {
  const std::string documents = "C:\\users\\Ren\xC3\xA9\\Documents";
  // Only entry 0 is referred to by the value below.
  const FolderTable folders = folder_table_of(documents, "-", "-");
  // The leading "3," goes in raw with no terminator, then the Documents reference, then the rest
  // of the line with its terminator, so it all expands to one string.
  const Bytes value = TableBytes().raw("3,").folder_ref(0).text("\\Quorlax\\quorlax.exe,,,qlx zvk quorlax,|").bytes;
  const std::string ini = "C:\\windows\\Opera.ini";
  // Deleted before the call so the file holds only what this call writes, and deleted after
  // reading so no other test finds it.
  DeleteFileW(wide_of(ini).c_str());
  ASSERT_EQ(write_opera_mime_line("application/vnd.quorlax", value.data(), folders), kSuccess);
  Bytes bytes;
  ASSERT_TRUE(read_whole_file(ini, &bytes));
  DeleteFileW(wide_of(ini).c_str());
  const std::string text(bytes.begin(), bytes.end());
  // The two-byte UTF-8 sequence in the Documents path appears as a single byte in the file, and
  // the section header and the line each end in CRLF.
  EXPECT_EQ(text,
            "[FILE TYPES]\r\napplication/vnd.quorlax=3,C:\\users\\Ren\xE9\\Documents\\Quorlax\\quorlax.exe,,,"
            "qlx zvk quorlax,|\r\n");
}

}  // namespace
