/*
 * Writes a fixed four-line document 2000 times, alternating ASCII and binary form with a random
 * seed. Each time it changes the file's bytes with a seeded xorshift generator and reads the file
 * back, then it splits 5000 random texts. Every read must return one of the reader's own codes and
 * a null head on failure, and every line it builds must be well formed. A document installed in
 * the state block beforehand must stay untouched. Fixed seeds make every round the same on each
 * run.
 */
#include <gtest/gtest.h>

#include "document/document_failures.h"
#include "document/document_reader.h"
#include "document/document_writer.h"
#include "document/text_lines.h"
#include "document_test_support.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

namespace {

// Xorshift with shifts 13, 17 and 5. A zero state would stay zero, so both tests seed it with a
// non-zero value.
struct Random {
  std::uint32_t state;
  std::uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  // Gives a value in [0, bound); bound must not be zero.
  std::uint32_t below(std::uint32_t bound) { return next() % bound; }
};

// These are the only codes a reader may return for bad content; a code from the file calls or any
// other code fails the test.
bool is_reader_code(FailureCode code) {
  return code == kSuccess || code == kFailByteAfterEndMark || code == kFailCarriageReturnAlone ||
         code == kFailLineTooLong || code == kFailNotBinaryDocument;
}

// Lines as every reader must leave them: non-empty, bounded, without line ends.
void expect_well_formed(const LineNode* head) {
  // Every line must be non-empty, hold at most kMaxLineBytes bytes, carry a NUL just past its
  // length and contain no CR or LF.
  for (const LineNode* line = head; line != nullptr; line = line->next) {
    const TextNode* text = line->text;
    ASSERT_GT(text->length, 0u);
    ASSERT_LE(text->length, kMaxLineBytes);
    ASSERT_EQ(text->bytes[text->length], '\0');
    for (std::uint32_t i = 0; i < text->length; ++i) {
      ASSERT_NE(text->bytes[i], '\r');
      ASSERT_NE(text->bytes[i], '\n');
    }
  }
}

Bytes mutate(Random& random, Bytes file) {
  switch (random.below(4)) {
    case 0:  // flip bits
      // Flips one to three bits, each at a random byte; an empty file is left as it is.
      for (std::uint32_t n = 1 + random.below(3); n != 0 && !file.empty(); --n) {
        file[random.below(static_cast<std::uint32_t>(file.size()))] ^= static_cast<char>(1u << random.below(8));
      }
      break;
    case 1:  // cut
      // The new size lies in [0, size], so a cut may keep the whole file or empty it.
      file.resize(random.below(static_cast<std::uint32_t>(file.size()) + 1));
      break;
    case 2:  // append
      // Appends one to eight random bytes, any of the 256 values.
      for (std::uint32_t n = 1 + random.below(8); n != 0; --n) file += static_cast<char>(random.below(256));
      break;
    default:  // overwrite a byte
      // The low 8 bits of next() become the new byte.
      if (!file.empty()) file[random.below(static_cast<std::uint32_t>(file.size()))] = static_cast<char>(random.next());
      break;
  }
  return file;
}

TEST(DocumentRobustness, MutatedFilesAreReadOrRefused) {
  StateBlock* state = create_state_block();
  const std::string path = scratch_path("mutated.qlx");
  const Lines lines = {"a := 1", "graph3d.box := false", "\"s;\xFF\"", "graph3d( (x^2 + y^2 = z, x = y) )"};
  const LineNode* source = list_of(state, lines);

  // A current document that no failed read may touch.
  LineNode* current = list_of(state, {"current"});
  state->document = current;

  Random random{0x9E3779B9u};
  for (int round = 0; round < 2000; ++round) {
    HANDLE file = nullptr;
    ASSERT_EQ(create_document_for_write(path.c_str(), &file), kSuccess);
    // Even rounds write ASCII and odd rounds write binary, so both readers meet every kind of
    // change.
    if (round % 2 == 0) {
      ASSERT_EQ(write_ascii_document(source, file), kSuccess);
    } else {
      ASSERT_EQ(write_binary_document_seeded(source, file, static_cast<std::uint8_t>(random.next())), kSuccess);
    }
    close_document_file(file);
    const Bytes mutated = mutate(random, read_whole_file(path));
    write_whole_file(path, mutated);

    ASSERT_EQ(open_document_for_read(path.c_str(), &file), kSuccess);
    LineNode* head = nullptr;
    const FailureCode code = load_document_lines(state, file, &head);
    close_document_file(file);
    // The code is printed in hex together with the round, so a failing round can be found again
    // from the fixed seed.
    ASSERT_TRUE(is_reader_code(code)) << std::hex << code << " round " << std::dec << round;
    if (is_failure(code)) {
      ASSERT_EQ(head, nullptr);
    }
    expect_well_formed(head);
    ASSERT_EQ(state->document, current);
    ASSERT_EQ(lines_of(current), Lines{"current"});
  }
  DeleteFileA(path.c_str());
}

TEST(DocumentRobustness, RandomTextsSplitOrFail) {
  StateBlock* state = create_state_block();
  Random random{12345u};
  for (int round = 0; round < 5000; ++round) {
    std::string text;
    for (std::uint32_t n = random.below(200); n != 0; --n) {
      // Mostly line-rule bytes, so that every rule is met often.
      const char special[] = {'\r', '\n', '\x1A', 'a', ' '};
      // Half the bytes are drawn from the five bytes the line rules care about, and the rest from
      // 1 to 255. No byte is 0, so c_str() never cuts the text short.
      const char c = random.below(2) ? special[random.below(5)] : static_cast<char>(1 + random.below(255));
      text += c;
    }
    LineNode* head = nullptr;
    const FailureCode code = split_text_into_lines(state, text.c_str(), &head);
    ASSERT_TRUE(is_reader_code(code)) << std::hex << code;
    expect_well_formed(head);
  }
}

}  // namespace
