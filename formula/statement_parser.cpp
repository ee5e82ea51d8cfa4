#include "formula/statement_parser.h"

#include "formula/data_grid.h"
#include "formula/node_memory.h"
#include "formula/tokenizer.h"
#include "formula/variable_cells.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

namespace {

struct Parser {
  StateBlock* state;
  ScanPosition position;
  Token token;
  std::uint32_t nesting;  // factors entered and not yet left
  ExprNode* error;        // the statement's ErrorNode once a syntax error is found
};

// A subtree and its depth; node null after a syntax error. A routine that
// fails gives back every subtree it holds, so a failed statement keeps
// nothing but its ErrorNode.
struct Parsed {
  ExprNode* node;
  std::uint32_t depth;
};

void advance(Parser* parser) { next_token(parser->state, &parser->position, &parser->token); }

bool at(const Parser* parser, TokenCode code) { return parser->token.code == code; }

// Tokens whose node the parser takes into the tree (cells, constant records
// and derived nodes release as nothing).
bool carries_value(const Parser* parser) {
  switch (parser->token.code) {
    case kTokenNumber:
    case kTokenVariable:
    case kTokenConstant:
    case kTokenDerived:
    case kTokenString: return true;
    default: return false;
  }
}

// Gives back subtrees the failing statement no longer needs (null ones are
// skipped); the result is the failure passed up.
Parsed give_up(Parser* parser, ExprNode* held, ExprNode* also_held = nullptr) {
  if (held != nullptr) release_node(parser->state, held);
  if (also_held != nullptr) release_node(parser->state, also_held);
  return {nullptr, 0};
}

// A syntax error at the current token: the tokenizer's own error node when
// the token is an error, else a new one. The current token's value node and
// the subtrees held by the caller are given back. Nothing advances after the
// first failure, so the current token is released only once.
Parsed fail(Parser* parser, ExprNode* held = nullptr, ExprNode* also_held = nullptr) {
  if (parser->error == nullptr) {
    parser->error = at(parser, kTokenError) ? parser->token.node : make_error_node(parser->state);
    if (carries_value(parser)) release_node(parser->state, parser->token.node);
  }
  return give_up(parser, held, also_held);
}

// Consumes a token of `code`, or fails.
bool expect(Parser* parser, TokenCode code) {
  if (!at(parser, code)) return false;
  advance(parser);
  return true;
}

// A node just made, refused (and given back with its subtrees) when the tree
// grows too deep.
Parsed built(Parser* parser, ExprNode* node, std::uint32_t depth) {
  if (depth > kMaxTreeDepth) return fail(parser, node);
  return {node, depth};
}

std::uint32_t deeper(std::uint32_t a, std::uint32_t b) { return (a > b ? a : b) + 1; }

Parsed unary(Parser* parser, const NodeClass* node_class, Parsed operand) {
  return built(parser, make_unary_node(parser->state, node_class, operand.node), operand.depth + 1);
}

Parsed binary(Parser* parser, const NodeClass* node_class, Parsed left, Parsed right) {
  return built(parser, make_binary_node(parser->state, node_class, left.node, right.node),
               deeper(left.depth, right.depth));
}

bool is_inequality(const ExprNode* node) {
  return node->node_class == &LessClass || node->node_class == &LessEqualClass;
}

Parsed parse_and_expression(Parser* parser);
Parsed parse_sum(Parser* parser);
Parsed parse_factor(Parser* parser);

// Items separated by commas, the first already parsed, into a ListNode chain
// in written order. The current token is the first comma.
Parsed parse_list_items(Parser* parser, Parsed first) {
  ListNode* head = make_list_node(parser->state, first.node);
  ListNode* tail = head;
  std::uint32_t depth = first.depth;
  while (at(parser, kTokenComma)) {
    advance(parser);
    const Parsed item = parse_and_expression(parser);
    if (item.node == nullptr) return give_up(parser, head);
    tail->next = make_list_node(parser->state, item.node);
    tail = tail->next;
    if (item.depth > depth) depth = item.depth;
  }
  return built(parser, head, depth + 1);
}

// function-list "(" sum { "," sum } ")": the current token is "(".
Parsed parse_argument_list(Parser* parser, const NodeClass* node_class) {
  if (!expect(parser, kTokenOpen)) return fail(parser);
  Parsed first = parse_sum(parser);
  if (first.node == nullptr) return first;
  // Arguments are gathered in a chain first: their number is known at the end.
  ListNode* head = make_list_node(parser->state, first.node);
  ListNode* tail = head;
  std::uint32_t count = 1;
  std::uint32_t depth = first.depth;
  while (at(parser, kTokenComma)) {
    advance(parser);
    const Parsed argument = parse_sum(parser);
    if (argument.node == nullptr) return give_up(parser, head);
    tail->next = make_list_node(parser->state, argument.node);
    tail = tail->next;
    ++count;
    if (argument.depth > depth) depth = argument.depth;
  }
  if (!expect(parser, kTokenClose)) return fail(parser, head);
  VariadicNode* node = make_variadic_node(parser->state, node_class, count);
  std::uint32_t i = 0;
  for (ListNode* link = head; link != nullptr; ++i) {
    node->arguments[i] = link->item;
    ListNode* next = link->next;
    free_small(parser->state, link, sizeof(ListNode));
    link = next;
  }
  return built(parser, node, depth + 1);
}

// read3dtextfile's argument (given back either way) names the grid file,
// read now; a grid that cannot be read is a syntax error.
Parsed read_grid(Parser* parser, ExprNode* argument) {
  DataGridNode* grid = nullptr;
  const FailureCode code = read_data_grid(parser->state, argument, &grid);
  release_node(parser->state, argument);
  if (is_failure(code)) return fail(parser);
  return {grid, 1};
}

Parsed parse_primary(Parser* parser) {
  switch (parser->token.code) {
    case kTokenNumber:
    case kTokenVariable:
    case kTokenConstant:
    case kTokenDerived:
    case kTokenString: {
      ExprNode* node = parser->token.node;
      advance(parser);
      return {node, 1};
    }
    case kTokenOpen: {
      advance(parser);
      Parsed inner = parse_and_expression(parser);
      if (inner.node == nullptr) return inner;
      if (at(parser, kTokenComma)) {
        inner = parse_list_items(parser, inner);
        if (inner.node == nullptr) return inner;
      }
      if (!expect(parser, kTokenClose)) return fail(parser, inner.node);
      return inner;
    }
    case kTokenBar: {
      advance(parser);
      const Parsed inner = parse_sum(parser);
      if (inner.node == nullptr) return inner;
      if (!expect(parser, kTokenBar)) return fail(parser, inner.node);
      return unary(parser, &AbsClass, inner);
    }
    case kTokenFunction1: {
      const NodeClass* node_class = parser->token.function;
      advance(parser);
      if (!expect(parser, kTokenOpen)) return fail(parser);
      const Parsed argument = parse_sum(parser);
      if (argument.node == nullptr) return argument;
      if (!expect(parser, kTokenClose)) return fail(parser, argument.node);
      if (node_class == &Read3dTextFileClass) return read_grid(parser, argument.node);
      return unary(parser, node_class, argument);
    }
    case kTokenFunction2: {
      const NodeClass* node_class = parser->token.function;
      advance(parser);
      if (!expect(parser, kTokenOpen)) return fail(parser);
      const Parsed first = parse_sum(parser);
      if (first.node == nullptr) return first;
      if (!expect(parser, kTokenComma)) return fail(parser, first.node);
      const Parsed second = parse_sum(parser);
      if (second.node == nullptr) return give_up(parser, first.node);
      if (!expect(parser, kTokenClose)) return fail(parser, first.node, second.node);
      return binary(parser, node_class, first, second);
    }
    case kTokenFunctionList: {
      const NodeClass* node_class = parser->token.function;
      advance(parser);
      return parse_argument_list(parser, node_class);
    }
    default:
      return fail(parser);
  }
}

bool is_literal(const ExprNode* node, double value) {
  return node->node_class == &ConstantNodeClass && static_cast<const ConstantNode*>(node)->value == value;
}

// "!" and "%" repeat; a "^" takes a whole factor as exponent and ends the loop.
Parsed parse_postfix(Parser* parser, Parsed base) {
  for (;;) {
    if (at(parser, kTokenFactorial) || at(parser, kTokenPercent)) {
      const NodeClass* node_class = at(parser, kTokenFactorial) ? &FactorialClass : &PercentClass;
      advance(parser);
      base = unary(parser, node_class, base);
      if (base.node == nullptr) return base;
      continue;
    }
    if (!at(parser, kTokenPower)) return base;
    advance(parser);
    const Parsed exponent = parse_factor(parser);
    if (exponent.node == nullptr) return give_up(parser, base.node);
    // A literal exponent of 2 or 0.5 (brackets allowed) is a square or a root.
    if (is_literal(exponent.node, 2) || is_literal(exponent.node, 0.5)) {
      const NodeClass* node_class = is_literal(exponent.node, 2) ? &SqrClass : &SqrtClass;
      release_node(parser->state, exponent.node);
      return unary(parser, node_class, base);
    }
    return binary(parser, &PowerClass, base, exponent);
  }
}

Parsed parse_factor_inner(Parser* parser) {
  if (at(parser, kTokenPlus)) {
    advance(parser);
    return parse_factor(parser);
  }
  if (at(parser, kTokenMinus)) {
    advance(parser);
    const Parsed operand = parse_factor(parser);
    if (operand.node == nullptr) return operand;
    return unary(parser, &NegateClass, operand);
  }
  const Parsed primary = parse_primary(parser);
  if (primary.node == nullptr) return primary;
  return parse_postfix(parser, primary);
}

Parsed parse_factor(Parser* parser) {
  if (parser->nesting == kMaxStatementNesting) return fail(parser);
  ++parser->nesting;
  const Parsed factor = parse_factor_inner(parser);
  --parser->nesting;
  return factor;
}

Parsed parse_term(Parser* parser) {
  Parsed term = parse_factor(parser);
  while (term.node != nullptr && (at(parser, kTokenTimes) || at(parser, kTokenDivide))) {
    const NodeClass* node_class = at(parser, kTokenTimes) ? &MultiplyClass : &DivideClass;
    advance(parser);
    const Parsed right = parse_factor(parser);
    if (right.node == nullptr) return give_up(parser, term.node);
    term = binary(parser, node_class, term, right);
  }
  return term;
}

Parsed parse_sum(Parser* parser) {
  Parsed sum = parse_term(parser);
  while (sum.node != nullptr && (at(parser, kTokenPlus) || at(parser, kTokenMinus))) {
    const NodeClass* node_class = at(parser, kTokenPlus) ? &AddClass : &SubtractClass;
    advance(parser);
    const Parsed right = parse_term(parser);
    if (right.node == nullptr) return give_up(parser, sum.node);
    sum = binary(parser, node_class, sum, right);
  }
  return sum;
}

// At most one relation; > and >= become < and <= with the sides exchanged.
Parsed parse_relation(Parser* parser) {
  const Parsed left = parse_sum(parser);
  if (left.node == nullptr) return left;
  const TokenCode op = parser->token.code;
  if (op != kTokenEqual && op != kTokenLess && op != kTokenLessEqual && op != kTokenGreater &&
      op != kTokenGreaterEqual) {
    return left;
  }
  advance(parser);
  const Parsed right = parse_sum(parser);
  if (right.node == nullptr) return give_up(parser, left.node);
  switch (op) {
    case kTokenEqual: return binary(parser, &EqualClass, left, right);
    case kTokenLess: return binary(parser, &LessClass, left, right);
    case kTokenLessEqual: return binary(parser, &LessEqualClass, left, right);
    case kTokenGreater: return binary(parser, &LessClass, right, left);
    default: return binary(parser, &LessEqualClass, right, left);
  }
}

// Inequalities joined by "&", left-associative.
Parsed parse_and_expression(Parser* parser) {
  Parsed result = parse_relation(parser);
  if (result.node == nullptr || !at(parser, kTokenAnd)) return result;
  if (!is_inequality(result.node)) return fail(parser, result.node);
  while (at(parser, kTokenAnd)) {
    advance(parser);
    const Parsed right = parse_relation(parser);
    if (right.node == nullptr) return give_up(parser, result.node);
    if (!is_inequality(right.node)) return fail(parser, result.node, right.node);
    result = binary(parser, &AndClass, result, right);
    if (result.node == nullptr) return result;
  }
  return result;
}

// graph3d "(" and-expr { "," and-expr } ")" end. Several expressions and one
// bracketed tuple of them are the same list.
Parsed parse_graph_statement(Parser* parser) {
  const PlotCommandRecord* command = parser->token.command;
  advance(parser);
  if (!expect(parser, kTokenOpen)) return fail(parser);
  Parsed expression = parse_and_expression(parser);
  if (expression.node == nullptr) return expression;
  if (at(parser, kTokenComma)) {
    expression = parse_list_items(parser, expression);
    if (expression.node == nullptr) return expression;
  }
  if (!expect(parser, kTokenClose) || !at(parser, kTokenEnd)) return fail(parser, expression.node);
  // A graph statement has no release routine: the depth is checked before
  // the node is made.
  if (expression.depth + 1 > kMaxTreeDepth) return fail(parser, expression.node);
  return {make_plot_statement_node(parser->state, command, expression.node), expression.depth + 1};
}

Parsed parse_whole_statement(Parser* parser) {
  if (at(parser, kTokenGraph3d)) return parse_graph_statement(parser);
  const Parsed left = parse_and_expression(parser);
  if (left.node == nullptr) return left;
  if (at(parser, kTokenAssign)) {
    if (left.node->node_class != &VariableCellClass) return fail(parser, left.node);
    advance(parser);
    const Parsed right = parse_and_expression(parser);
    if (right.node == nullptr) return right;  // the left side is a cell: nothing to give back
    if (!at(parser, kTokenEnd)) return fail(parser, right.node);
    auto* cell = static_cast<VariableCell*>(left.node);
    return built(parser, make_assignment_node(parser->state, cell, right.node), right.depth + 1);
  }
  if (!at(parser, kTokenEnd)) return fail(parser, left.node);
  return left;
}

}  // namespace

ParsedStatement parse_statement(StateBlock* state, const char* text, std::uint32_t length) {
  const std::uint8_t uses_time_before = state->uses_time;
  state->bracket_depth = 0;
  Parser parser = {state, {text, length}, {}, 0, nullptr};
  advance(&parser);
  const Parsed statement = parse_whole_statement(&parser);
  if (statement.node == nullptr) {
    state->uses_time = uses_time_before;
    clear_cell_marks(state);
    return {parser.error, kTokenError};
  }
  return {statement.node, kTokenEnd};
}
