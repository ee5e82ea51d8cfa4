// A fresh StateBlock with the formula fields set up as at start-up, and
// helpers that run statements the way a document runs them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "document/line_node.h"
#include "formula/node_memory.h"
#include "formula/number_text.h"
#include "run_lines.h"
#include "formula/statement_parser.h"
#include "formula/text_node.h"
#include "formula/variable_cells.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

// Loads the program's control word (64-bit precision, round to nearest,
// every exception masked) without resetting the unit, so values already on
// the x87 stack stay there.
inline void restore_program_control_word() {
  const std::uint16_t control = 0x133F;
  asm volatile("fldcw %0" : : "m"(control));
}

inline bool same_bits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

class FormulaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    restore_program_control_word();
    state = create_state_block();
    state->significant_digits = 18;
    setup_variable_cells(state);
    reset_variables(state);
  }

  // A document line list of the given lines (empty ones left out).
  LineNode* document_of(const std::vector<std::string>& lines) {
    LineNode* head = nullptr;
    LineNode* tail = nullptr;
    for (const std::string& line : lines) {
      if (line.empty()) continue;
      auto* node = alloc_record<LineNode>(state);
      node->text = make_text_node(state, line.data(), static_cast<std::uint32_t>(line.size()));
      node->previous = tail;
      (tail == nullptr ? head : tail->next) = node;
      tail = node;
    }
    return head;
  }

  RunOutcome run(const std::vector<std::string>& lines) {
    RunOutcome outcome;
    run_lines(state, document_of(lines), &outcome);
    return outcome;
  }

  // What status-bar part 0 shows after running the lines.
  std::string shown(const std::vector<std::string>& lines) {
    const RunOutcome outcome = run(lines);
    switch (outcome.shows) {
      case RunShows::kSyntaxError: return "Syntax error";
      case RunShows::kGraphLine: return std::string(outcome.line->bytes, outcome.line->length);
      case RunShows::kValue: {
        TextNode* text = format_number(state, outcome.value);
        std::string result(text->bytes, text->length);
        release_node(state, text);
        return result;
      }
      case RunShows::kNothing: break;
    }
    return "";
  }

  // The value of the last of the lines; fails the test on anything else.
  long double value_of(const std::vector<std::string>& lines) {
    const RunOutcome outcome = run(lines);
    EXPECT_EQ(outcome.shows, RunShows::kValue) << lines.back();
    return outcome.value;
  }

  ParsedStatement parse(const std::string& text) {
    return parse_statement(state, text.data(), static_cast<std::uint32_t>(text.size()));
  }

  StateBlock* state = nullptr;
};
