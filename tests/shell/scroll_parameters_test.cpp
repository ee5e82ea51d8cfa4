// Scrollbar parameters without the window: where requests move the scroll
// box, where an option starts, what each position does to variables, settings
// and slabs, and the slab a new graph gets while a slice stays chosen.
#include "shell/scroll_parameters.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "document/document_runner.h"
#include "document/line_node.h"
#include "render/graph_record.h"
#include "shell/state_block.h"
#include "support/program_state.h"

namespace {

TEST(ScrollRequests, MoveTheBoxAndStopAtTheEnds) {
  struct Case {
    std::uint32_t code;
    std::uint32_t thumb;
    std::int32_t current;
    std::int32_t position;
  };
  const Case cases[] = {
      {SB_THUMBPOSITION, 1234, 99, 1234}, {SB_THUMBTRACK, 0x7FC0, 99, 0x7FC0}, {SB_ENDSCROLL, 5, 99, 99},
      {SB_BOTTOM, 5, 99, 0x7FC0},         {SB_TOP, 5, 99, 0},                  {SB_PAGEDOWN, 0, 100, 100 + 0x1FF0},
      {SB_PAGEDOWN, 0, 0x7000, 0x7FC0},   {SB_PAGEUP, 0, 0x2000, 0x10},        {SB_PAGEUP, 0, 0x1000, 0},
      {SB_LINEDOWN, 0, 0, 0x3FE},         {SB_LINEDOWN, 0, 0x7F00, 0x7FC0},    {SB_LINEUP, 0, 0x3FE, 0},
      {SB_LINEUP, 0, 0x100, 0},           {SB_LINEUP, 0, 0x7FC0, 0x7FC0 - 0x3FE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "code " << c.code << " from " << c.current);
    std::int32_t position = -7;
    ASSERT_TRUE(scroll_request_position(c.code, c.thumb, c.current, &position));
    EXPECT_EQ(position, c.position);
  }
  std::int32_t position = -7;
  EXPECT_FALSE(scroll_request_position(9, 0, 10, &position));
  EXPECT_FALSE(scroll_request_position(0x1234, 0, 10, &position));
  EXPECT_EQ(position, -7);
}

// Where an option starts: the cell's value within its range, kept on the bar.
TEST(ScrollStart, VariablesStartAtTheirValueWithinTheBar) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double value, minimum, maximum;
    std::int32_t position;
  };
  const Case cases[] = {
      {1, -2, 2, 0x1FF0},     {2, -2, 2, 0},          {-2, -2, 2, 0x7FC0},    {0.5, 0, 0x7FC0, 0x7FC0},
      {1.5, 0, 0x7FC0, 0x7FBE},  // ties to even
      {5, -2, 2, 0},          {-5, -2, 2, 0x7FC0},    {1e300, -2, 2, 0},      {nan, -2, 2, 0x7FC0},
      {1, nan, 2, 0x7FC0},    {1, -2, nan, 0x7FC0},   {1, 1, 1, 0x7FC0},      {3, 1, 1, 0x7FC0},
      {0.5, 1, 0, 0x3FE0},  // a minimum above the maximum
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.value << " in " << c.minimum << " .. " << c.maximum);
    EXPECT_EQ(variable_start_position(c.value, c.minimum, c.maximum), c.position);
  }
}

class ScrollParameters : public ::testing::Test {
 protected:
  StateBlock* state = make_program_state();

  void run(const std::vector<std::string>& lines) {
    LineListBuilder list = {nullptr, nullptr};
    for (const auto& line : lines) append_line(state, &list, line.data(), static_cast<std::uint32_t>(line.size()));
    state->document = list.head;
    run_document_program(state);
  }

  // Chooses an option as the Scrollbar command does, then moves the bar.
  std::string choose(std::int32_t option, std::int32_t position) {
    state->scroll_option = option;
    GraphRecord* record = current_graph_record(state);
    restore_axis_blocks(record);
    if (is_slice_option(option)) start_slice(record, option);
    return move(position);
  }

  std::string move(std::int32_t position) {
    state->scroll_position = position;
    EXPECT_TRUE(apply_scroll_position(state, position));
    return state->status_texts[1];
  }

  const AxisBlock& axis(int index) { return current_graph_record(state)->axes[index]; }
};

TEST_F(ScrollParameters, NothingMovesWithoutAGraphOrAnOption) {
  state->scroll_option = kScrollOptionA;
  EXPECT_FALSE(apply_scroll_position(state, 0));
  EXPECT_EQ(state->variable_cells[kCellA].value, 1);
  run({"graph3d( z = a*x )"});
  state->scroll_option = kScrollOptionOff;
  EXPECT_FALSE(apply_scroll_position(state, 0));
  EXPECT_EQ(state->variable_cells[kCellA].value, 1);
  EXPECT_STREQ(state->status_texts[1], "");
}

TEST_F(ScrollParameters, VariablesAndSettingsFollowTheBar) {
  run({"graph3d( z = a*x )"});
  const std::int32_t start = variable_start_position(1, -2, 2);
  EXPECT_EQ(choose(kScrollOptionA, start), "a := 1");
  EXPECT_EQ(move(0), "a := 2");
  EXPECT_EQ(move(kScrollLineStep), "a := 1.875");
  EXPECT_EQ(state->variable_cells[kCellA].value, 1.875);
  EXPECT_EQ(move(kScrollBottom), "a := -2");
  EXPECT_EQ(move(kScrollSliceStart), "a := 0");

  EXPECT_EQ(choose(kScrollOptionA + 3, 0), "d := 2");
  EXPECT_EQ(choose(kScrollOptionContrast, 0), "graph3d.contrast := 1");
  EXPECT_EQ(state->variable_cells[kCellContrast].value, 1);
  EXPECT_EQ(choose(kScrollOptionContrast + 1, kScrollBottom), "graph3d.transparency := 0");
  EXPECT_EQ(choose(kScrollOptionLast, kScrollSliceStart), "graph3d.vectorhighlight := .5");
  EXPECT_EQ(state->variable_cells[kCellVectorHighlight].value, 0.5);
}

// A value outside its range starts at the nearest end: the first update
// writes that end, not a value of a wrapped position.
TEST_F(ScrollParameters, AValueOutsideItsRangeStartsAtTheNearestEnd) {
  run({"a := 5", "graph3d( z = a*x )"});
  const VariableCell* a = &state->variable_cells[kCellA];
  EXPECT_EQ(choose(kScrollOptionA, variable_start_position(a[0].value, a[1].value, a[2].value)), "a := 2");
  run({"a.minimum := 3", "a.maximum := 3", "graph3d( z = a*x )"});
  EXPECT_EQ(choose(kScrollOptionA, variable_start_position(a[0].value, a[1].value, a[2].value)), "a := 3");
}

TEST_F(ScrollParameters, ASliceIsASlabOneStepThick) {
  run({"graph3d( x^2 + y^2 + z^2 = 4 )"});
  EXPECT_EQ(choose(kScrollOptionXSlice, kScrollSliceStart), "x := 0");
  EXPECT_EQ(axis(0).working_count, 2);
  EXPECT_EQ(axis(0).saved_count, 21);
  EXPECT_NEAR(axis(0).working_maximum - axis(0).working_minimum, 6.0 / 21, 1e-15);
  EXPECT_EQ(move(0), "x := 3");
  EXPECT_DOUBLE_EQ(axis(0).working_maximum, 3);
  EXPECT_EQ(move(kScrollBottom), "x := -3");
  EXPECT_DOUBLE_EQ(axis(0).working_minimum, -3);

  // Another slice gives the first axis its whole range back.
  EXPECT_EQ(choose(kScrollOptionXSlice + 2, 0), "z := 3");
  EXPECT_EQ(axis(0).working_count, 21);
  EXPECT_EQ(axis(0).working_minimum, -3);
  EXPECT_EQ(axis(2).working_count, 2);

  // An axis with an empty range shows its one value.
  run({"graph3d.minimumy := 1", "graph3d.maximumy := 1", "graph3d( z = x )"});
  EXPECT_EQ(choose(kScrollOptionXSlice + 1, 0), "y := 1");
}

// A new graph built while a slice is chosen gets its slab at the bar's
// position again, on its own ranges.
TEST_F(ScrollParameters, ANewGraphKeepsTheChosenSlice) {
  run({"graph3d( x^2 + y^2 + z^2 = 4 )"});
  EXPECT_EQ(choose(kScrollOptionXSlice, kScrollSliceStart), "x := 0");
  run({"graph3d.minimumx := -1", "graph3d.maximumx := 5", "graph3d( z = x )"});
  EXPECT_EQ(std::string(state->status_texts[1]), "x := 2");
  EXPECT_EQ(axis(0).working_count, 2);
  EXPECT_EQ(move(kScrollBottom), "x := -1");
  run({"graph3d( z = y )"});
  EXPECT_EQ(std::string(state->status_texts[1]), "x := -3");
  EXPECT_DOUBLE_EQ(axis(0).working_minimum, -3);
  EXPECT_EQ(axis(1).working_count, 21);

  state->scroll_option = kScrollOptionOff;
  run({"graph3d( z = y )"});
  EXPECT_EQ(axis(0).working_count, 21);
  EXPECT_EQ(axis(0).working_maximum, 3);
}

}  // namespace
