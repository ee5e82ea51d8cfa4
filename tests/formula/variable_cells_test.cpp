// The 58 cells: setup, defaults, reset, assignment and the colour rule.
#include <cmath>

#include "formula/keyword_table.h"
#include "formula/statement_nodes.h"
#include "formula_fixture.h"

namespace {

// NaN cannot be checked with EXPECT_EQ, so the entries holding it are checked with isnan instead.
const double kNaN = __builtin_nan("");

// Cell defaults in cell order (cell 0, time, is never reset).
const double kExpectedDefaults[kVariableCellCount] = {
    0,    1,  -2, 2,  1,  -2, 2,  1, -2, 2, 1, -2, 2, kNaN, kNaN, kNaN, 1, -3, 3, 40, 1, -3, 3, 40, 21, 0, 0, 1, 0,
    0,    1,  0,  0,  1,  0.5, 0, 1, 1,  1, 1, 0,  0, 5,    -3,   -3,   -3, 3, 3, 3, 0, 0, 1, 0, 0, 1, 3, -1, 0};

TEST_F(FormulaTest, ResetGivesEveryCellItsDefault) {
  // Cell 0, time, is skipped.
  for (std::uint32_t i = 1; i < kVariableCellCount; ++i) {
    const double value = state->variable_cells[i].value;
    if (std::isnan(kExpectedDefaults[i])) {
      EXPECT_TRUE(std::isnan(value)) << "cell " << i;
    } else {
      EXPECT_EQ(value, kExpectedDefaults[i]) << "cell " << i;
    }
    // variable_default must match the table bit for bit. NaN entries are exempt, because their
    // bits need not match kNaN.
    EXPECT_TRUE(same_bits(variable_default(static_cast<CellIndex>(i)), kExpectedDefaults[i]) ||
                std::isnan(kExpectedDefaults[i]))
        << "cell " << i;
  }
  // Reset also points both colour expressions back at their default records.
  EXPECT_EQ(state->surface_colour_expression, &ColourRecords[kColourByHeight]);
  EXPECT_EQ(state->vector_colour_expression, &ColourRecords[kColourBlack]);
}

TEST_F(FormulaTest, ResetLeavesTimeAndClearsOtherFlags) {
  for (VariableCell& cell : state->variable_cells) {
    // Every cell, time included, is overwritten first, so reset has to restore values rather than
    // find them already in place.
    cell.value = 99;
    cell.binding_flags = 3;
  }
  reset_variables(state);
  // Time keeps both its value and its flags.
  EXPECT_EQ(state->variable_cells[kCellTime].value, 99);
  EXPECT_EQ(state->variable_cells[kCellTime].binding_flags, 3);
  for (std::uint32_t i = 1; i < kVariableCellCount; ++i) EXPECT_EQ(state->variable_cells[i].binding_flags, 0) << i;
  EXPECT_EQ(state->variable_cells[kCellBackground].value, 5);
}

TEST_F(FormulaTest, SetupNamesCellsButTheRangeCells) {
  // The twelve range cells have no keyword; every other cell is named, and all of them are cells
  // of VariableCellClass.
  const std::uint32_t range_cells[] = {26, 27, 29, 30, 32, 33, 35, 36, 50, 51, 53, 54};
  std::uint32_t unnamed = 0;
  for (std::uint32_t i = 0; i < kVariableCellCount; ++i) {
    EXPECT_EQ(state->variable_cells[i].node_class, &VariableCellClass);
    if (state->variable_cells[i].keyword == nullptr) ++unnamed;
  }
  EXPECT_EQ(unnamed, 12u);
  for (std::uint32_t i : range_cells) EXPECT_EQ(state->variable_cells[i].keyword, nullptr) << i;
  EXPECT_STREQ(state->variable_cells[kCellColor].keyword->name, "graph3d.color");
  EXPECT_STREQ(state->variable_cells[kCellStepsV].keyword->name, "graph3d.stepsv");
}

TEST_F(FormulaTest, ClearCellMarksClearsEveryMark) {
  // Every mark is set nonzero first.
  for (VariableCell& cell : state->variable_cells) cell.mark = 0xA5;
  clear_cell_marks(state);
  for (const VariableCell& cell : state->variable_cells) EXPECT_EQ(cell.mark, 0);
}

TEST_F(FormulaTest, AssignmentStoresADoubleAndClearsBindingFlags) {
  state->variable_cells[kCellA].binding_flags = 3;
  // The statement's own value is the long double 1/3.
  EXPECT_TRUE(same_bits(value_of({"a := 1/3"}), 1.0L / 3));  // the statement keeps the full value
  EXPECT_EQ(state->variable_cells[kCellA].value, 1.0 / 3);   // the cell holds a double
  // Assignment also clears the binding flags set above.
  EXPECT_EQ(state->variable_cells[kCellA].binding_flags, 0);
}

// A colour record is kept as the colour; anything else colours by
// expression (cell value 2) and is kept as written.
TEST_F(FormulaTest, ColourAssignmentsKeepTheirExpression) {
  value_of({"graph3d.color := red"});
  // A colour name stores the record's value and keeps the record itself as the expression.
  EXPECT_EQ(state->variable_cells[kCellColor].value, 7);
  EXPECT_EQ(state->surface_colour_expression, &ColourRecords[kColourRed]);

  // The literal 7 is not a colour record, even though red's value is 7. The cell therefore takes
  // 2, and the expression is the constant node.
  run({"graph3d.color := 7"});
  EXPECT_EQ(state->variable_cells[kCellColor].value, 2);
  ASSERT_EQ(state->surface_colour_expression->node_class, &ConstantNodeClass);
  EXPECT_EQ(static_cast<const ConstantNode*>(state->surface_colour_expression)->value, 7);

  // vectorcolor fills the other expression; the surface expression is back at its default because
  // each run resets it.
  run({"graph3d.vectorcolor := z"});
  EXPECT_EQ(state->variable_cells[kCellVectorColor].value, 2);
  EXPECT_EQ(state->vector_colour_expression, &state->variable_cells[kCellZ]);
  EXPECT_EQ(state->surface_colour_expression, &ColourRecords[kColourByHeight]);  // a fresh run

  // A colour name in brackets still resolves to its record.
  run({"graph3d.vectorcolor := (byheight)"});
  EXPECT_EQ(state->variable_cells[kCellVectorColor].value, 0);
  EXPECT_EQ(state->vector_colour_expression, &ColourRecords[kColourByHeight]);

  // background takes the colour value but changes neither colour expression.
  run({"graph3d.background := red"});
  EXPECT_EQ(state->variable_cells[kCellBackground].value, 7);
  EXPECT_EQ(state->surface_colour_expression, &ColourRecords[kColourByHeight]);
}

TEST_F(FormulaTest, AssignmentTwiceGivesTheSameResult) {
  const ParsedStatement parsed = parse("graph3d.color := x");
  ASSERT_EQ(parsed.token, kTokenEnd);
  const auto* assignment = static_cast<const AssignmentNode*>(parsed.node);
  for (int i = 0; i < 2; ++i) {
    // Running the same node twice gives the same result, so assignment neither uses up nor changes
    // the node.
    EXPECT_EQ(assign_variable(state, assignment), 2);
    EXPECT_EQ(state->surface_colour_expression, &state->variable_cells[kCellX]);
  }
}

TEST_F(FormulaTest, EachRunStartsFromFreshVariables) {
  EXPECT_EQ(shown({"a := 7", "a"}), "7");
  // The 7 from the previous run is gone, and a has its default of 1.
  EXPECT_EQ(shown({"a"}), "1");
  // x defaults to NaN, which is shown as this text.
  EXPECT_EQ(shown({"x"}), "indeterminate or overflow");
  EXPECT_EQ(shown({"graph3d.background"}), "5");
}

}  // namespace
