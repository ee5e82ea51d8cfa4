// StateBlock fields owned by the formula subsystem.
#pragma once

#include <cstdint>

#include "formula/variable_cell.h"

struct ExprNode;
struct LineNode;
struct TextNode;

// Bit of StateBlock.extra_flags: the first data grid of this document run has
// fixed the sample counts (cleared at the start of every run).
inline constexpr std::uint8_t kExtraGridCountsFixed = 0x04;

struct FormulaFields {
  // Statement being run and parsed.
  LineNode* next_line;        // next line to run; the tokenizer takes continuation lines from it
  TextNode* current_line;     // text of the line on which the running statement began
  std::int32_t bracket_depth; // open brackets of the statement being parsed

  std::int32_t significant_digits;  // of number text; 18 from start-up

  VariableCell variable_cells[kVariableCellCount];

  // What graph3d.color and graph3d.vectorcolor were last assigned, as
  // written: a colour record, or an expression evaluated per vertex.
  const ExprNode* surface_colour_expression;
  const ExprNode* vector_colour_expression;

  // Sample counts (nx, ny, nz) fixed by the run's first data grid; valid
  // while kExtraGridCountsFixed is set.
  std::int32_t fixed_grid_counts[3];
};
