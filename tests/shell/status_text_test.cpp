/*
 * Tests set_status_text, which copies a byte string into one of the state block's status_texts
 * slots. Bytes that are not part of an accepted character become '_', the four-byte form included.
 * The copy stops before any character that would run past 127 bytes. Part numbers other than 0 and
 * 1 change neither slot nor the memory after them.
 */
#include "shell/status_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/state_block.h"
#include "support/program_state.h"

namespace {

TEST(StatusText, KeepsValidTextAndMarksInvalidBytes) {
  struct Case {
    const char* name;
    std::string text;
    std::string stored;
  };
  const Case cases[] = {
      {"plain", "graph3d( z = 1 )", "graph3d( z = 1 )"},
      {"two- and three-byte characters", "a\xC3\xA9\xE2\x82\xAC", "a\xC3\xA9\xE2\x82\xAC"},
      {"lone continuation byte", "a\x80" "b", "a_b"},
      {"overlong form", "\xC0\x80", "__"},
      {"four-byte form", "\xF0\x9F\x98\x80", "____"},
      {"sequence cut by the end", "ab\xE2\x82", "ab__"},
      {"NUL inside the text", std::string("a\0b", 3), "a_b"},
      {"empty", "", ""},
  };
  // One block serves every case, so each call must replace the whole slot: the "empty" case after
  // the NUL case expects "".
  StateBlock* state = make_program_state();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    set_status_text(state, 1, c.text.data(), static_cast<std::uint32_t>(c.text.size()));
    // std::string of the slot stops at the first NUL, so the stored text must end in one; the NUL
    // case shows that a NUL inside the text becomes '_' instead of ending it early.
    EXPECT_EQ(std::string(state->status_texts[1]), c.stored);
  }
}

TEST(StatusText, LongTextIsCutBetweenCharacters) {
  StateBlock* state = make_program_state();
  const std::string ascii(200, 'x');
  set_status_text(state, 0, ascii.data(), static_cast<std::uint32_t>(ascii.size()));
  // 200 bytes of ASCII keep exactly 127, the most a slot holds.
  EXPECT_EQ(std::string(state->status_texts[0]), std::string(127, 'x'));
  // 126 bytes, then a two-byte character that would pass the 127th byte.
  const std::string cut = std::string(126, 'x') + "\xC3\xA9";
  set_status_text(state, 0, cut.data(), static_cast<std::uint32_t>(cut.size()));
  EXPECT_EQ(std::string(state->status_texts[0]), std::string(126, 'x'));
}

TEST(StatusText, OnlyPartsZeroAndOneExist) {
  StateBlock* state = make_program_state();
  set_status_text(state, 0, "zero", 4);
  set_status_text(state, 1, "one", 3);
  // status_texts + kStatusPartCount is just past the last slot; the 256 bytes there are copied so
  // that any write by an out-of-range part would show as a change.
  const auto* after_texts = reinterpret_cast<const std::uint8_t*>(state->status_texts + kStatusPartCount);
  const std::vector<std::uint8_t> following(after_texts, after_texts + 256);
  // 0xFFFFFFFF is included as well as the next small numbers, so a part that would be negative if
  // read as signed is refused too.
  for (const std::uint32_t part : {2u, 3u, 0xFFFFFFFFu}) set_status_text(state, part, "elsewhere", 9);
  EXPECT_EQ(std::string(state->status_texts[0]), "zero");
  EXPECT_EQ(std::string(state->status_texts[1]), "one");
  EXPECT_EQ(std::vector<std::uint8_t>(after_texts, after_texts + 256), following);
}

}  // namespace
