/*
 * Checks the document reader against one table of line rules, run once through a scratch file with
 * load_document_lines and once through split_text_into_lines on in-memory text, and then against
 * binary vectors that begin with 0x1A. The fixture writes the bytes to a scratch path, opens the
 * file, loads it and closes it, and TearDown deletes the file after each test. Each loader gets a
 * head pointer preset to a non-null value, so a failing read is seen to set it to null. Further
 * tests cover the memory-text cursor, read_text_byte at the NUL, descrambling one vector and a
 * failed open.
 */
#include "document/document_reader.h"

#include <gtest/gtest.h>

#include "document/document_failures.h"
#include "document/text_lines.h"
#include "runtime/kernel_wrappers.h"
#include "document_test_support.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

namespace {

struct LoadResult {
  FailureCode code;
  Lines lines;
};

class DocumentRead : public ::testing::Test {
 protected:
  StateBlock* state = create_state_block();
  const std::string path = scratch_path("read.qlx");

  void TearDown() override { DeleteFileA(path.c_str()); }

  LoadResult load_file(const Bytes& bytes) {
    write_whole_file(path, bytes);
    HANDLE file = nullptr;
    EXPECT_EQ(open_document_for_read(path.c_str(), &file), kSuccess);
    // The head starts as the non-null value 1, so the check below proves that a failed load writes
    // null and does not leave the pointer as it was.
    LineNode* head = reinterpret_cast<LineNode*>(1);
    const FailureCode code = load_document_lines(state, file, &head);
    EXPECT_EQ(close_document_file(file), kSuccess);
    if (is_failure(code)) {
      EXPECT_EQ(head, nullptr);
    }
    // lines_of also adds a marker entry wherever a previous link is wrong, so broken back links
    // show up as a mismatch with the expected lines.
    return {code, lines_of(head)};
  }

  // The text is taken up to its NUL, so a NUL inside the text can only be tested through a file.
  LoadResult split(const char* text) {
    LineNode* head = reinterpret_cast<LineNode*>(1);
    const FailureCode code = split_text_into_lines(state, text, &head);
    if (is_failure(code)) {
      EXPECT_EQ(head, nullptr);
    }
    return {code, lines_of(head)};
  }
};

void expect_read(const ReadCase& c, const LoadResult& result) {
  EXPECT_EQ(result.code, c.code);
  EXPECT_EQ(result.lines, c.lines);
}

// The same rules hold for files and for text typed into the Edit dialog.
const ReadCase kLineRules[] = {
    {"blank line between", Bytes("a := 1\n\r\ngraph3d( x = y )"), kSuccess, {"a := 1", "graph3d( x = y )"}},
    {"empty text", Bytes(""), kSuccess, {}},
    {"only line ends", Bytes("\n\r\n\n"), kSuccess, {}},
    {"LF and CR LF", Bytes("a\nb\r\nc\n"), kSuccess, {"a", "b", "c"}},
    {"trailing CR", Bytes("x\r"), kSuccess, {"x"}},
    {"trailing 0x1A", Bytes("x\n\x1A"), kSuccess, {"x"}},
    {"0x1A ends a line", Bytes("x\x1A"), kSuccess, {"x"}},
    {"CR before a byte", Bytes("x\ry"), kFailCarriageReturnAlone, {}},
    {"CR CR", Bytes("x\r\r\n"), kFailCarriageReturnAlone, {}},
    {"byte after 0x1A", Bytes("x\x1Ay"), kFailByteAfterEndMark, {}},
    {"line end after 0x1A", Bytes("x\n\x1A\n"), kFailByteAfterEndMark, {}},
    {"blanks and semicolons kept", Bytes("  a ; \"b;c\"  "), kSuccess, {"  a ; \"b;c\"  "}},
    {"invalid UTF-8 kept", Bytes("a ;\xFF\xC0\x80\n\"\xE9\x80\""), kSuccess, {"a ;\xFF\xC0\x80", "\"\xE9\x80\""}},
    {"longest line", Bytes(kMaxLineBytes, 'q'), kSuccess, {std::string(kMaxLineBytes, 'q')}},
    {"one byte more", Bytes(kMaxLineBytes + 1, 'q'), kFailLineTooLong, {}},
    {"longest line twice", Bytes(kMaxLineBytes, 'q') + "\r\n" + Bytes(kMaxLineBytes, 'r'), kSuccess,
     {std::string(kMaxLineBytes, 'q'), std::string(kMaxLineBytes, 'r')}},
};

TEST_F(DocumentRead, LineRulesForAsciiFiles) {
  for (const ReadCase& c : kLineRules) {
    SCOPED_TRACE(c.name);
    expect_read(c, load_file(c.bytes));
  }
}

TEST_F(DocumentRead, LineRulesForMemoryText) {
  for (const ReadCase& c : kLineRules) {
    SCOPED_TRACE(c.name);
    // c_str() ends the text at the first NUL; no case in kLineRules holds one, so both loaders see
    // the same bytes.
    expect_read(c, split(c.bytes.c_str()));
  }
}

// From a file, a NUL stays inside the line, and "a\0b" is kept as three bytes.
TEST_F(DocumentRead, NulInsideAFileIsAnOrdinaryByte) {
  const LoadResult result = load_file(Bytes("a\0b\n", 4));
  EXPECT_EQ(result.code, kSuccess);
  EXPECT_EQ(result.lines, Lines{Bytes("a\0b", 3)});
}

// With a null file handle, load_document_lines reads from state->memory_text_cursor and leaves it
// on the terminating NUL, at text + sizeof text - 1; the blank line between the two statements is
// dropped.
TEST_F(DocumentRead, MemoryTextReadsFromTheCursorToItsNul) {
  const char text[] = "a := 2\r\n\r\na^2 + 1";
  state->memory_text_cursor = text;
  LineNode* head = nullptr;
  EXPECT_EQ(load_document_lines(state, nullptr, &head), kSuccess);
  EXPECT_EQ(lines_of(head), (Lines{"a := 2", "a^2 + 1"}));
  EXPECT_EQ(state->memory_text_cursor, text + sizeof text - 1);
}

// The first call takes 'z' and moves the cursor to text + 1; the second call meets the NUL,
// returns kFailEndOfData and does not move past it.
TEST_F(DocumentRead, ReadTextByteStopsAtTheNul) {
  const char text[] = "z";
  const char* cursor = text;
  std::uint8_t byte = 0;
  EXPECT_EQ(read_text_byte(&cursor, &byte), kSuccess);
  EXPECT_EQ(byte, 'z');
  EXPECT_EQ(read_text_byte(&cursor, &byte), kFailEndOfData);
  EXPECT_EQ(cursor, text + 1);
}

// Worked out from the format: "ab" packs to 04 2C 37 0A DE 80, scrambled
// with the keystream of the seed.
const Bytes kAbSeed0("\x1AQX\x00\x00\xCE\xCB\x04\xCC\x63\xAA", 11);
const Bytes kAbSeed255("\x1AQX\x00\xFF\xDD\x18\xF3\xEB\xBA\x9D", 11);
const Bytes kTwoLinesSeed7(
    "\x1AQX\x00\x07\xC0\x35\x63\xFC\x16\x38\x9E\x93\x97\x80\x24\xFF\xF6\x82\x28\x83\xE5\xFB\x8B\x1A\x3F\x49\xB2"
    "\x14\x24\x53",
    31);

// A binary document starts with 0x1A, "QX", a zero version byte and a seed byte, and the stream
// follows. A lone 0x1A reads as an empty document, bytes after the end code are ignored, and any
// other header, or a header without a stream, fails as kFailNotBinaryDocument.
TEST_F(DocumentRead, BinaryVectors) {
  const ReadCase cases[] = {
      {"ab, seed 0", kAbSeed0, kSuccess, {"ab"}},
      {"ab, seed 255", kAbSeed255, kSuccess, {"ab"}},
      {"two lines, seed 7", kTwoLinesSeed7, kSuccess, {"a := 1", "graph3d( x = y )"}},
      {"bytes after the end code", kAbSeed0 + "\x01\xFFgarbage", kSuccess, {"ab"}},
      {"lone 0x1A", Bytes("\x1A"), kSuccess, {}},
      {"wrong version byte", Bytes("\x1AQX\x01\x00\xCE\xCB\x04\xCC\x63\xAA", 11), kFailNotBinaryDocument, {}},
      {"wrong letter", Bytes("\x1AQY\x00\x00", 5), kFailNotBinaryDocument, {}},
      {"0x1A then text", Bytes("\x1A" "abc"), kFailNotBinaryDocument, {}},
      {"header without seed", Bytes("\x1AQX\x00", 4), kFailNotBinaryDocument, {}},
      {"no stream", Bytes("\x1AQX\x00\x00", 5), kFailNotBinaryDocument, {}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    expect_read(c, load_file(c.bytes));
  }
}

// Length 0 is empty text and length 1 is a lone 0x1A, which both read as empty documents, so the
// prefixes start at 2. Every prefix up to one byte short of the whole vector must then be refused.
TEST_F(DocumentRead, BinaryCutBeforeItsEndCodeIsRefused) {
  for (std::size_t length = 2; length < kTwoLinesSeed7.size(); ++length) {
    SCOPED_TRACE(length);
    EXPECT_EQ(load_file(kTwoLinesSeed7.substr(0, length)).code, kFailNotBinaryDocument);
  }
}

// The stream begins at index 5, after the four header bytes and the seed byte; the key stream
// built from seed 0 turns those six bytes back into the packed codes.
TEST_F(DocumentRead, BinaryStreamDescramblesToThePackedCodes) {
  KeyStream key = key_stream_from_seed(0);
  Bytes packed;
  for (std::size_t i = 5; i < kAbSeed0.size(); ++i) {
    packed += static_cast<char>(descramble_next_byte(&key, static_cast<std::uint8_t>(kAbSeed0[i])));
  }
  EXPECT_EQ(packed, Bytes("\x04\x2C\x37\x0A\xDE\x80", 6));
}

TEST_F(DocumentRead, MissingFileFailsToOpen) {
  HANDLE file = nullptr;
  const FailureCode code = open_document_for_read(scratch_path("missing.qlx").c_str(), &file);
  EXPECT_TRUE(is_failure(code));
  // Only the upper 16 bits are compared, so the test checks which call failed and not the rest of
  // the code.
  EXPECT_EQ(code & 0xFFFF0000u, kTagCreateFile & 0xFFFF0000u);
}

}  // namespace
