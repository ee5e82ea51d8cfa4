// parse_statement: one statement's text to a tree of expression nodes.
//
// statement   := "graph3d" "(" and-expr { "," and-expr } ")" end
//              | and-expr ":=" and-expr end          (left side a variable)
//              | and-expr end
// and-expr    := relation { "&" relation }           (inequalities only)
// relation    := sum [ ("=" | "<" | "<=" | ">" | ">=") sum ]
// sum         := term { ("+" | "-") term }
// term        := factor { ("*" | "/") factor }
// factor      := "+" factor | "-" factor | primary postfix
// postfix     := { "!" | "%" } [ "^" factor ]
// primary     := number | variable | constant | derived | string
//              | "(" and-expr { "," and-expr } ")" | "|" sum "|"
//              | function1 "(" sum ")" | function2 "(" sum "," sum ")"
//              | function-list "(" sum { "," sum } ")"
//
// read3dtextfile "(" string ")" reads its grid file at once and stands for a
// DataGridNode (formula/data_grid.h); a grid that cannot be read is a syntax
// error.
#pragma once

#include <cstdint>

#include "formula/node_kinds.h"
#include "formula/token_code.h"

// Deepest bracket, sign and power nesting, and deepest tree, that a statement
// may have: deeper ones are syntax errors, so that parsing, evaluating and
// compiling stay well within the program's stack.
inline constexpr std::uint32_t kMaxStatementNesting = 100;
inline constexpr std::uint32_t kMaxTreeDepth = 300;

struct ParsedStatement {
  ExprNode* node;   // the statement; an ErrorNode on any syntax error
  TokenCode token;  // kTokenEnd when it parsed, kTokenError otherwise
};

// Parses the statement at the start of `text` (`length` bytes of one document
// line; further lines come from StateBlock.next_line while brackets are
// open). A graph statement gives a PlotStatementNode, an assignment an
// AssignmentNode. After a syntax error StateBlock.uses_time is as it was
// before the statement and the cell marks are cleared.
ParsedStatement parse_statement(StateBlock* state, const char* text, std::uint32_t length);
