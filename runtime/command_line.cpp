/*
 * Both functions skip leading blanks and tabs, then step over arguments with walk_argument, which
 * toggles quoting and drops the quotes. Counting keeps every character; copying stores characters
 * up to the size limit.
 */
#include "runtime/command_line.h"

namespace {

bool is_separator(char c) { return c == ' ' || c == '\t'; }

const char* skip_separators(const char* p) {
  while (is_separator(*p)) ++p;
  return p;
}

// Walks one argument from its first character; calls `keep` for each of its
// characters without the quotes and returns where the argument ends.
template <typename Keep>
const char* walk_argument(const char* p, Keep&& keep) {
  bool quoted = false;
  for (; *p != 0; ++p) {
    if (*p == '"') {
      quoted = !quoted;
    } else if (is_separator(*p) && !quoted) {
      break;
    } else if (!keep(*p)) {
      break;
    }
  }
  return p;
}

}  // namespace

std::uint32_t count_command_line_args(const char* command_line) {
  std::uint32_t count = 0;
  const char* p = skip_separators(command_line);
  while (*p != 0) {
    ++count;
    // An argument made only of quotes, such as "", still counts and copies as an empty string.
    p = skip_separators(walk_argument(p, [](char) { return true; }));
  }
  return count;
}

FailureCode get_command_line_arg(const char* command_line, std::uint32_t index, char* destination,
                                 std::uint32_t* stored) {
  *stored = 0;
  const char* p = skip_separators(command_line);
  for (std::uint32_t i = 0; i < index && *p != 0; ++i) {
    p = skip_separators(walk_argument(p, [](char) { return true; }));
  }
  if (*p == 0) return kFailArgumentMissing;

  std::uint32_t length = 0;
  bool too_long = false;
  walk_argument(p, [&](char c) {
    // Stops at 0x5FF characters so the NUL fits. An argument of 0x5FF bytes copies whole; one more
    // character sets too_long, and the copied part is left unterminated.
    if (length == kCommandLineArgumentSize - 1) {
      too_long = true;
      return false;
    }
    destination[length++] = c;
    return true;
  });
  if (too_long) return kFailArgumentTooLong;
  destination[length] = 0;
  *stored = length + 1;
  return kSuccess;
}
