// Saving through a temporary file: a save that fails at any step leaves the
// old file byte for byte, no temporary file and the edited mark.
#include "document/document_save.h"

#include <gtest/gtest.h>

#include <string>

#include "document/document_failures.h"
#include "document/document_writer.h"
#include "document_test_support.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

namespace {

constexpr char kOldBytes[] = "old bytes\r\n";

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

  void SetUp() override {
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    state->document = list_of(state, {"a := 1", "graph3d( z = a )"});
    state->flags |= kFlagEdited;
  }

  void TearDown() override {
    for (const std::string& name : files_in_folder()) DeleteFileA((folder + "\\" + name).c_str());
    RemoveDirectoryA(folder.c_str());
  }

  std::vector<std::string> files_in_folder() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.emplace_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
  }

  bool edited() const { return (state->flags & kFlagEdited) != 0; }
};

TEST_F(DocumentSave, ReplacesTheFileAndClearsTheMark) {
  write_whole_file(path, kOldBytes);
  ASSERT_EQ(save_current_document(state, path.c_str(), write_ascii_document), kSuccess);
  EXPECT_EQ(read_whole_file(path), "a := 1\r\ngraph3d( z = a )\r\n");
  EXPECT_FALSE(edited());
  EXPECT_EQ(files_in_folder(), std::vector<std::string>{"graph.qlx"});
}

TEST_F(DocumentSave, MakesANewFile) {
  ASSERT_EQ(save_current_document(state, path.c_str(), write_binary_document), kSuccess);
  EXPECT_EQ(read_whole_file(path).substr(0, 4), Bytes("\x1AQX\x00", 4));
  EXPECT_FALSE(edited());
  EXPECT_EQ(files_in_folder(), std::vector<std::string>{"graph.qlx"});
}

TEST_F(DocumentSave, WriterFailingPartwayKeepsTheOldFileAndTheMark) {
  write_whole_file(path, kOldBytes);
  EXPECT_EQ(save_current_document(state, path.c_str(), writer_failing_partway), kFailWriteIncomplete);
  EXPECT_EQ(read_whole_file(path), kOldBytes);
  EXPECT_TRUE(edited());
  EXPECT_EQ(files_in_folder(), std::vector<std::string>{"graph.qlx"});
}

TEST_F(DocumentSave, FileHeldOpenElsewhereIsNotReplaced) {
  write_whole_file(path, kOldBytes);
  HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(is_failure(save_current_document(state, path.c_str(), write_ascii_document)));
  CloseHandle(held);
  EXPECT_EQ(read_whole_file(path), kOldBytes);
  EXPECT_TRUE(edited());
  EXPECT_EQ(files_in_folder(), std::vector<std::string>{"graph.qlx"});
}

TEST_F(DocumentSave, MissingFolderFailsBeforeWriting) {
  const std::string missing = folder + "\\gone\\graph.qlx";
  EXPECT_TRUE(is_failure(save_current_document(state, missing.c_str(), write_ascii_document)));
  EXPECT_TRUE(edited());
  EXPECT_TRUE(files_in_folder().empty());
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
  EXPECT_EQ(files_in_folder().size(), 2u);
}

}  // namespace
