// The sample documents and the defaults document as they stand in the
// source tree: the folders and their counts, the file names, the bytes and
// lines, every statement, the graph each document builds, the keywords the
// samples use between them, and what each folder's topic asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "document/document_file.h"
#include "document/document_runner.h"
#include "document/document_test_support.h"
#include "formula/keyword_table.h"
#include "formula/node_kinds.h"
#include "formula/variable_cells.h"
#include "render/graph_record.h"
#include "samples/sample_statements.h"
#include "samples/sample_tree.h"
#include "shell/state_block.h"
#include "support/program_state.h"

namespace {

// The Edit dialog shows and runs a text of fewer characters than this.
constexpr std::size_t kEditTextLimit = 0x3000;
// Longest `<folder>\<name>`, so that installed paths stay short enough.
constexpr std::size_t kLongestSamplePath = 140;
// The minimum number of pictures that must animate with time, and separately the minimum number
// that must sweep a parameter, in the pictures folder.
constexpr std::uint32_t kLivelyPictures = 67;

// What one document is and what running it built.
struct DocumentFacts {
  SampleFile file;
  // The file's raw bytes as on disk, used for the byte-level checks that the loaded lines can no
  // longer show.
  Bytes bytes;
  // When loading fails, examine returns at once, so every field after this one keeps its empty or
  // zero default.
  FailureCode load = kSuccess;
  std::vector<std::string> lines;
  // The first_line and line_count values index into `lines`.
  std::vector<DocumentStatement> statements;
  std::vector<DocumentToken> tokens;        // the whole document
  std::vector<DocumentToken> graph_tokens;  // the last statement
  // Indexes into state->variable_cells of every cell that any assignment statement in the document
  // targets, wherever it appears.
  std::set<std::uint32_t> assigned_cells;
  // Set when running the document raised kFlagRedraw. The graph fields below are filled only in
  // that case.
  bool built = false;
  std::string status;
  // An item can count toward several of the kind counters, because each counter is tested
  // independently.
  std::uint32_t items = 0, vector_items = 0, parametric_items = 0, region_items = 0, and_items = 0;
  std::uint8_t flags = 0;
  std::int32_t u_steps = 0, v_steps = 0;
};

// Every document is loaded, parsed and run once for the whole suite. The tests only read the
// collected facts.
class SampleSources : public ::testing::Test {
 protected:
  // One state serves every document, so the cell indexes in assigned_cells all come from the same
  // variable_cells array.
  static inline StateBlock* state = nullptr;
  static inline std::vector<DocumentFacts>* documents = nullptr;

  // Runs once before the suite's first test. Documents are examined in sample_documents order.
  static void SetUpTestSuite() {
    state = make_program_state();
    documents = new std::vector<DocumentFacts>;
    for (const SampleFile& file : sample_documents(samples_source_root())) documents->push_back(examine(file));
  }
  static void TearDownTestSuite() {
    delete documents;
    documents = nullptr;
  }

  // The order matters: tokens and parsing use the loaded lines, and parse_statements moves
  // state->next_line before run_document_program is given the same list.
  static DocumentFacts examine(const SampleFile& file) {
    DocumentFacts facts;
    facts.file = file;
    facts.bytes = read_whole_file(file.path);
    LineNode* head = nullptr;
    facts.load = read_document_file(state, file.path.c_str(), &head);
    if (is_failure(facts.load)) return facts;
    facts.lines = lines_of(head);
    facts.tokens = document_tokens(facts.lines);
    facts.statements = parse_statements(state, head);
    for (const DocumentStatement& statement : facts.statements) {
      // Only assignment statements contribute cells. The cell index is the pointer's offset from
      // the start of variable_cells.
      if (statement.node->node_class != &AssignmentNodeClass) continue;
      const VariableCell* cell = static_cast<const AssignmentNode*>(statement.node)->cell;
      facts.assigned_cells.insert(static_cast<std::uint32_t>(cell - state->variable_cells));
    }
    if (!facts.statements.empty()) {
      const DocumentStatement& last = facts.statements.back();
      // Only the last statement's lines are re-tokenised, so graph_tokens covers the graph
      // statement together with its continuation lines.
      facts.graph_tokens = document_tokens(std::vector<std::string>(
          facts.lines.begin() + last.first_line, facts.lines.begin() + last.first_line + last.line_count));
    }
    state->document = head;
    // Flags are cleared so that a kFlagRedraw left over from the previous document cannot count as
    // this document's build.
    state->flags = 0;
    run_document_program(state);
    // The text is copied now, before the next document's run overwrites it.
    facts.status = state->status_texts[0];
    facts.built = (state->flags & kFlagRedraw) != 0;
    if (facts.built) record_graph(&facts, static_cast<const GraphRecord*>(state->scene->object_cell->object));
    return facts;
  }

  static void record_graph(DocumentFacts* facts, const GraphRecord* record) {
    for (const GraphItem* item = record->items; item != nullptr; item = item->next) {
      ++facts->items;
      if (item->vector != 0) ++facts->vector_items;
      if (item->parametric != 0) ++facts->parametric_items;
      if (item->region != 0) ++facts->region_items;
      // Counts the items whose top expression node is an AND, such as regions bounded with &.
      if (item->expression->node_class == &AndClass) ++facts->and_items;
    }
    facts->flags = record->flags;
    facts->u_steps = record->u_steps;
    facts->v_steps = record->v_steps;
  }

  // Tokens hold names lower-cased, so `text` must be given in lower case to match a name.
  static bool graph_mentions(const DocumentFacts& facts, const char* text) {
    return std::any_of(facts.graph_tokens.begin(), facts.graph_tokens.end(),
                       [text](const DocumentToken& token) { return token.text == text; });
  }

  // The graph reads one of the parameters a to d whose scrollbar range the
  // document sets.
  static bool sweeps_a_parameter(const DocumentFacts& facts) {
    static const struct {
      const char* name;
      std::uint32_t minimum, maximum;
    } kParameters[] = {{"a", kCellAMinimum, kCellAMaximum},
                       {"b", kCellBMinimum, kCellBMaximum},
                       {"c", kCellCMinimum, kCellCMaximum},
                       {"d", kCellDMinimum, kCellDMaximum}};
    for (const auto& parameter : kParameters) {
      // Both conditions must hold: the graph statement reads the parameter, and the document
      // assigns that parameter's minimum or maximum cell somewhere.
      if (graph_mentions(facts, parameter.name) && (facts.assigned_cells.count(parameter.minimum) != 0 ||
                                                    facts.assigned_cells.count(parameter.maximum) != 0)) {
        return true;
      }
    }
    return false;
  }

  // The returned pointers point into *documents and stay valid only while that vector is left
  // unchanged.
  static std::vector<const DocumentFacts*> in_folder(const char* folder) {
    std::vector<const DocumentFacts*> found;
    for (const DocumentFacts& facts : *documents) {
      if (facts.file.folder == folder) found.push_back(&facts);
    }
    return found;
  }
};

TEST_F(SampleSources, TreeHoldsTheTableFoldersWithTheirCountsAndTheDefaultsDocument) {
  namespace fs = std::filesystem;
  // Only the table's folders and the defaults file may appear at the source root.
  std::set<std::string> expected = {kDefaultsName};
  for (const SampleFolder& folder : kSampleFolders) expected.insert(folder.name);
  std::set<std::string> found;
  // This overload throws if the root is missing, which fails the test with an exception.
  for (const auto& entry : fs::directory_iterator(samples_source_root())) {
    const std::string name = entry.path().filename().string();
    found.insert(name);
    if (name == kDefaultsName) {
      EXPECT_TRUE(entry.is_regular_file()) << name;
    } else {
      EXPECT_TRUE(entry.is_directory()) << name << " is not a folder";
    }
    EXPECT_TRUE(expected.count(name) != 0) << "the samples folder holds " << name << ", which is no sample folder";
  }
  for (const SampleFolder& folder : kSampleFolders) {
    const fs::path directory = fs::path(samples_source_root()) / folder.name;
    std::uint32_t documents_found = 0;
    if (fs::is_directory(directory)) {
      for (const auto& entry : fs::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        // Applies the same rule as sample_documents. Any other entry in a folder fails here even
        // though the walk would ignore it.
        const bool document = entry.is_regular_file() && name.size() > 4 && name.substr(name.size() - 4) == ".qlx";
        EXPECT_TRUE(document) << folder.name << " holds " << name << ", which is no document";
        if (document) ++documents_found;
      }
    }
    // A missing folder counts as zero documents, so it fails against its table count.
    EXPECT_EQ(documents_found, folder.documents) << folder.name << " holds " << documents_found << " documents, not "
                                                 << folder.documents;
  }
  EXPECT_TRUE(found.count(kDefaultsName) != 0) << "no " << kDefaultsName;
}

TEST_F(SampleSources, FileNamesAreLegalInEveryWindowsFolder) {
  // Reserved device names, which must not form a file name whatever extension follows them.
  static const char* const kDevices[] = {"con",  "prn",  "aux",  "nul",  "com1", "com2", "com3", "com4",
                                         "com5", "com6", "com7", "com8", "com9", "lpt1", "lpt2", "lpt3",
                                         "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"};
  std::map<std::string, std::set<std::string>> folded_names;
  for (const DocumentFacts& facts : *documents) {
    const std::string& name = facts.file.name;
    for (const char c : name) {
      const auto byte = static_cast<unsigned char>(c);
      EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << facts.file.label() << ": byte " << int(byte);
      // ; and brackets would also split the build's lists of files.
      EXPECT_EQ(std::strchr("<>:\"/\\|?*;[]", c), nullptr) << facts.file.label() << ": " << c;
    }
    EXPECT_TRUE(name.size() > 4 && name.substr(name.size() - 4) == ".qlx") << facts.file.label();
    const std::string stem = name.substr(0, name.size() - 4);
    // The stem must not be empty, must not start with a blank, and must not end with a blank or a
    // dot.
    EXPECT_FALSE(stem.empty() || stem.back() == ' ' || stem.back() == '.' || stem.front() == ' ')
        << facts.file.label() << ": leading or trailing blank or dot";
    // The part before the first dot is the one compared, lower-cased, so "Con.Aux.qlx" fails as
    // "con".
    std::string device = name.substr(0, name.find('.'));
    std::transform(device.begin(), device.end(), device.begin(), [](char c) { return std::tolower(c); });
    for (const char* reserved : kDevices) {
      EXPECT_NE(device, reserved) << facts.file.label();
    }
    // The limit is measured on the label, which joins the folder and name with a backslash.
    EXPECT_LE(facts.file.label().size(), kLongestSamplePath) << facts.file.label();
    std::string folded = name;
    std::transform(folded.begin(), folded.end(), folded.begin(), [](char c) { return std::tolower(c); });
    // Names are folded to lower case per folder, so "Cone.qlx" and "cone.qlx" clash only when they
    // are in the same folder.
    EXPECT_TRUE(folded_names[facts.file.folder].insert(folded).second)
        << facts.file.label() << ": another name differs only in case";
  }
}

TEST_F(SampleSources, DocumentsArePlainAsciiWithCrLfLinesThatTheEditDialogShowsWhole) {
  for (const DocumentFacts& facts : *documents) {
    SCOPED_TRACE(facts.file.label());
    const Bytes& bytes = facts.bytes;
    ASSERT_GE(bytes.size(), 2u);
    // Checks the final two bytes, which also rules out a last line without a terminator.
    EXPECT_TRUE(bytes[bytes.size() - 2] == '\r' && bytes.back() == '\n') << "the last line has no CR LF";
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto byte = static_cast<std::uint8_t>(bytes[i]);
      if (byte == '\r') {
        EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "CR without LF at byte " << i;
        // The length is measured from the line's start to its CR.
        EXPECT_LT(i - line_start, std::size_t{0x8FFF}) << "line at byte " << line_start;
      } else if (byte == '\n') {
        EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "LF without CR at byte " << i;
        line_start = i + 1;
      } else {
        EXPECT_TRUE(byte >= 0x20 && byte <= 0x7E) << "byte " << int(byte) << " at " << i;
        EXPECT_NE(byte, '"') << "a string literal at byte " << i;
      }
    }
    // The program drops empty lines, so the Edit dialog would show another text.
    EXPECT_EQ(bytes.find("\r\n\r\n"), Bytes::npos) << "an empty line";
    // Together with the "\r\n\r\n" check above, this rules out every empty line.
    EXPECT_NE(bytes.compare(0, 2, "\r\n"), 0) << "an empty first line";
    // The checks from here on use the loaded lines, so a failed load stops this test.
    ASSERT_FALSE(is_failure(facts.load)) << std::hex << facts.load;
    std::size_t joined = 0;
    // The lines are measured as the Edit dialog joins them, each with CR LF and no pair after the
    // last. For example, lines of 10 and 20 characters come to 34.
    for (const std::string& line : facts.lines) joined += line.size() + 2;
    EXPECT_LT(joined - 2, kEditTextLimit) << "too long for the Edit dialog";
  }
}

TEST_F(SampleSources, EveryStatementParsesAndTheLastAloneIsAGraphThatBuilds) {
  for (const DocumentFacts& facts : *documents) {
    SCOPED_TRACE(facts.file.label());
    ASSERT_FALSE(facts.statements.empty());
    for (std::size_t i = 0; i < facts.statements.size(); ++i) {
      const DocumentStatement& statement = facts.statements[i];
      // A statement's first line identifies it in the failure messages.
      const std::string line = facts.lines[statement.first_line];
      EXPECT_TRUE(statement.parsed) << "syntax error: " << line;
      if (i + 1 < facts.statements.size()) {
        // A bare expression before the last statement does nothing, so it is a slip.
        EXPECT_EQ(statement.node->node_class, &AssignmentNodeClass) << "not an assignment: " << line;
      } else {
        EXPECT_EQ(statement.node->node_class, &PlotStatementMarker) << "the last statement draws nothing: " << line;
      }
    }
    EXPECT_TRUE(facts.built) << "status: " << facts.status;
    // The status bar shows the start of the line on which the graph begins.
    const std::string& first_line = facts.lines[facts.statements.back().first_line];
    // The status must be non-empty and must be a prefix of the first line of the last statement.
    EXPECT_TRUE(!facts.status.empty() && first_line.compare(0, facts.status.size(), facts.status) == 0)
        << "status: " << facts.status;
    for (const DocumentToken& token : facts.tokens) {
      EXPECT_NE(token.text, "read3dtextfile") << "no data files ship";
    }
  }
}

// The defaults document is left out, so a keyword that only it uses does not count as used.
TEST_F(SampleSources, SamplesUseEveryKeywordBetweenThem) {
  std::set<std::string> used;
  for (const DocumentFacts& facts : *documents) {
    if (facts.file.is_defaults()) continue;
    for (const DocumentToken& token : facts.tokens) {
      if (token.kind == DocumentToken::kName) used.insert(token.text);
    }
  }
  std::vector<std::string> unused;
  for (const KeywordRecord* record = KeywordList; record != nullptr; record = record->next) {
    const std::string name(record->name, record->length);
    // read3dtextfile is exempt here because the statement test forbids it in every document.
    if (name != "read3dtextfile" && used.count(name) == 0) unused.push_back(name);
  }
  std::ostringstream list;
  for (const std::string& name : unused) list << ' ' << name;
  EXPECT_TRUE(unused.empty()) << "no sample uses:" << list.str();
}

TEST_F(SampleSources, CurvesAndSurfacesHaveStepsToDrawWith) {
  for (const DocumentFacts& facts : *documents) {
    // Only documents with at least one parametric item are checked.
    if (facts.parametric_items == 0) continue;
    SCOPED_TRACE(facts.file.label());
    EXPECT_GT(facts.u_steps, 0) << "graph3d.stepsu := 0 draws nothing";
    if (facts.v_steps == 0) {
      // When v has no steps, the mesh flag must be set.
      EXPECT_NE(facts.flags & kGraphMesh, 0) << "a curve is drawn by the mesh lines";
    }
  }
}

// Each rule applies to every document in its folder. Folders without a rule are not checked here.
TEST_F(SampleSources, FoldersGraphWhatTheirNamesPromise) {
  struct Rule {
    const char* folder;
    const char* promise;
    bool (*kept)(const DocumentFacts&);
  };
  static const Rule kRules[] = {
      {"Vector Fields", "graphs vector items", [](const DocumentFacts& f) { return f.vector_items > 0; }},
      {"Parametric Curves and Surfaces", "graphs coordinate forms",
       [](const DocumentFacts& f) { return f.parametric_items > 0; }},
      {"Inequalities", "graphs an inequality",
       [](const DocumentFacts& f) { return f.region_items > 0 || f.and_items > 0; }},
      {"Absolute Value", "graphs abs or bars",
       [](const DocumentFacts& f) { return graph_mentions(f, "abs") || graph_mentions(f, "|"); }},
      {"Colored Surfaces and Vectors", "sets graph3d.color or graph3d.vectorcolor",
       [](const DocumentFacts& f) {
         return f.assigned_cells.count(kCellColor) != 0 || f.assigned_cells.count(kCellVectorColor) != 0;
       }},
      {"Intersections", "graphs several surfaces",
       [](const DocumentFacts& f) { return f.items - f.vector_items >= 2; }},
      {"Volumes of Integration", "graphs a region bounded by &",
       [](const DocumentFacts& f) { return f.and_items > 0; }},
  };
  for (const Rule& rule : kRules) {
    for (const DocumentFacts* facts : in_folder(rule.folder)) {
      EXPECT_TRUE(facts->built && rule.kept(*facts)) << facts->file.label() << " never " << rule.promise;
    }
  }
}

// The graph statement with the parameters a to d renamed in the order they
// first appear, so that two pictures of one formula compare equal.
std::string formula_shape(const std::vector<DocumentToken>& tokens) {
  // Maps each parameter a to d to "$" plus its order of first appearance.
  std::map<std::string, std::string> renamed;
  std::string shape;
  for (const DocumentToken& token : tokens) {
    std::string text = token.text;
    if (token.kind == DocumentToken::kName && text.size() == 1 && text[0] >= 'a' && text[0] <= 'd') {
      auto found = renamed.find(text);
      // With this renaming, "b*x + a" and "a*x + c" both become "$0 * x + $1 ". Only one-letter
      // names are renamed, so "ab" stays as it is.
      if (found == renamed.end()) found = renamed.emplace(text, "$" + std::to_string(renamed.size())).first;
      text = found->second;
    }
    // The blank after each token keeps adjacent tokens from running together into a different
    // shape.
    shape += text + ' ';
  }
  return shape;
}

TEST_F(SampleSources, PrettyPicturesAreDistinctAndManyMoveOrTakeParameters) {
  const std::vector<const DocumentFacts*> pictures = in_folder(kPicturesFolder);
  std::map<std::string, std::string> shapes;
  std::uint32_t animated = 0, parametrised = 0;
  for (const DocumentFacts* facts : pictures) {
    // emplace fails when the shape has already been seen, and the message names the earlier file
    // that holds it.
    const auto inserted = shapes.emplace(formula_shape(facts->graph_tokens), facts->file.name);
    EXPECT_TRUE(inserted.second) << facts->file.name << " graphs the formula of " << inserted.first->second;
    if ((facts->flags & kGraphUsesTime) != 0) ++animated;
    if (sweeps_a_parameter(*facts)) ++parametrised;
  }
  EXPECT_GE(animated, kLivelyPictures) << kPicturesFolder << ": " << animated << " of " << pictures.size()
                                       << " documents animate with time";
  EXPECT_GE(parametrised, kLivelyPictures) << kPicturesFolder << ": " << parametrised << " of " << pictures.size()
                                           << " documents graph one of the parameters a to d and set its range";
}

// Two NaNs count as the same value here, where == would call them different.
bool same_value(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

TEST_F(SampleSources, DefaultsDocumentAssignsEveryNamedSettingItsDefault) {
  const auto found = std::find_if(documents->begin(), documents->end(),
                                  [](const DocumentFacts& f) { return f.file.is_defaults(); });
  ASSERT_NE(found, documents->end());
  const DocumentFacts& defaults = *found;

  // The named settings: every named cell but time and the coordinates.
  std::set<std::uint32_t> settings;
  // A cell counts as a named setting when it has a keyword, except time and the coordinate cells
  // x, y, z, u and v.
  for (std::uint32_t cell = 0; cell < kVariableCellCount; ++cell) {
    if (state->variable_cells[cell].keyword == nullptr) continue;
    if (cell == kCellTime || cell == kCellX || cell == kCellY || cell == kCellZ || cell == kCellU || cell == kCellV)
      continue;
    settings.insert(cell);
  }
  // The expected number of settings is fixed at exactly 40.
  ASSERT_EQ(settings.size(), 40u);
  EXPECT_EQ(defaults.assigned_cells, settings);
  std::map<std::uint32_t, int> assignments;
  for (const DocumentStatement& statement : defaults.statements) {
    if (statement.node->node_class != &AssignmentNodeClass) continue;
    const auto* assignment = static_cast<const AssignmentNode*>(statement.node);
    const auto cell = static_cast<std::uint32_t>(assignment->cell - state->variable_cells);
    ++assignments[cell];
    // Settings whose default has a name are assigned by that name.
    static const std::uint32_t kNamedDefaults[] = {kCellMesh,        kCellBox,         kCellPerspective,
                                                   kCellView,        kCellColor,       kCellBackground,
                                                   kCellVectorColor, kCellVectorAlign, kCellVectorArrowhead};
    // For these cells, the right-hand side must be a constant record node rather than a bare
    // number.
    if (std::find(std::begin(kNamedDefaults), std::end(kNamedDefaults), cell) != std::end(kNamedDefaults)) {
      EXPECT_EQ(assignment->right->node_class, &ConstantRecordClass) << defaults.lines[statement.first_line];
    }
  }
  for (const auto& [cell, count] : assignments) {
    EXPECT_EQ(count, 1) << "cell " << cell << " assigned again";
  }

  // Running it leaves every cell as a fresh run leaves it.
  StateBlock* fresh = make_program_state();
  reset_variables(fresh);
  LineNode* head = nullptr;
  // The defaults document is run in the shared state and then compared cell by cell with the fresh
  // state.
  ASSERT_FALSE(is_failure(read_document_file(state, defaults.file.path.c_str(), &head)));
  state->document = head;
  run_document_program(state);
  ASSERT_NE(state->flags & kFlagRedraw, 0);
  // The comparison starts at cell 1, so cell 0 is not compared.
  for (std::uint32_t cell = 1; cell < kVariableCellCount; ++cell) {
    EXPECT_TRUE(same_value(state->variable_cells[cell].value, fresh->variable_cells[cell].value))
        << "cell " << cell << ": " << state->variable_cells[cell].value;
  }
  EXPECT_EQ(state->surface_colour_expression, fresh->surface_colour_expression);
  EXPECT_EQ(state->vector_colour_expression, fresh->vector_colour_expression);
}

}  // namespace
