// Saving through a temporary file: a save that fails at any step leaves the
// old file byte for byte, no temporary or backup file and the edited mark;
// only when the old file cannot be moved back from its backup does the save
// name the backup that holds it. Each case runs where MoveFileExA replaces
// the file and where it is missing or not implemented (Windows 95, 98 and
// Me), so that the file is replaced in three moves through a backup.
#include "document/document_save.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "document/document_failures.h"
#include "document/document_writer.h"
#include "document_test_support.h"
#include "runtime/module_wrappers.h"
#include "runtime/not_implemented_stubs.h"
#include "runtime/paths.h"
#include "runtime/pool_allocator.h"
#include "shell/program_driver.h"
#include "shell/state_block.h"

namespace {

constexpr char kOldBytes[] = "old bytes\r\n";
constexpr char kNewText[] = "a := 1\r\ngraph3d( z = a )\r\n";

FailureCode find_no_move_file_ex(StdcallEntry* move_file_ex) {
  *move_file_ex = nullptr;
  SetLastError(ERROR_PROC_NOT_FOUND);
  return kTagGetProcAddress;
}

// A MoveFileExA as Windows 95, 98 and Me answer it.
FailureCode find_unimplemented_move_file_ex(StdcallEntry* move_file_ex) {
  *move_file_ex = not_implemented_stub_entry<3>().entry;
  return kSuccess;
}

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// MoveFileA, except that moving the temporary file fails.
FailureCode move_failing_for_the_temporary(const char* existing, const char* destination) {
  if (ends_with(existing, ".tmp")) {
    SetLastError(ERROR_ACCESS_DENIED);
    return kTagMoveFile;
  }
  return call_move_file(existing, destination);
}

// MoveFileA, except that moving the temporary file and moving the backup
// back both fail.
FailureCode move_failing_for_the_temporary_and_the_backup(const char* existing, const char* destination) {
  if (ends_with(existing, ".bak")) {
    SetLastError(ERROR_ACCESS_DENIED);
    return kTagMoveFile;
  }
  return move_failing_for_the_temporary(existing, destination);
}

// MoveFileA, except that every backup name whose number does not end in F
// counts as taken.
FailureCode move_with_backup_names_taken(const char* existing, const char* destination) {
  if (ends_with(destination, ".bak") && !ends_with(destination, "F.bak")) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return kTagMoveFile;
  }
  return call_move_file(existing, destination);
}

struct Replacement {
  const char* name;
  FileReplaceCalls calls;
};

void PrintTo(const Replacement& replacement, std::ostream* out) { *out << replacement.name; }

const Replacement kReplacements[] = {
    {"MoveFileExA", kSystemFileReplaceCalls},
    {"NoMoveFileExA", {find_no_move_file_ex, call_move_file}},
    {"MoveFileExANotImplemented", {find_unimplemented_move_file_ex, call_move_file}},
};

const FileReplaceCalls kNoMoveFileExFailingSecondMove = {find_no_move_file_ex, move_failing_for_the_temporary};
const FileReplaceCalls kNoMoveFileExFailingMoveBack = {find_no_move_file_ex,
                                                       move_failing_for_the_temporary_and_the_backup};

// Removes a file or a folder with all it holds, read-only ones too.
void remove_tree(const std::string& path) {
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (DeleteFileA(path.c_str())) return;
  for (const std::string& name : ::names_in_folder(path)) remove_tree(path + "\\" + name);
  RemoveDirectoryA(path.c_str());
}

// Writes a few bytes of the document, then fails as a full disk would.
FailureCode writer_failing_partway(const LineNode* head, HANDLE file) {
  const FailureCode code = write_ascii_document(head, file);
  if (is_failure(code)) return code;
  return kFailWriteIncomplete;
}

class DocumentSave : public ::testing::Test {
 protected:
  StateBlock* state = create_state_block();
  const std::string folder = scratch_path("save");
  const std::string path = folder + "\\graph.qlx";
  char stranded_backup[kPathSize] = "not written";

  void SetUp() override {
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    state->document = list_of(state, {"a := 1", "graph3d( z = a )"});
    state->flags |= kFlagEdited;
  }

  void TearDown() override { remove_tree(folder); }

  std::vector<std::string> names_in_folder() const { return ::names_in_folder(folder); }

  bool edited() const { return (state->flags & kFlagEdited) != 0; }
};

class DocumentSaveReplacing : public DocumentSave, public ::testing::WithParamInterface<Replacement> {
 protected:
  FailureCode save(DocumentWriter writer) {
    return save_current_document_with(GetParam().calls, state, path.c_str(), writer, stranded_backup);
  }
};

INSTANTIATE_TEST_SUITE_P(Replacements, DocumentSaveReplacing, ::testing::ValuesIn(kReplacements),
                         [](const ::testing::TestParamInfo<Replacement>& param_info) { return param_info.param.name; });

TEST_P(DocumentSaveReplacing, ReplacesTheFileAndClearsTheMark) {
  write_whole_file(path, kOldBytes);
  ASSERT_EQ(save(write_ascii_document), kSuccess);
  EXPECT_EQ(read_whole_file(path), kNewText);
  EXPECT_FALSE(edited());
  EXPECT_EQ(names_in_folder(), std::vector<std::string>{"graph.qlx"});
}

TEST_P(DocumentSaveReplacing, MakesANewFile) {
  ASSERT_EQ(save(write_binary_document), kSuccess);
  EXPECT_EQ(read_whole_file(path).substr(0, 4), Bytes("\x1AQX\x00", 4));
  EXPECT_FALSE(edited());
  EXPECT_EQ(names_in_folder(), std::vector<std::string>{"graph.qlx"});
}

TEST_P(DocumentSaveReplacing, WriterFailingPartwayKeepsTheOldFileAndTheMark) {
  write_whole_file(path, kOldBytes);
  EXPECT_EQ(save(writer_failing_partway), kFailWriteIncomplete);
  EXPECT_EQ(read_whole_file(path), kOldBytes);
  EXPECT_TRUE(edited());
  EXPECT_EQ(names_in_folder(), std::vector<std::string>{"graph.qlx"});
}

TEST_P(DocumentSaveReplacing, FileHeldOpenElsewhereIsNotReplaced) {
  write_whole_file(path, kOldBytes);
  HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(is_failure(save(write_ascii_document)));
  CloseHandle(held);
  EXPECT_EQ(read_whole_file(path), kOldBytes);
  EXPECT_TRUE(edited());
  EXPECT_EQ(names_in_folder(), std::vector<std::string>{"graph.qlx"});
}

// Windows NT's MoveFileExA refuses a read-only target; Wine's would replace
// it without the attribute, and the moves through a backup would leave a
// read-only backup that cannot be deleted.
TEST_P(DocumentSaveReplacing, ReadOnlyFileIsRefusedAndKeptAsItWas) {
  write_whole_file(path, kOldBytes);
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(save(write_binary_document), kFailTargetReadOnly);
  EXPECT_EQ(read_whole_file(path), kOldBytes);
  EXPECT_EQ(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY, static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(edited());
  EXPECT_STREQ(stranded_backup, "");
  EXPECT_EQ(names_in_folder(), std::vector<std::string>{"graph.qlx"});
}

// Moved to a backup name, a folder would go with all it holds.
TEST_P(DocumentSaveReplacing, FolderOfTheTargetsNameIsRefusedWithItsContents) {
  ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
  write_whole_file(path + "\\inside.txt", kOldBytes);
  EXPECT_EQ(save(write_ascii_document), kFailTargetIsFolder);
  EXPECT_NE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_EQ(::names_in_folder(path), std::vector<std::string>{"inside.txt"});
  EXPECT_EQ(read_whole_file(path + "\\inside.txt"), kOldBytes);
  EXPECT_TRUE(edited());
  EXPECT_STREQ(stranded_backup, "");
  EXPECT_EQ(names_in_folder(), std::vector<std::string>{"graph.qlx"});
}

// Without MoveFileExA, a failed move of the temporary file to the target
// name moves the old file back from its backup name.
TEST_F(DocumentSave, SecondMoveFailingWithoutMoveFileExKeepsTheOldFileAndTheMark) {
  const struct {
    const char* name;
    bool old_file;
  } cases[] = {{"over an old file", true}, {"as a new file", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.old_file) write_whole_file(path, kOldBytes);
    EXPECT_EQ(save_current_document_with(kNoMoveFileExFailingSecondMove, state, path.c_str(), write_ascii_document,
                                         stranded_backup),
              kTagMoveFile);
    EXPECT_TRUE(edited());
    EXPECT_STREQ(stranded_backup, "");
    if (c.old_file) {
      EXPECT_EQ(read_whole_file(path), kOldBytes);
      EXPECT_EQ(names_in_folder(), std::vector<std::string>{"graph.qlx"});
      DeleteFileA(path.c_str());
    } else {
      EXPECT_TRUE(names_in_folder().empty());
    }
  }
}

// When the old file cannot be moved back either, the save names the backup
// that holds it, since the target name is empty now.
TEST_F(DocumentSave, MoveBackFailingTooNamesTheBackupThatHoldsTheOldFile) {
  write_whole_file(path, kOldBytes);
  EXPECT_EQ(save_current_document_with(kNoMoveFileExFailingMoveBack, state, path.c_str(), write_ascii_document,
                                       stranded_backup),
            kTagMoveFile);
  EXPECT_TRUE(edited());
  const std::string backup = stranded_backup;
  const std::string prefix = folder + "\\~qlx";
  ASSERT_EQ(backup.substr(0, prefix.size()), prefix);
  EXPECT_EQ(backup.size(), prefix.size() + 8);  // NNNN.bak
  EXPECT_TRUE(ends_with(backup, ".bak"));
  EXPECT_EQ(read_whole_file(backup), kOldBytes);
  EXPECT_EQ(names_in_folder(), std::vector<std::string>{backup.substr(folder.size() + 1)});
}

// Without MoveFileExA, a backup name that is taken is passed over for the
// next one.
TEST_F(DocumentSave, TakenBackupNamesArePassedOver) {
  write_whole_file(path, kOldBytes);
  ASSERT_EQ(save_current_document_with({find_no_move_file_ex, move_with_backup_names_taken}, state, path.c_str(),
                                       write_ascii_document, stranded_backup),
            kSuccess);
  EXPECT_EQ(read_whole_file(path), kNewText);
  EXPECT_FALSE(edited());
  EXPECT_EQ(names_in_folder(), std::vector<std::string>{"graph.qlx"});
}

TEST_F(DocumentSave, MissingFolderFailsBeforeWriting) {
  const std::string missing = folder + "\\gone\\graph.qlx";
  EXPECT_TRUE(is_failure(save_current_document(state, missing.c_str(), write_ascii_document, stranded_backup)));
  EXPECT_TRUE(edited());
  EXPECT_TRUE(names_in_folder().empty());
}

TEST_F(DocumentSave, TemporaryNamesAreNewFilesBesideTheTarget) {
  char first[0x600];
  char second[0x600];
  HANDLE a = INVALID_HANDLE_VALUE;
  HANDLE b = INVALID_HANDLE_VALUE;
  ASSERT_EQ(create_temporary_beside(path.c_str(), first, &a), kSuccess);
  ASSERT_EQ(create_temporary_beside(path.c_str(), second, &b), kSuccess);
  CloseHandle(a);
  CloseHandle(b);
  EXPECT_NE(std::string(first), std::string(second));
  const std::string prefix = folder + "\\~qlx";
  EXPECT_EQ(std::string(first).substr(0, prefix.size()), prefix);
  EXPECT_EQ(std::string(first).size(), prefix.size() + 8);  // NNNN.tmp
  EXPECT_EQ(names_in_folder().size(), 2u);
}

}  // namespace
