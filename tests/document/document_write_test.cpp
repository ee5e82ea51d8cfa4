/*
 * Tests the document writer by writing one scratch file with create_document_for_write and reading
 * it back with load_document_lines. The DocumentWrite fixture's write helper picks the ASCII form
 * or the seeded binary form, checks that writing and closing succeed, and returns the file's
 * bytes. read_back reopens the same path, so a test must call write, or write the file itself,
 * before calling read_back. The cases cover exact byte vectors, the empty document, all 256 seeds,
 * failed writes reported under the write tag, and joining lines with CR LF into a bounded buffer.
 */
#include "document/document_writer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "document/document_failures.h"
#include "document/document_reader.h"
#include "document/text_lines.h"
#include "document_test_support.h"
#include "runtime/kernel_wrappers.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

namespace {

enum class Form { kAscii, kBinary };

class DocumentWrite : public ::testing::Test {
 protected:
  StateBlock* state = create_state_block();
  const std::string path = scratch_path("write.qlx");

  // Deletes the scratch file after every test, so no test reads bytes that another test left
  // behind.
  void TearDown() override { DeleteFileA(path.c_str()); }

  Bytes write(const LineNode* head, Form form, std::uint8_t seed = 0) {
    HANDLE file = nullptr;
    EXPECT_EQ(create_document_for_write(path.c_str(), &file), kSuccess);
    const FailureCode code = form == Form::kAscii ? write_ascii_document(head, file)
                                                  : write_binary_document_seeded(head, file, seed);
    EXPECT_EQ(code, kSuccess);
    EXPECT_EQ(close_document_file(file), kSuccess);
    // The file is read only after it is closed, so the bytes compared are those of the finished
    // file.
    return read_whole_file(path);
  }

  Lines read_back() {
    HANDLE file = nullptr;
    EXPECT_EQ(open_document_for_read(path.c_str(), &file), kSuccess);
    LineNode* head = nullptr;
    EXPECT_EQ(load_document_lines(state, file, &head), kSuccess);
    close_document_file(file);
    return lines_of(head);
  }
};

// Every byte a line can hold: all three code widths, NUL, bytes that are not
// valid UTF-8, and 0x7A, whose 10-bit code would be the end code.
Lines every_kind_of_line() {
  std::string all_bytes;
  for (int c = 0; c < 256; ++c) {
    // CR, LF and 0x1A are left out so that the line also survives the ASCII form. The other 253
    // byte values, NUL included, stay together in one line.
    if (c != '\r' && c != '\n' && c != 0x1A) all_bytes += static_cast<char>(c);
  }
  return {"a := 1", "graph3d( x^2 + y^2 = z )", all_bytes, "z", "; \xFF\xFE \"\xC3\x28\""};
}

TEST_F(DocumentWrite, AsciiFormIsTheLinesWithCrLf) {
  const LineNode* head = list_of(state, {"a", "", "bc"});
  // The empty middle line is dropped: only non-empty lines are written, each followed by CR LF, so
  // reading back gives two lines.
  EXPECT_EQ(write(head, Form::kAscii), "a\r\nbc\r\n");
  EXPECT_EQ(read_back(), (Lines{"a", "bc"}));
  // A null list writes nothing at all, not even a line end.
  EXPECT_EQ(write(nullptr, Form::kAscii), "");
}

TEST_F(DocumentWrite, BinaryFormMatchesTheWorkedVector) {
  // Both vectors share the four header bytes and then store the seed (0, then 255) as the fifth
  // byte. Adding an empty line leaves the file at eleven bytes.
  EXPECT_EQ(write(list_of(state, {"ab"}), Form::kBinary, 0), Bytes("\x1AQX\x00\x00\xCE\xCB\x04\xCC\x63\xAA", 11));
  EXPECT_EQ(write(list_of(state, {"ab", ""}), Form::kBinary, 255),
            Bytes("\x1AQX\x00\xFF\xDD\x18\xF3\xEB\xBA\x9D", 11));
}

TEST_F(DocumentWrite, EmptyBinaryDocumentHoldsOnlyTheEndCode) {
  const Bytes file = write(nullptr, Form::kBinary, 9);
  EXPECT_EQ(file.size(), 7u);  // header, seed, 10 bits of end code in two bytes
  EXPECT_EQ(read_back(), Lines{});
}

TEST_F(DocumentWrite, EverySeedRoundTrips) {
  const Lines lines = every_kind_of_line();
  const LineNode* head = list_of(state, lines);
  Bytes seed0_stream;
  // For each seed from 0 to 255, the header must stay fixed, the seed must be the fifth byte, and
  // the same lines must read back. Seeds 0 and 1 must give different bytes after the seed, which
  // shows that the seed changes the coded stream.
  for (int seed = 0; seed < 256; ++seed) {
    SCOPED_TRACE(seed);
    const Bytes file = write(head, Form::kBinary, static_cast<std::uint8_t>(seed));
    // Guards the substr calls below: the header and the seed byte must at least be present.
    ASSERT_GT(file.size(), 5u);
    EXPECT_EQ(file.substr(0, 5), Bytes("\x1AQX\x00", 4) + static_cast<char>(seed));
    if (seed == 0) seed0_stream = file.substr(5);
    if (seed == 1) {
      EXPECT_NE(file.substr(5), seed0_stream);
    }
    EXPECT_EQ(read_back(), lines);
  }
}

TEST_F(DocumentWrite, AsciiRoundTrips) {
  const Lines lines = every_kind_of_line();
  write(list_of(state, lines), Form::kAscii);
  EXPECT_EQ(read_back(), lines);
}

// write_binary_document picks its seed itself, so the bytes can't be predicted and only the lines
// read back are checked.
TEST_F(DocumentWrite, TickCountSeedReadsBack) {
  HANDLE file = nullptr;
  ASSERT_EQ(create_document_for_write(path.c_str(), &file), kSuccess);
  EXPECT_EQ(write_binary_document(list_of(state, {"x = y"}), file), kSuccess);
  close_document_file(file);
  EXPECT_EQ(read_back(), Lines{"x = y"});
}

TEST_F(DocumentWrite, WriteFailureIsReturned) {
  write_whole_file(path, "");
  HANDLE file = nullptr;
  ASSERT_EQ(open_document_for_read(path.c_str(), &file), kSuccess);  // not writable
  const LineNode* head = list_of(state, {"a"});
  // Only the upper 16 bits, the tag, are compared with kTagWriteFile, so whatever the low bits
  // hold is left unchecked.
  EXPECT_EQ(write_ascii_document(head, file) & 0xFFFF0000u, kTagWriteFile & 0xFFFF0000u);
  EXPECT_EQ(write_binary_document_seeded(head, file, 3) & 0xFFFF0000u, kTagWriteFile & 0xFFFF0000u);
  close_document_file(file);
}

TEST_F(DocumentWrite, JoinLinesWithCrLf) {
  struct Case {
    Lines lines;
    std::uint32_t size;
    FailureCode code;
    Bytes text;  // what the buffer holds (with the NUL on success)
  };
  // Each size counts the NUL. "a\r\nb" plus NUL needs 5, so size 4 fails and leaves the four bytes
  // that fit with no NUL. An empty list needs one byte for the NUL, so size 0 fails with nothing
  // written.
  const Case cases[] = {
      {{"a", "b"}, 5, kSuccess, Bytes("a\r\nb\0", 5)},
      {{"a", "b"}, 4, kFailJoinedTextTooLong, "a\r\nb"},
      {{"a", "", "b"}, 16, kSuccess, Bytes("a\r\nb\0", 5)},
      {{"abc"}, 3, kFailJoinedTextTooLong, "abc"},
      {{}, 1, kSuccess, Bytes("\0", 1)},
      {{}, 0, kFailJoinedTextTooLong, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    char buffer[32];
    // Filling with '#' lets the check after the call show any byte written at or past c.size.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(join_lines_crlf(list_of(state, c.lines), buffer, c.size), c.code);
    EXPECT_EQ(Bytes(buffer, c.text.size()), c.text);
    EXPECT_EQ(buffer[c.size], '#');  // nothing beyond the buffer size
  }
}

TEST_F(DocumentWrite, SplitThenJoinGivesTheTextBack) {
  // The text has no trailing CR LF, so split and join must both treat CR LF as a separator rather
  // than a terminator for the strings to match.
  const char text[] = "a := 1\r\ngraph3d( x = y )";
  LineNode* head = nullptr;
  ASSERT_EQ(split_text_into_lines(state, text, &head), kSuccess);
  char buffer[64];
  ASSERT_EQ(join_lines_crlf(head, buffer, sizeof buffer), kSuccess);
  EXPECT_STREQ(buffer, text);
}

}  // namespace
