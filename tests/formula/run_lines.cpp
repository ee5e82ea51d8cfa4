/*
 * Runs a document the way the document runner does, as far as deciding what the status bar would
 * show. First it resets the state: next_line, one flag bit, variables, uses_time and cell marks.
 * It then parses one statement per pass. Every statement except the last is evaluated for its
 * effect, but only if it parsed and is not a graph statement. The last statement alone fills the
 * outcome. Parsing can use up lines after the current one while brackets stay open, so next_line
 * is read again after each parse.
 */
#include "run_lines.h"

#include "document/line_node.h"
#include "formula/node_memory.h"
#include "formula/statement_parser.h"
#include "formula/text_node.h"
#include "formula/variable_cells.h"
#include "shell/state_block.h"

void run_lines(StateBlock* state, LineNode* document, RunOutcome* outcome) {
  *outcome = {RunShows::kNothing, 0, nullptr, nullptr};
  state->next_line = document;
  state->extra_flags &= static_cast<std::uint8_t>(~kExtraGridCountsFixed);
  reset_variables(state);
  state->uses_time = 0;
  clear_cell_marks(state);
  while (state->next_line != nullptr) {
    LineNode* line = state->next_line;
    // Moved on before parsing, so the tokenizer can take further lines from here when a statement
    // continues.
    state->next_line = line->next;
    state->current_line = line->text;
    const ParsedStatement statement = parse_statement(state, line->text->bytes, line->text->length);
    const bool error = statement.token != kTokenEnd;
    const bool graph = !error && statement.node->node_class == &PlotStatementMarker;
    // Whether this is the last statement is known only after the parse, because a continued
    // statement may have used up every remaining line.
    if (state->next_line != nullptr) {
      if (!error && !graph) evaluate_node(state, statement.node);
      continue;
    }
    // Kept for every outcome: after a syntax error this is the ErrorNode.
    outcome->last = statement.node;
    if (error) {
      outcome->shows = RunShows::kSyntaxError;
    } else if (graph) {
      outcome->shows = RunShows::kGraphLine;
      outcome->line = state->current_line;
    } else {
      outcome->shows = RunShows::kValue;
      outcome->value = evaluate_node(state, statement.node);
    }
  }
}
