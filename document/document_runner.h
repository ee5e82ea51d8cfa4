// run_document_program: runs the current document from its first line with
// fresh variables. Every statement but the last is run for its effect; the
// last decides what the user sees: a graph (under the wait cursor until the
// next frame draws it), "Syntax error", or its value in status-bar part 0.
#pragma once

struct ExprNode;
struct StateBlock;

// A statement tree of the latest run. The trees are kept until the next run,
// because the colour expressions may point into them; the graph's own
// expression belongs to its record instead.
struct RunStatement {
  RunStatement* next;
  ExprNode* node;
};

struct RunnerFields {
  RunStatement* run_statements;
  long double shown_value;  // the value that status-bar part 0 shows after the last run,
  bool shows_value;         // when it shows a value
};

void run_document_program(StateBlock* state);
