// A document's text cut into statements and tokens the way the program cuts
// it, for tests that look at what the documents say.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ExprNode;
struct LineNode;
struct StateBlock;

// One statement as the runner meets it: the parser's tree (an ErrorNode when
// it did not parse) and the lines it took.
struct DocumentStatement {
  ExprNode* node;
  bool parsed;
  std::uint32_t first_line;
  std::uint32_t line_count;
};

// Parses the document's statements one by one, without running any. The
// trees stay allocated in the state's pool.
std::vector<DocumentStatement> parse_statements(StateBlock* state, LineNode* head);

// A token of the formula language: a name (lower-cased), a number literal as
// written, or one operator or bracket character. Text after ";" on a line is
// never read, as in the program.
struct DocumentToken {
  enum Kind { kName, kNumber, kOther } kind;
  std::string text;
};

std::vector<DocumentToken> document_tokens(const std::vector<std::string>& lines);
