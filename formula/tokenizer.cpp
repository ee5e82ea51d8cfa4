/*
 * Turns formula text into tokens one call at a time. next_token reads from a ScanPosition over the
 * current line and dispatches on the first byte. Numbers, strings and names go to the scanners,
 * which build constant, text or error nodes in the StateBlock or look the name up in the keyword
 * table. The StateBlock's bracket_depth carries over between calls: brackets raise and lower it,
 * and while it is above zero the end of a line pulls the next document line from next_line instead
 * of ending the statement.
 */
#include "formula/tokenizer.h"

#include "document/line_node.h"
#include "formula/keyword_table.h"
#include "formula/node_memory.h"
#include "formula/number_text.h"
#include "formula/text_node.h"
#include "shell/state_block.h"

namespace {

bool is_digit(char character) { return character >= '0' && character <= '9'; }
bool is_letter(char character) { return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z'); }
char lower_case(char character) { return character >= 'A' && character <= 'Z' ? static_cast<char>(character + ('a' - 'A')) : character; }

// Checks left before reading, so a peek at the end of a line reads nothing and answers false.
bool peek_is(const ScanPosition* position, char character) { return position->left != 0 && *position->next == character; }
bool peek_digit(const ScanPosition* position) { return position->left != 0 && is_digit(*position->next); }

// Moves on one byte without a bound check; every caller has already seen left nonzero through a
// peek or a loop test.
void skip(ScanPosition* position) {
  ++position->next;
  --position->left;
}

void skip_digits(ScanPosition* position) {
  while (peek_digit(position)) skip(position);
}

// Clears node so that a token without a payload never keeps one from an earlier call.
TokenCode give(Token* token, TokenCode code) {
  token->code = code;
  token->node = nullptr;
  return code;
}

TokenCode give_node(Token* token, TokenCode code, ExprNode* node) {
  token->code = code;
  token->node = node;
  return code;
}

// Each error makes a new error node in the StateBlock, and the token carries it.
TokenCode give_error(StateBlock* state, Token* token) { return give_node(token, kTokenError, make_error_node(state)); }

// The literal begins at `start` (already consumed: a digit, or "." with a
// digit after it). Grammar: digits ["." digits] | "." digits, then
// optionally ("E" | "e") ["+" | "-"] digits.
TokenCode scan_number(StateBlock* state, ScanPosition* position, const char* start, Token* token) {
  // A leading dot takes only fraction digits; otherwise come integer digits, then an optional dot
  // with optional digits, so "3." ends just after the dot.
  if (*start == '.') {
    skip_digits(position);
  } else {
    skip_digits(position);
    if (peek_is(position, '.')) {
      skip(position);
      skip_digits(position);
    }
  }
  if (peek_is(position, 'e') || peek_is(position, 'E')) {
    skip(position);
    if (peek_is(position, '+') || peek_is(position, '-')) skip(position);
    // An exponent marker needs at least one digit after its optional sign: "2e" and "2e+" give
    // errors, while "2.5e-3" runs to its last digit.
    if (!peek_digit(position)) return give_error(state, token);
    skip_digits(position);
  }
  // Counts from the first consumed byte, so for ".5" the dot is included and length is 2.
  const auto length = static_cast<std::uint32_t>(position->next - start);
  const double value = static_cast<double>(parse_number(start, length));
  return give_node(token, kTokenNumber, make_constant_node(state, value));
}

TokenCode scan_string(StateBlock* state, ScanPosition* position, Token* token) {
  const char* start = position->next;
  while (position->left != 0 && *position->next != '"') skip(position);
  // Reaching the end of the line without a closing quote is an error; a string never continues
  // onto the next line, even inside brackets.
  if (position->left == 0) return give_error(state, token);
  // The length leaves out both quotes: for the text "ab" it is 2.
  const auto length = static_cast<std::uint32_t>(position->next - start);
  skip(position);  // the closing quote
  return give_node(token, kTokenString, make_text_node(state, start, length));
}

// The name begins with `first` (already consumed: a letter or "#").
TokenCode scan_name(StateBlock* state, ScanPosition* position, char first, Token* token) {
  char name[kLongestName];
  std::uint32_t length = 0;
  // Names are stored lower-cased, so "ABC" and "abc" look up the same entry.
  name[length++] = lower_case(first);
  bool too_long = false;
  while (position->left != 0) {
    const char character = *position->next;
    if (!is_letter(character) && !is_digit(character) && character != '.') break;
    skip(position);
    // Once the buffer is full, the rest of the name is still consumed, so scanning resumes after
    // the whole name and one error covers it.
    if (length == kLongestName) {
      too_long = true;
    } else {
      name[length++] = lower_case(character);
    }
  }
  if (too_long) return give_error(state, token);
  const KeywordRecord* record = find_keyword(name, length);
  if (record == nullptr) return give_error(state, token);
  // Only the low byte of kind is the token code, and it decides which union member is set below.
  const auto code = static_cast<TokenCode>(record->kind & 0xFF);
  token->code = code;
  if (code == kTokenVariable) {
    // The token's node is the variable's own cell, which every tree that names the variable
    // shares.
    token->node = &state->variable_cells[record->value.cell_index];
    if (record->value.cell_index == kCellTime) state->uses_time = 0xFF;
  } else if (code == kTokenConstant || code == kTokenDerived) {
    // Static records and nodes: trees point at them but never write or free them.
    token->node = const_cast<ExprNode*>(static_cast<const ExprNode*>(record->value.target));
  } else if (code == kTokenGraph3d) {
    token->command = static_cast<const PlotCommandRecord*>(record->value.target);
  } else {
    token->function = static_cast<const NodeClass*>(record->value.target);
  }
  return code;
}

// At the end of a line: the end of the statement, or the next line while
// brackets are open.
bool take_continuation_line(StateBlock* state, ScanPosition* position) {
  // Advances next_line past the line it takes, so each line is handed out only once.
  LineNode* line = state->next_line;
  if (line == nullptr) return false;
  state->next_line = line->next;
  position->next = line->text->bytes;
  position->left = line->text->length;
  return true;
}

}  // namespace

TokenCode next_token(StateBlock* state, ScanPosition* position, Token* token) {
  for (;;) {
    if (position->left == 0) {
      // A negative depth, after more closing than opening brackets, also ends the statement here.
      if (state->bracket_depth <= 0) return give(token, kTokenEnd);
      // Brackets still open with no further line give an error.
      if (!take_continuation_line(state, position)) return give_error(state, token);
      // Loops back because the new line may be empty or start with spaces.
      continue;
    }
    const char character = *position->next;
    skip(position);
    switch (character) {
      // Only the space byte is skipped; a tab or any other control byte reaches the default case
      // and gives an error.
      case ' ':
        continue;
      case '(':
      case '[':
        ++state->bracket_depth;
        return give(token, kTokenOpen);
      case ')':
      case ']':
        // Round and square brackets share one count, so their kinds are not matched here.
        --state->bracket_depth;
        return give(token, kTokenClose);
      case '*': return give(token, kTokenTimes);
      case '+': return give(token, kTokenPlus);
      case ',': return give(token, kTokenComma);
      case '-': return give(token, kTokenMinus);
      case '/': return give(token, kTokenDivide);
      case '!': return give(token, kTokenFactorial);
      case '&': return give(token, kTokenAnd);
      case '%': return give(token, kTokenPercent);
      case '^': return give(token, kTokenPower);
      case '|': return give(token, kTokenBar);
      case '=': return give(token, kTokenEqual);
      case '<':
        // Two-byte operators are taken greedily: "<=" is one token, while "< =" is two.
        if (peek_is(position, '=')) {
          skip(position);
          return give(token, kTokenLessEqual);
        }
        return give(token, kTokenLess);
      case '>':
        if (peek_is(position, '=')) {
          skip(position);
          return give(token, kTokenGreaterEqual);
        }
        return give(token, kTokenGreater);
      case ':': {
        // Assignment needs ":=" with nothing between; a lone colon or any other following byte is
        // an error, and that byte is consumed either way.
        if (position->left == 0) return give_error(state, token);
        const char after = *position->next;
        skip(position);
        return after == '=' ? give(token, kTokenAssign) : give_error(state, token);
      }
      case ';':
        // The rest of the line is never read.
        position->next += position->left;
        position->left = 0;
        continue;
      case '"':
        return scan_string(state, position, token);
      case '.':
        // A dot begins a number only when a digit follows it; a dot alone is an error.
        if (!peek_digit(position)) return give_error(state, token);
        // The dot is already consumed, so the literal starts one byte back.
        return scan_number(state, position, position->next - 1, token);
      default:
        if (is_digit(character)) return scan_number(state, position, position->next - 1, token);
        // A leading # starts a name just as a letter does; digits and dots may follow but cannot
        // lead.
        if (is_letter(character) || character == '#') return scan_name(state, position, character, token);
        return give_error(state, token);
    }
  }
}
