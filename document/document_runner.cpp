/*
 * Runs the current document as a program. Each line is parsed into a statement, kept on
 * state->run_statements and evaluated, except that the last line decides what the status line
 * shows. A run first resets variables and cell marks and releases the statements of the previous
 * run. Statement nodes therefore live until the next run begins.
 */
#include "document/document_runner.h"

#include "document/line_node.h"
#include "formula/node_kinds.h"
#include "formula/number_text.h"
#include "formula/statement_parser.h"
#include "formula/text_node.h"
#include "formula/variable_cells.h"
#include "render/graph_record.h"
#include "runtime/pool_allocator.h"
#include "runtime/stopwatch.h"
#include "shell/cursors.h"
#include "shell/scroll_parameters.h"
#include "shell/state_block.h"
#include "shell/status_text.h"

namespace {

constexpr char kSyntaxError[] = "Syntax error";

void show_status(StateBlock* state, const char* text, std::uint32_t length) {
  set_status_text(state, 0, text, length);
}

// Error and graph-statement nodes have no release of their own.
void release_statement(StateBlock* state, ExprNode* node) {
  // An error node is freed as a plain record. A graph statement that still owns its expression
  // releases that expression first.
  if (node->node_class == &ErrorNodeClass) {
    free_record(state, static_cast<ErrorNode*>(node));
  } else if (node->node_class == &PlotStatementMarker) {
    auto* plot = static_cast<PlotStatementNode*>(node);
    // The expression is null once finish_with has handed it to build_graph_record, so a graph's
    // expression is not released twice.
    if (plot->expression != nullptr) plot->expression->node_class->release(state, plot->expression);
    free_record(state, plot);
  } else if (node->node_class->release != nullptr) {
    node->node_class->release(state, node);
  }
}

void keep_statement(StateBlock* state, ExprNode* node) {
  auto* kept = alloc_record<RunStatement>(state);
  kept->node = node;
  // Each statement is pushed at the head, so statements are kept, and later released, last line
  // first.
  kept->next = state->run_statements;
  state->run_statements = kept;
}

// Called once the colour expressions point at static records again.
void release_previous_statements(StateBlock* state) {
  RunStatement* kept = state->run_statements;
  while (kept != nullptr) {
    RunStatement* next = kept->next;
    release_statement(state, kept->node);
    free_record(state, kept);
    kept = next;
  }
  state->run_statements = nullptr;
}

void show_value(StateBlock* state, long double value) {
  state->shown_value = value;
  state->shows_value = true;
  // format_number gives a new text node, which is freed as soon as its bytes are shown.
  TextNode* text = format_number(state, value);
  show_status(state, text->bytes, text->length);
  free_text_node(state, text);
}

// The last statement: a graph, a syntax error or a value.
void finish_with(StateBlock* state, ExprNode* statement) {
  if (statement->node_class == &ErrorNodeClass) {
    show_status(state, kSyntaxError, sizeof kSyntaxError - 1);
    return;
  }
  if (statement->node_class == &PlotStatementMarker) {
    auto* plot = static_cast<PlotStatementNode*>(statement);
    ExprNode* expression = plot->expression;
    plot->expression = nullptr;  // the builder owns it from here, built or released
    if (!build_graph_record(state, expression)) {
      show_status(state, kSyntaxError, sizeof kSyntaxError - 1);
      return;
    }
    // On success the status line shows the graph line's own text.
    show_status(state, state->current_line->bytes, state->current_line->length);
    // The new graph is built whole: a slice chosen before is set up on it again.
    restore_scroll_slice(state);
    state->flags |= kFlagRedraw;
    set_wait_cursor();  // until the frame that draws the graph puts the arrow back
    return;
  }
  show_value(state, statement->node_class->evaluate(state, statement));
}

}  // namespace

void run_document_program(StateBlock* state) {
  state->shows_value = false;
  // The loop moves next_line on before it evaluates, so each statement sees the following line in
  // next_line.
  state->next_line = state->document;
  state->flags &= static_cast<std::uint8_t>(~kFlagEdited);
  state->extra_flags &= static_cast<std::uint8_t>(~kExtraGridCountsFixed);
  reset_variables(state);
  release_previous_statements(state);
  state->uses_time = 0;
  clear_cell_marks(state);

  // An empty document becomes one empty line, so the document and next_line are not null after the
  // run.
  if (state->document == nullptr) {
    LineListBuilder list = {nullptr, nullptr};
    append_line(state, &list, "", 0);
    state->document = state->next_line = list.head;
    show_status(state, "", 0);
    return;
  }
  for (;;) {
    LineNode* line = state->next_line;
    state->next_line = line->next;
    state->current_line = line->text;
    // The time variable is set before each line, so a statement reads the time at which its line
    // started.
    state->variable_cells[kCellTime].value = static_cast<double>(stopwatch_seconds(state));
    ExprNode* statement = parse_statement(state, line->text->bytes, line->text->length).node;
    keep_statement(state, statement);
    // The last line is never evaluated in the loop; finish_with evaluates it or builds its graph.
    if (state->next_line == nullptr) {
      finish_with(state, statement);
      return;
    }
    const NodeClass* kind = statement->node_class;
    // Error and graph lines before the last are skipped, so only the last line can draw and an
    // earlier syntax error shows nothing.
    if (kind != &ErrorNodeClass && kind != &PlotStatementMarker) kind->evaluate(state, statement);
  }
}
