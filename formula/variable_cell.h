// VariableCell: a formula variable or display setting, itself an expression
// node. The 58 cells live in StateBlock.variable_cells in a fixed order.
#pragma once

#include <cstdint>

#include "formula/expr_node.h"

struct KeywordRecord;

struct VariableCell : ExprNode {
  const KeywordRecord* keyword;  // null for the twelve scrollbar range cells
  double value;
  std::uint8_t binding_flags;    // bit 0: read from the sample record; bits 0/1: keep symbolic
  std::uint8_t mark;             // cleared by clear_cell_marks
};

inline constexpr std::uint32_t kVariableCellCount = 58;

// Cell numbers. The unnamed ones hold the scrollbar range of the setting
// before them.
enum CellIndex : std::uint32_t {
  kCellTime = 0,
  kCellA = 1, kCellAMinimum, kCellAMaximum,
  kCellB = 4, kCellBMinimum, kCellBMaximum,
  kCellC = 7, kCellCMinimum, kCellCMaximum,
  kCellD = 10, kCellDMinimum, kCellDMaximum,
  kCellX = 13, kCellY, kCellZ,
  kCellU = 16, kCellMinimumU, kCellMaximumU, kCellStepsU,
  kCellV = 20, kCellMinimumV, kCellMaximumV, kCellStepsV,
  kCellResolution = 24,
  kCellTransparency = 25,
  kCellShading = 28,
  kCellHighlight = 31,
  kCellContrast = 34,
  kCellMesh = 37, kCellBox, kCellPerspective, kCellView, kCellColor, kCellBackground,
  kCellMinimumX = 43, kCellMinimumY, kCellMinimumZ, kCellMaximumX, kCellMaximumY, kCellMaximumZ,
  kCellVectorShading = 49,
  kCellVectorHighlight = 52,
  kCellVectorColor = 55, kCellVectorAlign, kCellVectorArrowhead,
};
static_assert(kCellVectorArrowhead + 1 == kVariableCellCount);
