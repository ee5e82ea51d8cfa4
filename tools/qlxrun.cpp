// qlxrun: runs lines of the formula language as a document and prints what
// status-bar part 0 would show: the last statement's value, "Syntax error",
// or the text of the line where a graph statement begins.
//
//   qlxrun [--digits N] [--hex] [-e LINE ...]
//
// Without -e the lines come from standard input. --hex follows a value with
// its 80-bit pattern (sign and exponent, then the significand).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "document/line_node.h"
#include "formula/node_memory.h"
#include "formula/number_text.h"
#include "formula/run_lines.h"
#include "formula/text_node.h"
#include "formula/variable_cells.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

namespace {

struct Options {
  std::vector<std::string> lines;
  bool from_arguments = false;
  bool hex = false;
  std::int32_t digits = 18;
};

int usage() {
  std::fputs("usage: qlxrun [--digits N] [--hex] [-e LINE ...]\n"
             "Runs the lines (or standard input) as a document and prints what the\n"
             "status bar shows for the last statement.\n",
             stderr);
  return 2;
}

bool read_options(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (std::strcmp(argument, "-e") == 0 && i + 1 < argc) {
      options->lines.emplace_back(argv[++i]);
      options->from_arguments = true;
    } else if (std::strcmp(argument, "--digits") == 0 && i + 1 < argc) {
      char* end = nullptr;
      const long digits = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || digits < 1 || digits > 19) return false;
      options->digits = static_cast<std::int32_t>(digits);
    } else if (std::strcmp(argument, "--hex") == 0) {
      options->hex = true;
    } else {
      return false;
    }
  }
  return true;
}

void read_standard_input(Options* options) {
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    options->lines.push_back(line);
  }
}

void print_text(const TextNode* text) {
  std::fwrite(text->bytes, 1, text->length, stdout);
}

void print_pattern(long double value) {
  unsigned char bytes[10];
  std::memcpy(bytes, &value, sizeof(bytes));
  std::printf("\t%02X%02X", bytes[9], bytes[8]);
  for (int i = 7; i >= 0; --i) std::printf("%02X", bytes[i]);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!read_options(argc, argv, &options)) return usage();
  if (!options.from_arguments) read_standard_input(&options);

  // The program's control word: 64-bit precision, round to nearest, all
  // exceptions masked.
  const std::uint16_t control_word = 0x133F;
  asm volatile("fldcw %0" : : "m"(control_word));

  StateBlock* state = create_state_block();
  state->significant_digits = options.digits;
  setup_variable_cells(state);

  // Empty lines are never part of a document.
  LineNode* head = nullptr;
  LineNode* tail = nullptr;
  for (const std::string& line : options.lines) {
    if (line.empty()) continue;
    if (line.size() > kMaxLineBytes) {
      std::fputs("qlxrun: a line is longer than a document line may be\n", stderr);
      return 2;
    }
    auto* node = alloc_record<LineNode>(state);
    node->text = make_text_node(state, line.data(), static_cast<std::uint32_t>(line.size()));
    node->previous = tail;
    (tail == nullptr ? head : tail->next) = node;
    tail = node;
  }

  RunOutcome outcome;
  run_lines(state, head, &outcome);
  switch (outcome.shows) {
    case RunShows::kNothing:
      break;
    case RunShows::kSyntaxError:
      std::fputs("Syntax error", stdout);
      break;
    case RunShows::kGraphLine:
      print_text(outcome.line);
      break;
    case RunShows::kValue: {
      TextNode* text = format_number(state, outcome.value);
      print_text(text);
      release_node(state, text);
      if (options.hex) print_pattern(outcome.value);
      break;
    }
  }
  std::fputs("\n", stdout);
  return 0;
}
