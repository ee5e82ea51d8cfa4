// next_token: cuts a statement's text into tokens. A statement runs on over
// further document lines while brackets are open.
#pragma once

#include <cstdint>

#include "formula/node_kinds.h"
#include "formula/token_code.h"

// Where scanning stands: the next byte and the bytes left in the current line.
struct ScanPosition {
  const char* next;
  std::uint32_t left;
};

struct Token {
  TokenCode code;
  union {
    // Number (new ConstantNode), string (new TextNode), error (new ErrorNode),
    // variable (its cell), constant (its record), derived coordinate (its node).
    ExprNode* node;
    const NodeClass* function;         // functions: the function's class
    const PlotCommandRecord* command;  // graph3d
  };
};

// Reads the next token at `position` and advances it. Counts brackets in
// StateBlock.bracket_depth; at the end of a line with brackets open, takes
// the next line from StateBlock.next_line; sets StateBlock.uses_time when the
// text names `time`. Every malformed input gives kTokenError.
TokenCode next_token(StateBlock* state, ScanPosition* position, Token* token);
