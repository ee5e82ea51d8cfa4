/*
 * Splits a loaded document into statements with the program's own statement parser, and splits its
 * text lines into formula tokens, so that tests can inspect what documents say without running
 * them. parse_statements walks the LineNode list through the state's next_line cursor, which the
 * parser may move past several lines, and records where each statement starts and how many lines
 * it took. document_tokens is a separate text scanner: it lower-cases names, keeps number literals
 * as written and stops each line at the first ";".
 */
#include "samples/sample_statements.h"

#include <cctype>

#include "document/line_node.h"
#include "formula/node_kinds.h"
#include "formula/statement_parser.h"
#include "formula/text_node.h"
#include "shell/state_block.h"

// Line indexes count from zero along the list from head. The parser is called with
// state->next_line already moved to the following line, so any further move shows that it consumed
// continuation lines.
std::vector<DocumentStatement> parse_statements(StateBlock* state, LineNode* head) {
  std::vector<DocumentStatement> statements;
  std::uint32_t index = 0;
  state->next_line = head;
  while (state->next_line != nullptr) {
    LineNode* line = state->next_line;
    state->next_line = line->next;
    state->current_line = line->text;
    const ParsedStatement parsed = parse_statement(state, line->text->bytes, line->text->length);
    std::uint32_t taken = 1;
    // Counts the nodes the parser moved past. For example, if it consumed one continuation line,
    // next_line ends two nodes after `line`, the loop runs once and taken is 2, so the next
    // statement's first_line is index + 2.
    for (const LineNode* next = line->next; next != state->next_line; next = next->next) ++taken;
    // A statement counts as parsed only when the parser stopped at the end token. Anything left
    // over on the line leaves parsed false.
    statements.push_back({parsed.node, parsed.token == kTokenEnd, index, taken});
    index += taken;
  }
  return statements;
}

namespace {

bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A number literal from `i`: digits [. digits] or . digits, then [e [sign] digits].
std::size_t number_end(const std::string& line, std::size_t i) {
  while (i < line.size() && is_digit(line[i])) ++i;
  if (i < line.size() && line[i] == '.') {
    ++i;
    while (i < line.size() && is_digit(line[i])) ++i;
  }
  // The exponent is taken only when a digit follows the e and its optional sign. "1.5e-3" is one
  // literal, but in "3e+x" the number ends before the e, giving the tokens "3", "e", "+", "x".
  if (i < line.size() && (line[i] == 'e' || line[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < line.size() && (line[j] == '+' || line[j] == '-')) ++j;
    if (j < line.size() && is_digit(line[j])) {
      i = j;
      while (i < line.size() && is_digit(line[i])) ++i;
    }
  }
  return i;
}

}  // namespace

std::vector<DocumentToken> document_tokens(const std::vector<std::string>& lines) {
  std::vector<DocumentToken> tokens;
  for (const std::string& line : lines) {
    std::size_t i = 0;
    // Only blanks are skipped, so a tab becomes a kOther token of its own.
    while (i < line.size() && line[i] != ';') {
      const char c = line[i];
      if (c == ' ') {
        ++i;
      } else if (is_letter(c) || c == '#') {
        std::string name(1, static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        for (++i; i < line.size() && (is_letter(line[i]) || is_digit(line[i]) || line[i] == '.'); ++i) {
          name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(line[i]))));
        }
        tokens.push_back({DocumentToken::kName, name});
      } else if (is_digit(c) || c == '.') {
        const std::size_t end = number_end(line, i);
        tokens.push_back({DocumentToken::kNumber, line.substr(i, end - i)});
        i = end == i ? i + 1 : end;
      } else if ((c == ':' || c == '<' || c == '>') && i + 1 < line.size() && line[i + 1] == '=') {
        tokens.push_back({DocumentToken::kOther, line.substr(i, 2)});
        i += 2;
      } else {
        tokens.push_back({DocumentToken::kOther, std::string(1, c)});
        ++i;
      }
    }
  }
  return tokens;
}
