/*
 * Tests read_document_file on a scratch path that is deleted after each test. Text files and a
 * binary rewrite of the same lines must read back the same lines. A missing file, a lone carriage
 * return and non-binary bytes must each fail and leave no list.
 */
#include "document/document_file.h"

#include <gtest/gtest.h>

#include "document/document_failures.h"
#include "document/document_writer.h"
#include "document_test_support.h"
#include "runtime/pool_allocator.h"

namespace {

class DocumentFile : public ::testing::Test {
 protected:
  StateBlock* state = create_state_block();
  const std::string path = scratch_path("file.qlx");

  void TearDown() override { DeleteFileA(path.c_str()); }

  FailureCode read(Lines* lines) {
    // Preset to a non-null value so that a failing read which fails to clear the head is caught.
    LineNode* head = reinterpret_cast<LineNode*>(1);
    const FailureCode code = read_document_file(state, path.c_str(), &head);
    if (is_failure(code)) {
      EXPECT_EQ(head, nullptr);
    }
    *lines = lines_of(head);
    // lines_of is reached even after a failure, when the head has been checked to be null.
    return code;
  }
};

TEST_F(DocumentFile, ReadsEitherFormWhole) {
  Lines lines;
  write_whole_file(path, "a := 1\r\ngraph3d( z = a )\r\n");
  ASSERT_EQ(read(&lines), kSuccess);
  EXPECT_EQ(lines, (Lines{"a := 1", "graph3d( z = a )"}));

  LineNode* head = nullptr;
  // The text file's lines are read again to become the source of the binary rewrite with seed
  // 0x5A.
  ASSERT_EQ(read_document_file(state, path.c_str(), &head), kSuccess);
  HANDLE file = nullptr;
  ASSERT_EQ(create_document_for_write(path.c_str(), &file), kSuccess);
  ASSERT_EQ(write_binary_document_seeded(head, file, 0x5A), kSuccess);
  CloseHandle(file);
  ASSERT_EQ(read(&lines), kSuccess);
  EXPECT_EQ(lines, (Lines{"a := 1", "graph3d( z = a )"}));
}

TEST_F(DocumentFile, FailureKeepsNothing) {
  Lines lines;
  EXPECT_TRUE(is_failure(read(&lines)));  // no such file
  // "b\rc" holds a carriage return with no line feed.
  write_whole_file(path, "a := 1\r\nb\rc\r\n");
  EXPECT_EQ(read(&lines), kFailCarriageReturnAlone);
  // Five bytes that are not a valid binary document are rejected with kFailNotBinaryDocument.
  write_whole_file(path, Bytes("\x1A\x51\x58\x01\x00", 5));
  EXPECT_EQ(read(&lines), kFailNotBinaryDocument);
}

}  // namespace
