/*
 * Runs documents through run_document_program and checks the text in status_texts[0], the graph
 * held in the scene's object cell, the redraw flag and the cursor. load builds a line list with
 * append_line and installs it as state->document, and run executes it and returns the first status
 * text. The tests cover which statement is shown, fresh variables on each run, an empty document,
 * use of time, keeping the previous graph and grid sample counts. They also check that the pool
 * stops growing when the same document runs many times.
 */
#include "document/document_runner.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "document/line_node.h"
#include "formula/text_node.h"
#include "render/graph_record.h"
#include "shell/state_block.h"
#include "support/program_state.h"

namespace {

class DocumentRunner : public ::testing::Test {
 protected:
  StateBlock* state = make_program_state();

  void load(const std::vector<std::string>& lines) {
    LineListBuilder list = {nullptr, nullptr};
    for (const auto& line : lines) append_line(state, &list, line.data(), static_cast<std::uint32_t>(line.size()));
    state->document = list.head;
  }
  std::string run(const std::vector<std::string>& lines) {
    load(lines);
    run_document_program(state);
    return state->status_texts[0];
  }
  const GraphRecord* graph() const {
    // The graph built by the last run is read from the scene's object cell; it is null when no run
    // has built one.
    return static_cast<const GraphRecord*>(state->scene->object_cell->object);
  }
};

TEST_F(DocumentRunner, LastStatementDecidesWhatIsShown) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    const char* shown;
    bool builds_graph;
  };
  const Case cases[] = {
      {"value", {"1+2"}, "3", false},
      {"assignments feed the last line", {"a := 2", "a^2 + 1"}, "5", false},
      {"graph shows its line", {"graph3d( x^2 + y^2 = z )"}, "graph3d( x^2 + y^2 = z )", true},
      {"bad middle line is passed over", {"a := 4", "a := * 2", "a := a + 1", "a"}, "5", false},
      {"bad last line", {"a := 4", "a +* 2"}, "Syntax error", false},
      {"graph over two lines shows its first", {"graph3d( x^2 +", "y^2 = z )"}, "graph3d( x^2 +", true},
      {"refused graph", {"graph3d( x^2 + y^2 )"}, "Syntax error", false},
      {"earlier graph statement is not built", {"graph3d( z = 1 )", "2"}, "2", false},
  };
  // A built graph shows the wait cursor until the frame that draws it.
  const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  const HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The object cell, the flags and the cursor are reset before each case, so each expectation
    // reflects only that case's run.
    state->scene->object_cell->object = nullptr;
    state->flags = 0;
    SetCursor(arrow);
    EXPECT_EQ(run(c.lines), c.shown);
    EXPECT_EQ(graph() != nullptr, c.builds_graph);
    EXPECT_EQ((state->flags & kFlagRedraw) != 0, c.builds_graph);
    // Only a case that builds a graph sets kFlagRedraw and leaves the wait cursor; every other
    // case keeps the arrow set above.
    EXPECT_EQ(GetCursor(), c.builds_graph ? wait : arrow);
  }
}

TEST_F(DocumentRunner, EveryRunStartsWithFreshVariables) {
  EXPECT_EQ(run({"a := 7", "a"}), "7");
  // In a fresh run, a reads as 1 because no statement of that run assigned it; the 7 from the run
  // before is gone.
  EXPECT_EQ(run({"a"}), "1");
}

// An empty document is replaced by one line of length 0 with no neighbours, the status text is
// cleared, and all flags, kFlagEdited too, are cleared.
TEST_F(DocumentRunner, EmptyDocumentBecomesOneEmptyLine) {
  state->flags = kFlagEdited;
  std::strcpy(state->status_texts[0], "old");
  state->document = nullptr;
  run_document_program(state);
  ASSERT_NE(state->document, nullptr);
  EXPECT_EQ(state->document->next, nullptr);
  EXPECT_EQ(state->document->previous, nullptr);
  EXPECT_EQ(state->document->text->length, 0u);
  EXPECT_STREQ(state->status_texts[0], "");
  EXPECT_EQ(state->flags, 0);
}

// Time used only in an assignment still sets state->uses_time and the graph's kGraphUsesTime flag,
// and a run without time clears uses_time again.
TEST_F(DocumentRunner, TimeInAnyParsedStatementKeepsAnimating) {
  run({"a := time", "graph3d( z = a )"});
  EXPECT_NE(state->uses_time, 0);
  EXPECT_NE(graph()->flags & kGraphUsesTime, 0);
  run({"graph3d( z = 1 )"});
  EXPECT_EQ(state->uses_time, 0);
}

TEST_F(DocumentRunner, FailedLastStatementKeepsThePreviousGraph) {
  run({"graph3d( z = 1 )"});
  const GraphRecord* first = graph();
  ASSERT_NE(first, nullptr);
  // "graph3d( z )" is refused, and the object cell keeps the graph from the run before.
  EXPECT_EQ(run({"graph3d( z )"}), "Syntax error");
  EXPECT_EQ(graph(), first);
}

// The first grid of a run fixes the graph's sample counts for that run
// only: a grid with other counts fails in the same run and works in the next,
// and running grid documents again and again takes no more memory.
TEST_F(DocumentRunner, GridCountsHoldForOneRun) {
  // The small file gives counts 2 2 2 and then 8 values, which is 2*2*2; the large one gives 3 4 5
  // and then 60 values, which is 3*4*5.
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  const std::string small = std::string(folder) + "qlx-runner-grid-2.txt";
  const std::string large = std::string(folder) + "qlx-runner-grid-3.txt";
  std::FILE* file = std::fopen(small.c_str(), "wb");
  std::fputs("2 2 2 1 2 3 4 5 6 7 8", file);
  std::fclose(file);
  file = std::fopen(large.c_str(), "wb");
  std::fputs("3 4 5", file);
  for (int i = 0; i < 60; ++i) std::fputs(" 1", file);
  std::fclose(file);
  const std::string read_small = std::string("read3dtextfile(\"") + small + "\")";
  const std::string read_large = std::string("read3dtextfile(\"") + large + "\")";

  // The 2x2x2 grid read first in this run fixes the counts, so the 3x4x5 grid in the last line
  // fails with Syntax error and no graph is built.
  EXPECT_EQ(run({std::string("a := ") + read_small, std::string("graph3d( ") + read_large + " < 1 )"}), "Syntax error");
  EXPECT_EQ(graph(), nullptr);
  const std::string graph_line = std::string("graph3d( ") + read_large + " < 1 )";
  // On its own in a new run, the large grid works and sets the counts 3, 4 and 5.
  EXPECT_EQ(run({graph_line}), graph_line);
  ASSERT_NE(graph(), nullptr);
  EXPECT_EQ(graph()->axes[0].working_count, 3);
  EXPECT_EQ(graph()->axes[1].working_count, 4);
  EXPECT_EQ(graph()->axes[2].working_count, 5);
  EXPECT_EQ(run({"graph3d( z = 1 )"}), "graph3d( z = 1 )");
  // A graph without a grid works with 21 samples on the first axis.
  EXPECT_EQ(graph()->axes[0].working_count, 21);

  // The small grid comes first, so the middle line with the large grid fails. The last line adds
  // two small grids, whose matching counts leave 2 on the third axis.
  load({std::string("b := ") + read_small, graph_line + " + 1", std::string("graph3d( ") + read_small + std::string(" + ") + read_small + " < 1 )"});
  // Twenty warm-up runs come first; the next 100 runs must leave pool_next where the warm-up left
  // it.
  for (int i = 0; i < 20; ++i) run_document_program(state);
  const std::uint8_t* next = state->pool_next;
  for (int i = 0; i < 100; ++i) run_document_program(state);
  EXPECT_EQ(state->pool_next, next);
  EXPECT_EQ(graph()->axes[2].working_count, 2);
  DeleteFileA(small.c_str());
  DeleteFileA(large.c_str());
}

// Running the same document many times must not keep taking memory.
TEST_F(DocumentRunner, RepeatedRunsReuseTheirMemory) {
  const std::vector<std::string> document = {"graph3d.color := z + a", "b := sin(2) + 3*4",
                                             "graph3d( x^2 + y^2 = z, z < 1, vector(1,2,3) )"};
  load(document);
  // After 50 warm-up runs, 200 more must leave both pool_next and pool_bytes_left unchanged.
  for (int i = 0; i < 50; ++i) run_document_program(state);
  const std::uint8_t* next = state->pool_next;
  const std::uint32_t left = state->pool_bytes_left;
  for (int i = 0; i < 200; ++i) run_document_program(state);
  EXPECT_EQ(state->pool_next, next);
  EXPECT_EQ(state->pool_bytes_left, left);
}

}  // namespace
