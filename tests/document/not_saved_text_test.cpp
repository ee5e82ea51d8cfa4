// The box that says a save failed: its causes, and where the old contents
// are when they are no longer under the file's name, up to the longest name.
#include "document/not_saved_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/paths.h"

namespace {

constexpr char kStart[] = "The graph was not saved.";
constexpr char kKept[] = "The file keeps what it held before.";

TEST(NotSavedText, NamesTheCausesAndWhereTheOldContentsAre) {
  // The longest name a backup can have: kPathSize bytes with the NUL, some
  // of them two-byte letters.
  std::string longest = "C:\\G";
  for (int letter = 0; letter < 759; ++letter) longest += "\xC3\xA9";
  longest += "\\~qlx1A2B.bak";
  ASSERT_EQ(longest.size(), kPathSize - 1);
  const struct {
    const char* name;
    std::string backup;
  } cases[] = {
      {"kept", ""},
      {"in a backup", "C:\\Graphs\\~qlx1A2B.bak"},
      {"in the longest backup name", longest},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<char> buffer(kNotSavedTextSize + 16, '#');
    make_not_saved_text(c.backup.c_str(), buffer.data());
    EXPECT_EQ(std::string(buffer.end() - 16, buffer.end()), std::string(16, '#')) << "written past the end";
    const std::string text = buffer.data();
    EXPECT_EQ(text.substr(0, sizeof kStart - 1), kStart);
    EXPECT_NE(text.find("read-only"), std::string::npos);
    EXPECT_NE(text.find("folder"), std::string::npos);
    const bool kept = c.backup.empty();
    EXPECT_EQ(text.find(kKept) != std::string::npos, kept);
    if (!kept) {
      EXPECT_NE(text.find("\r\n" + c.backup + "\r\n"), std::string::npos);
    }
  }
}

}  // namespace
