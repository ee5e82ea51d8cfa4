/*
 * Tests the document loads against a full program state: the built-in default document, a document
 * named on the command line, an Open of a file, and files that cannot be read. Each test writes a
 * two-line document into a scratch folder and starts in the temp folder, so that a change of
 * current directory can be seen. The checks read the document list, status text 0, the scene's
 * graph object and startup_path.
 */
#include "document/document_loads.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/text_lines.h"
#include "document_test_support.h"
#include "render/graph_record.h"
#include "shell/state_block.h"
#include "support/program_state.h"

namespace {

std::string current_directory() {
  char folder[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof folder, folder);
  return folder;
}

class DocumentLoads : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateDirectoryA(folder.c_str(), nullptr);
    write_whole_file(document_path, "a := 2\r\ngraph3d( a*x^2 + y^2 = z )\r\n");
    // Starts every test outside the document's folder so the command-line case can show the move
    // into it.
    GetTempPathA(sizeof temp_folder, temp_folder);
    SetCurrentDirectoryA(temp_folder);
  }
  void TearDown() override {
    // Leaves the scratch folder before removing it, because Windows will not remove a directory
    // that is a process's current directory.
    SetCurrentDirectoryA(temp_folder);
    DeleteFileA(document_path.c_str());
    RemoveDirectoryA(folder.c_str());
  }

  void set_startup_path(const std::string& path) {
    std::strcpy(state->startup_path, path.c_str());
  }
  // The first object of the scene's object list; it is non-null once a graph line has run.
  const SceneObject* graph() const { return state->scene->object_cell->object; }

  StateBlock* state = make_program_state();
  const std::string folder = scratch_path("loads");
  const std::string document_path = folder + "\\doc.qlx";
  char temp_folder[MAX_PATH] = {};
};

TEST_F(DocumentLoads, DefaultDocumentRunsItsThirtyLines) {
  load_default_document(state);
  LineNode* expected = nullptr;
  // The expected lines come from splitting the same DefaultDocumentText, so the check does not
  // depend on its wording.
  ASSERT_FALSE(is_failure(split_text_into_lines(state, DefaultDocumentText, &expected)));
  const Lines lines = lines_of(state->document);
  EXPECT_EQ(lines, lines_of(expected));
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(lines.front(), "a := 1");
  // Status part 0 shows the graph line that was run, and its mention of time sets uses_time to
  // 0xFF.
  EXPECT_EQ(std::string(state->status_texts[0]), "graph3d(a*x^2+b*y^2+sin(c*time)=d*z^2)");
  EXPECT_NE(graph(), nullptr);
  EXPECT_EQ(state->uses_time, 0xFF);
  EXPECT_NE(state->flags & kFlagRedraw, 0);
  EXPECT_EQ(state->startup_path[0], 0);
}

TEST_F(DocumentLoads, CommandLineDocumentRunsInItsFolder) {
  set_startup_path(document_path);
  open_command_line_document(state);
  EXPECT_EQ(lines_of(state->document), (Lines{"a := 2", "graph3d( a*x^2 + y^2 = z )"}));
  EXPECT_EQ(std::string(state->status_texts[0]), "graph3d( a*x^2 + y^2 = z )");
  EXPECT_NE(graph(), nullptr);
  // Opening from the command line makes the document's folder current, then clears startup_path so
  // the document is not loaded again.
  EXPECT_EQ(current_directory(), folder);
  EXPECT_EQ(state->startup_path[0], 0);
}

// Open's load: no command-line path, so the current directory stays.
TEST_F(DocumentLoads, FileWithoutStartupPathKeepsTheCurrentDirectory) {
  const std::string before = current_directory();
  load_document_file(state, document_path.c_str());
  EXPECT_EQ(std::string(state->status_texts[0]), "graph3d( a*x^2 + y^2 = z )");
  EXPECT_EQ(current_directory(), before);
}

// Each bad command-line file must leave the default document, its graph and its status text in
// place, keep the directory, and still clear startup_path.
TEST_F(DocumentLoads, UnreadableFileChangesNothingAndForgetsThePath) {
  struct Case {
    const char* name;
    std::string path;
    Bytes bytes;  // written to the path unless empty
  };
  const Case cases[] = {
      {"missing file", folder + "\\missing.qlx", ""},
      {"binary document cut short", folder + "\\short.qlx", std::string("\x1AQX\0\x05", 5)},
      {"line too long", folder + "\\long.qlx", std::string(0x9000, 'a') + "\r\n"},
  };
  // The default document is the state that every failing case must leave untouched.
  load_default_document(state);
  const LineNode* document = state->document;
  const SceneObject* shown = graph();
  const std::string before = current_directory();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.bytes.empty()) write_whole_file(c.path, c.bytes);
    set_startup_path(c.path);
    open_command_line_document(state);
    // Pointer equality shows the document list was not replaced, not merely rebuilt with the same
    // lines.
    EXPECT_EQ(state->document, document);
    EXPECT_EQ(graph(), shown);
    EXPECT_EQ(std::string(state->status_texts[0]), "graph3d(a*x^2+b*y^2+sin(c*time)=d*z^2)");
    EXPECT_EQ(current_directory(), before);
    EXPECT_EQ(state->startup_path[0], 0);
    DeleteFileA(c.path.c_str());
  }
}

}  // namespace
