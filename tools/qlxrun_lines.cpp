/*
 * Collects document lines from standard input and builds the state's document from them, skipping
 * empty lines.
 */
#include "tools/qlxrun_lines.h"

#include <iostream>

#include "document/line_node.h"
#include "shell/state_block.h"

void read_standard_input_lines(std::vector<std::string>* lines) {
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines->push_back(line);
  }
}

bool document_from_lines(StateBlock* state, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    // Every length is checked before any node is appended, so a too-long line leaves the document
    // as it was.
    if (line.size() > kMaxLineBytes) return false;
  }
  LineListBuilder list = {nullptr, nullptr};
  for (const std::string& line : lines) {
    if (!line.empty()) append_line(state, &list, line.data(), static_cast<std::uint32_t>(line.size()));
  }
  state->document = list.head;
  return true;
}
