/*
 * Tests how a graph3d statement becomes a GraphRecord. The fixture parses and evaluates setting
 * assignments into one shared program state, then parses the graph statement and returns the
 * record that build_graph_record leaves in the scene's object cell. The cases check which
 * statement shapes are accepted and the bytes each item gets, and that refused statements leave
 * the scene and view untouched. They also check the order of the item list, the per-axis sample
 * counts and u/v step counts derived from the settings, the fixed grid counts that override them,
 * and the flag byte and view preset. Settings persist in the state, so each case that changes them
 * first calls reset_variables.
 */
#include "render/graph_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "formula/node_kinds.h"
#include "formula/statement_parser.h"
#include "formula/variable_cells.h"
#include "render/view_presets.h"
#include "shell/state_block.h"
#include "support/program_state.h"

namespace {

// One program state lives for the whole fixture, so records built by earlier calls and variables
// set by earlier assignments stay visible to later calls.
class GraphBuilder : public ::testing::Test {
 protected:
  StateBlock* state = make_program_state();

  // Runs the assignments, then builds the graph statement's record.
  const GraphRecord* build(const std::vector<std::string>& settings, const std::string& graph) {
    for (const auto& line : settings) {
      ExprNode* statement = parse_statement(state, line.data(), static_cast<std::uint32_t>(line.size())).node;
      // EXPECT rather than ASSERT, so a line that is not an assignment is reported by its text and
      // still evaluated.
      EXPECT_EQ(statement->node_class, &AssignmentNodeClass) << line;
      // Evaluating the assignment stores its value in the state, where the later graph build picks
      // it up.
      statement->node_class->evaluate(state, statement);
    }
    ExprNode* statement = parse_statement(state, graph.data(), static_cast<std::uint32_t>(graph.size())).node;
    // Anything but a plot statement yields nullptr before build_graph_record runs.
    if (statement->node_class != &PlotStatementMarker) return nullptr;
    if (!build_graph_record(state, static_cast<PlotStatementNode*>(statement)->expression)) return nullptr;
    // The new record is read back from the scene's object cell, since build_graph_record's result
    // is only tested for success.
    return static_cast<const GraphRecord*>(state->scene->object_cell->object);
  }

  // Collects the record's items by following next pointers from the head, keeping list order.
  static std::vector<const GraphItem*> items(const GraphRecord* record) {
    std::vector<const GraphItem*> list;
    for (const GraphItem* item = record->items; item != nullptr; item = item->next) list.push_back(item);
    return list;
  }
};

TEST_F(GraphBuilder, AcceptedKindsAndTheirItemBytes) {
  struct Case {
    const char* graph;
    std::uint8_t region, vector, parametric;
  };
  // Strict less-than marks the region byte 0x7F and the non-strict comparisons 0xFF; an equation
  // and a compound of two strict comparisons leave it 0. The vector and parametric bytes are 0xFF
  // only for their own kinds.
  const Case cases[] = {
      {"graph3d( z = x^2 )", 0, 0, 0},
      {"graph3d( z < x )", 0x7F, 0, 0},
      {"graph3d( z >= x )", 0xFF, 0, 0},
      {"graph3d( z <= x )", 0xFF, 0, 0},
      {"graph3d( 0 < z & z < 1 )", 0, 0, 0},
      {"graph3d( vector(1, 1, 1) )", 0, 0xFF, 0},
      {"graph3d( rectangular(u, v, 0) )", 0, 0, 0xFF},
      {"graph3d( cylindrical(1, u, v) )", 0, 0, 0xFF},
      {"graph3d( spherical(1, u, v) )", 0, 0, 0xFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.graph);
    const GraphRecord* record = build({}, c.graph);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(items(record).size(), 1u);
    EXPECT_EQ(record->items->region, c.region);
    EXPECT_EQ(record->items->vector, c.vector);
    EXPECT_EQ(record->items->parametric, c.parametric);
    EXPECT_EQ(record->object_class, &GraphRecordClass);
  }
}

TEST_F(GraphBuilder, RefusedStatementsLeaveTheSceneAsItWas) {
  // A good record is built first so that each refused statement can be checked against it.
  const GraphRecord* kept = build({}, "graph3d( z = 1 )");
  ASSERT_NE(kept, nullptr);
  // The azimuth is moved off its preset value so that a refused statement which reset the view
  // would be seen.
  const float azimuth = state->scene->view->azimuth = 1.25f;
  // Refused: a bare expression, a constant, an unknown function, a list mixing a parametric
  // surface with an equation in either order, and a parenthesised list inside a list.
  for (const char* graph : {"graph3d( x^2 + y^2 )", "graph3d( 3 )", "graph3d( near(1, 2, 3) )",
                            "graph3d( rectangular(u, v, 0), z = 1 )", "graph3d( z = 1, rectangular(u, v, 0) )",
                            "graph3d( (z = 1, z = 2), z = 3 )"}) {
    SCOPED_TRACE(graph);
    EXPECT_EQ(build({}, graph), nullptr);
    EXPECT_EQ(state->scene->object_cell->object, kept);
    EXPECT_EQ(state->scene->view->azimuth, azimuth);
  }
}

TEST_F(GraphBuilder, ListsRunInReverseWrittenOrder) {
  const GraphRecord* record = build({}, "graph3d( z = 1, z = 2, z = 3 )");
  ASSERT_NE(record, nullptr);
  const auto list = items(record);
  ASSERT_EQ(list.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const auto* equation = static_cast<const BinaryNode*>(list[i]->expression);
    ASSERT_EQ(equation->node_class, &EqualClass);
    // Written order 1, 2, 3 gives items 3, 2, 1, so item i holds the right-hand constant 3 - i.
    EXPECT_EQ(static_cast<const ConstantNode*>(equation->right)->value, 3 - i);
  }
  // A parenthesised list made only of parametric surfaces is accepted, as is an equation beside a
  // vector.
  EXPECT_NE(build({}, "graph3d( (rectangular(u, v, 0), cylindrical(1, u, v)) )"), nullptr);
  EXPECT_NE(build({}, "graph3d( z = 0, vector(1, 1, 1) )"), nullptr);
}

TEST_F(GraphBuilder, SampleCountsAndSteps) {
  struct Case {
    const char* name;
    std::vector<std::string> settings;
    std::int32_t x, y, z;
  };
  // The default 21 samples per axis are 20 intervals over a length of 6; the z length of 3 halves
  // them to 10, so 11 samples. Resolution 1, an empty range or an undefined resolution give 2
  // samples, a reversed range counts like the ordered one, and 1e6 is bounded at 1000.
  const Case cases[] = {
      {"default cube", {}, 21, 21, 21},
      {"half-length axis", {"graph3d.minimumz := -1.5", "graph3d.maximumz := 1.5"}, 21, 21, 11},
      {"resolution 1", {"graph3d.resolution := 1"}, 2, 2, 2},
      {"empty x range", {"graph3d.minimumx := 3", "graph3d.maximumx := 3"}, 2, 21, 21},
      {"all ranges empty",
       {"graph3d.minimumx := 1", "graph3d.maximumx := 1", "graph3d.minimumy := 1", "graph3d.maximumy := 1",
        "graph3d.minimumz := 1", "graph3d.maximumz := 1"},
       2, 2, 2},
      {"minimum above maximum", {"graph3d.minimumy := 3", "graph3d.maximumy := -3"}, 21, 21, 21},
      {"huge resolution is bounded", {"graph3d.resolution := 1e6"}, 1000, 1000, 1000},
      {"undefined resolution", {"graph3d.resolution := 0/0"}, 2, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Settings persist in the state, so each case restores the defaults first.
    reset_variables(state);
    const GraphRecord* record = build(c.settings, "graph3d( z = x )");
    ASSERT_NE(record, nullptr);
    const std::int32_t expected[3] = {c.x, c.y, c.z};
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_EQ(record->axes[axis].working_count, expected[axis]) << axis;
      // The working and saved copies must both hold the same count.
      EXPECT_EQ(record->axes[axis].saved_count, expected[axis]) << axis;
    }
  }
  reset_variables(state);
  const GraphRecord* record = build({"graph3d.minimumx := 3", "graph3d.maximumx := 3"}, "graph3d( z = x )");
  // An empty x range gives that axis a scale of 0, while the untouched y axis keeps 1.
  EXPECT_EQ(record->axes[0].scale, 0.0);
  EXPECT_EQ(record->axes[1].scale, 1.0);
  // Each axis points at the variable cell of its own coordinate.
  EXPECT_EQ(record->axes[0].cell, &state->variable_cells[kCellX]);
  EXPECT_EQ(record->axes[2].cell, &state->variable_cells[kCellZ]);

  struct Steps {
    const char* setting;
    std::int32_t steps;
  };
  // Negative, undefined and 1e12 step settings fall back to 40, 2.5 truncates to 2, 0 is kept, and
  // 5000 is bounded at 1000. The v steps stay 40 throughout.
  const Steps steps[] = {{"graph3d.stepsu := -1", 40}, {"graph3d.stepsu := 0", 0}, {"graph3d.stepsu := 2.5", 2},
                         {"graph3d.stepsu := 0/0", 40}, {"graph3d.stepsu := 1e12", 40},
                         {"graph3d.stepsu := 5000", 1000}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.setting);
    reset_variables(state);
    record = build({s.setting}, "graph3d( z = x )");
    EXPECT_EQ(record->u_steps, s.steps);
    EXPECT_EQ(record->v_steps, 40);
  }
}

TEST_F(GraphBuilder, GridCountsFixedInTheRunReplaceTheResolutionCounts) {
  struct Case {
    const char* name;
    std::vector<std::string> settings;
    std::int32_t fixed[3];
    std::int32_t x, y, z;
  };
  const Case cases[] = {
      {"grid counts", {}, {5, 7, 3}, 5, 7, 3},
      {"whatever the resolution and ranges",
       {"graph3d.resolution := 1", "graph3d.minimumz := -1.5", "graph3d.maximumz := 1.5"}, {4, 2, 9}, 4, 2, 9},
      {"within the same bound", {}, {2000, 2, 1001}, 1000, 2, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reset_variables(state);
    // With this bit set, the three stored grid counts replace the counts from resolution and
    // ranges, still bounded at 1000.
    state->extra_flags |= kExtraGridCountsFixed;
    for (int axis = 0; axis < 3; ++axis) state->fixed_grid_counts[axis] = c.fixed[axis];
    const GraphRecord* record = build(c.settings, "graph3d( z = x )");
    ASSERT_NE(record, nullptr);
    const std::int32_t expected[3] = {c.x, c.y, c.z};
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_EQ(record->axes[axis].working_count, expected[axis]) << axis;
      EXPECT_EQ(record->axes[axis].saved_count, expected[axis]) << axis;
    }
  }
  // Without the bit the stored counts are not looked at.
  reset_variables(state);
  state->extra_flags &= static_cast<std::uint8_t>(~kExtraGridCountsFixed);
  const GraphRecord* record = build({}, "graph3d( z = x )");
  EXPECT_EQ(record->axes[0].working_count, 21);
}

TEST_F(GraphBuilder, FlagsAndViewPresets) {
  struct Case {
    std::vector<std::string> settings;
    std::uint8_t flags;
    ViewPresetIndex preset;
  };
  // Mesh, box and perspective are set by default. False and 0 clear a flag, but an undefined value
  // leaves perspective set. A non-whole view value keeps the standard preset, while side, top and
  // 4 add their preset bit to the flags.
  const Case cases[] = {
      {{}, kGraphMesh | kGraphBox | kGraphPerspective, kViewStandard},
      {{"graph3d.mesh := false", "graph3d.box := 0", "graph3d.perspective := 0/0"}, kGraphPerspective, kViewStandard},
      {{"graph3d.view := 2.5"}, kGraphMesh | kGraphBox | kGraphPerspective, kViewStandard},
      {{"graph3d.view := side"}, kGraphMesh | kGraphBox | kGraphPerspective | kViewSide, kViewSide},
      {{"graph3d.view := top"}, kGraphMesh | kGraphBox | kGraphPerspective | kViewTop, kViewTop},
      {{"graph3d.view := 4"}, kGraphMesh | kGraphBox | kGraphPerspective | kViewTextbook, kViewTextbook},
  };
  for (const auto& c : cases) {
    reset_variables(state);
    const GraphRecord* record = build(c.settings, "graph3d( z = x )");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->flags, c.flags);
    // The view's angles and camera must equal the chosen preset's table row.
    const ViewRecord* view = state->scene->view;
    const ViewPreset& preset = ViewPresetTable[c.preset];
    EXPECT_EQ(view->azimuth, preset.azimuth);
    EXPECT_EQ(view->elevation, preset.elevation);
    EXPECT_EQ(view->camera_x, preset.camera_x);
    EXPECT_EQ(view->camera_y, preset.camera_y);
    EXPECT_EQ(view->camera_z, preset.camera_z);
  }
  // The side preset turns the azimuth a quarter turn, pi/2.
  EXPECT_FLOAT_EQ(ViewPresetTable[kViewSide].azimuth, static_cast<float>(3.14159265358979323846 / 2));
}

}  // namespace
