/*
 * Runs one table of command lines through count_command_line_args and get_command_line_arg: blanks
 * and tabs separate arguments, double quotes group text and are dropped, a backslash stays an
 * ordinary character, an unclosed quote runs to the end, and an argument of 0x5FF bytes fits where
 * one of 0x600 fails.
 */
#include "runtime/command_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CommandLine, ArgumentsAgainstATable) {
  struct Case {
    const char* name;
    std::string line;
    std::uint32_t count;
    std::uint32_t index;
    FailureCode code;
    std::string argument;
  };
  // The longest argument the table expects to succeed; the quoted case shows that surrounding
  // quotes do not count toward this limit.
  const std::string max(0x5FF, 'a');
  const Case cases[] = {
      {"quoted blanks", "prog \"C:\\My Files\\a.qlx\"", 2, 1, kSuccess, "C:\\My Files\\a.qlx"},
      {"quotes inside an argument", "prog a\"b c\"d", 2, 1, kSuccess, "ab cd"},
      {"empty quoted argument", "prog \"\"", 2, 1, kSuccess, ""},
      {"blanks and tabs around", " \t prog \t x\t  y \t", 3, 2, kSuccess, "y"},
      {"program name", "\"C:\\a b\\prog.exe\" x", 2, 0, kSuccess, "C:\\a b\\prog.exe"},
      {"unclosed quote runs to the end", "prog \"a b\tc", 2, 1, kSuccess, "a b\tc"},
      {"backslash is ordinary", "prog a\\\"b c\"", 2, 1, kSuccess, "a\\b c"},
      {"missing index", "prog x", 2, 2, kFailArgumentMissing, ""},
      {"nothing at all", " \t ", 0, 0, kFailArgumentMissing, ""},
      {"0x5FF bytes", "prog " + max, 2, 1, kSuccess, max},
      {"0x600 bytes", "prog " + max + "b", 2, 1, kFailArgumentTooLong, ""},
      {"0x5FF bytes and quotes", "prog \"" + max + "\"", 2, 1, kSuccess, max},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(count_command_line_args(c.line.c_str()), c.count);
    char destination[kCommandLineArgumentSize];
    // Sentinels: '#' shows that a missing argument leaves the buffer unwritten, and 99 shows that
    // every failure resets stored to 0.
    destination[0] = '#';
    std::uint32_t stored = 99;
    EXPECT_EQ(get_command_line_arg(c.line.c_str(), c.index, destination, &stored), c.code);
    if (c.code == kSuccess) {
      EXPECT_EQ(std::string(destination), c.argument);
      // stored counts the terminator, so the argument "y" gives 2.
      EXPECT_EQ(stored, c.argument.size() + 1);
    } else {
      EXPECT_EQ(stored, 0u);
    }
    if (c.code == kFailArgumentMissing) {
      EXPECT_EQ(destination[0], '#');  // untouched
    }
  }
}

}  // namespace
