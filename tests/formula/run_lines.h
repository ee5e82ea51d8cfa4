// run_lines: runs a list of document lines as the document runner does, up
// to what status-bar part 0 shows, without building a graph, and keeps the
// last statement's value and tree for the formula tests to inspect.
#pragma once

#include "formula/expr_node.h"

struct LineNode;
struct TextNode;

enum class RunShows {
  kNothing,      // the document has no line
  kValue,        // the last statement's value
  kSyntaxError,  // the last statement did not parse
  kGraphLine,    // the last statement is a graph statement: the line it begins on
};

struct RunOutcome {
  RunShows shows;
  long double value;       // kValue
  const TextNode* line;    // kGraphLine
  const ExprNode* last;    // the last statement's tree (an ErrorNode after a syntax error)
};

// Fresh variables, then every statement but the last evaluated for its effect
// (statements that do not parse and graph statements passed over), the last
// one deciding what is shown. Statement trees are kept, as the runner keeps
// them.
void run_lines(StateBlock* state, LineNode* document, RunOutcome* outcome);
