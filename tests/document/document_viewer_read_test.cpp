// The viewer build reads only binary document files; memory text stays plain.
#include <gtest/gtest.h>

#include "document/document_failures.h"
#include "document/document_reader.h"
#include "document_test_support.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

namespace {

// Each case is written over the same scratch file, opened and loaded, and both the failure code
// and the lines are checked. Only the eleven-byte binary case may load lines; every other case
// must fail with kFailNotBinaryDocument.
TEST(ViewerDocumentRead, OnlyBinaryFilesAreRead) {
  const ReadCase cases[] = {
      {"binary", Bytes("\x1AQX\x00\x00\xCE\xCB\x04\xCC\x63\xAA", 11), kSuccess, {"ab"}},
      {"ASCII", Bytes("ab\r\n"), kFailNotBinaryDocument, {}},
      {"empty file", Bytes(""), kFailNotBinaryDocument, {}},
      {"lone 0x1A", Bytes("\x1A"), kFailNotBinaryDocument, {}},
      {"wrong header", Bytes("\x1AQX\x01\x00", 5), kFailNotBinaryDocument, {}},
  };
  StateBlock* state = create_state_block();
  const std::string path = scratch_path("viewer.qlx");
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    write_whole_file(path, c.bytes);
    HANDLE file = nullptr;
    // Opening must succeed in every case, even for an empty file, so each expected failure comes
    // from load_document_lines and not from the open.
    ASSERT_EQ(open_document_for_read(path.c_str(), &file), kSuccess);
    LineNode* head = nullptr;
    EXPECT_EQ(load_document_lines(state, file, &head), c.code);
    close_document_file(file);
    // Failing cases expect an empty list, so a failed load may leave no partial lines in head.
    EXPECT_EQ(lines_of(head), c.lines);
  }
  DeleteFileA(path.c_str());
}

TEST(ViewerDocumentRead, MemoryTextIsPlainText) {
  StateBlock* state = create_state_block();
  state->memory_text_cursor = "a := 1\r\ngraph3d( x = y )\r\n";
  LineNode* head = nullptr;
  // A null file handle makes the load take its text from state->memory_text_cursor, split at CR
  // LF, and no binary header is required.
  EXPECT_EQ(load_document_lines(state, nullptr, &head), kSuccess);
  EXPECT_EQ(lines_of(head), (Lines{"a := 1", "graph3d( x = y )"}));
}

}  // namespace
