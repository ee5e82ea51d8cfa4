// Data grids: reading grid files (format, failures, the counts a run fixes),
// the node's references and release, statements that read grids, and the
// sampler that compiled code calls.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "formula/code_entry.h"
#include "formula/compile_node.h"
#include "formula/data_grid.h"
#include "formula_fixture.h"
#include "render/graph_record.h"
#include "render/render_frame.h"
#include "runtime/kernel_wrappers.h"

namespace {

// A test's own folder, made the current directory while the test runs, so
// grid files are named relative to it as documents name them.
class GridFolder {
 public:
  GridFolder() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    GetCurrentDirectoryA(MAX_PATH, previous_);
    path_ = std::string(temp) + "qlx-grid-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(path_.c_str(), nullptr);
    SetCurrentDirectoryA(path_.c_str());
  }
  ~GridFolder() {
    for (const std::string& name : written_) DeleteFileA(name.c_str());
    SetCurrentDirectoryA(previous_);
    RemoveDirectoryA(path_.c_str());
  }

  void write(const std::string& name, const std::string& content) {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
    written_.push_back(name);
  }

 private:
  char previous_[MAX_PATH];
  std::string path_;
  std::vector<std::string> written_;
};

const std::string kEightValues = " 1 2 3 4 5 6 7 8";

struct ReadCase {
  const char* name;
  std::string content;
  FailureCode code;
  std::int32_t counts[3];
  std::vector<std::pair<std::uint32_t, float>> values;  // (index, value) to check
};

void PrintTo(const ReadCase& item, std::ostream* out) { *out << item.name; }

class DataGridTest : public FormulaTest {
 protected:
  void TearDown() override {
    for (DataGridNode* grid : kept_) DataGridClass.release(state, grid);
  }

  // Reads `content` as the grid file "g.txt"; the grid is released at the end.
  FailureCode read(const std::string& content, DataGridNode** grid, const char* name = "g.txt") {
    folder_.write(name, content);
    TextNode* path = make_text_node(state, name, static_cast<std::uint32_t>(std::strlen(name)));
    const FailureCode code = read_data_grid(state, path, grid);
    release_node(state, path);
    if (*grid != nullptr) kept_.push_back(*grid);
    return code;
  }

  GridFolder folder_;
  std::vector<DataGridNode*> kept_;
};

class DataGridReadTest : public DataGridTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(DataGridReadTest, ReadsTheFormatAndRefusesEverythingElse) {
  const ReadCase& c = GetParam();
  DataGridNode* grid = nullptr;
  EXPECT_EQ(read(c.content, &grid), c.code);
  if (c.code != kSuccess) {
    EXPECT_EQ(grid, nullptr);
    EXPECT_EQ(state->extra_flags & kExtraGridCountsFixed, 0) << "a failed read fixed the counts";
    return;
  }
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->node_class, &DataGridClass);
  EXPECT_EQ(grid->references, 1u);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_EQ(grid->counts[axis], c.counts[axis]) << axis;
    EXPECT_EQ(grid->last_index[axis], c.counts[axis] - 1) << axis;
  }
  for (const auto& [index, value] : c.values) EXPECT_EQ(grid->values[index], value) << index;
}

INSTANTIATE_TEST_SUITE_P(Files, DataGridReadTest, ::testing::Values(
    ReadCase{"x fastest, then y, then z: (1, 0, 1) is 6", std::string("2 2 2") + kEightValues, kSuccess, {2, 2, 2},
             {{0, 1}, {1, 2}, {2, 3}, {(1 * 2 + 0) * 2 + 1, 6}, {7, 8}}},
    ReadCase{"other counts per axis", "3 2 2 1 2 3 4 5 6 7 8 9 10 11 12", kSuccess, {3, 2, 2},
             {{(1 * 2 + 1) * 3 + 2, 12}}},
    ReadCase{"commas read like blanks", std::string("2,2,2,") + kEightValues, kSuccess, {2, 2, 2}, {{7, 8}}},
    ReadCase{"blanks, tabs and line ends", "\r\n\t 2\t2\r\n2\n1\r\n2 ,3,\t4 5 6 7 8", kSuccess, {2, 2, 2},
             {{2, 3}, {3, 4}}},
    ReadCase{"two commas", std::string("2,,2,2") + kEightValues, kFailGridBadItem, {}, {}},
    ReadCase{"two commas apart", std::string("2, ,2 2") + kEightValues, kFailGridBadItem, {}, {}},
    ReadCase{"a leading comma", std::string(",2 2 2") + kEightValues, kFailGridBadItem, {}, {}},
    ReadCase{"count 1.6 is 2", std::string("1.6 2 2") + kEightValues, kSuccess, {2, 2, 2}, {}},
    ReadCase{"count 2.5 rounds to even", std::string("2.5 2 2") + kEightValues, kSuccess, {2, 2, 2}, {}},
    ReadCase{"count 1.4 is 1", std::string("1.4 2 2") + kEightValues, kFailGridCountTooSmall, {}, {}},
    ReadCase{"count 0", std::string("2 0 2") + kEightValues, kFailGridCountTooSmall, {}, {}},
    ReadCase{"number forms", "2 2 2 1e3 .5 5. 1E-1 2e+2 007 0.25e1 3", kSuccess, {2, 2, 2},
             {{0, 1000}, {1, 0.5f}, {2, 5}, {3, 0.1f}, {4, 200}, {5, 7}, {6, 2.5f}}},
    ReadCase{"an exponent without digits", "2 2 2 1e 2 3 4 5 6 7 8", kFailGridBadItem, {}, {}},
    ReadCase{"an exponent sign without digits", "2 2 2 1e+ 2 3 4 5 6 7 8", kFailGridBadItem, {}, {}},
    ReadCase{"a sign", "2 2 2 -1 2 3 4 5 6 7 8", kFailGridBadItem, {}, {}},
    ReadCase{"a point alone", "2 2 2 . 2 3 4 5 6 7 8", kFailGridBadItem, {}, {}},
    ReadCase{"two items without a separator", "2 2 2 1.5.5 2 3 4 5 6 7 8", kFailGridBadItem, {}, {}},
    ReadCase{"a letter", "2 2 2 1 2 3 x 5 6 7 8", kFailGridBadItem, {}, {}},
    ReadCase{"64 characters", std::string("2 2 2 ") + std::string(63, '0') + std::string("1") + " 2 3 4 5 6 7 8", kSuccess, {2, 2, 2},
             {{0, 1}}},
    ReadCase{"65 characters", std::string("2 2 2 ") + std::string(64, '0') + std::string("1") + " 2 3 4 5 6 7 8", kFailGridItemTooLong,
             {}, {}},
    ReadCase{"what follows the last value is not read", std::string("2 2 2") + kEightValues + " 9 x,,", kSuccess, {2, 2, 2},
             {{7, 8}}},
    ReadCase{"the last value at the end of the file", "2 2 2 1 2 3 4 5 6 7 8.5e1", kSuccess, {2, 2, 2},
             {{7, 85}}},
    ReadCase{"the file ends early", "2 2 2 10000 20000 30000", kFailGridEndedEarly, {}, {}},
    ReadCase{"the file ends before the counts", "2 2", kFailGridEndedEarly, {}, {}},
    ReadCase{"an empty file", "", kFailGridEndedEarly, {}, {}},
    ReadCase{"more values than the file can hold", "16000 16000 2 1", kFailGridTooLarge, {}, {}},
    ReadCase{"a count product beyond 32 bits", "100000 100000 100000 1", kFailGridTooLarge, {}, {}},
    ReadCase{"a byte size beyond 32 bits", "1024 1024 512 1", kFailGridTooLarge, {}, {}},
    ReadCase{"a count beyond 32 bits", "1e10 2 2 1", kFailGridTooLarge, {}, {}},
    ReadCase{"an item across two pieces", std::string(65535, ' ') + std::string("2.0 2 2") + kEightValues, kSuccess,
             {2, 2, 2}, {{0, 1}, {7, 8}}}));

TEST_F(DataGridTest, ReadsGridsLargerThanOnePiece) {
  std::string content = "40 40 40";
  for (int i = 0; i < 40 * 40 * 40; ++i) {
    content += i % 7 == 0 ? "\r\n" : " ";
    content += std::to_string(i);
  }
  ASSERT_GT(content.size(), 0x10000u * 4);
  DataGridNode* grid = nullptr;
  ASSERT_EQ(read(content, &grid), kSuccess);
  for (int i = 0; i < 40 * 40 * 40; ++i) ASSERT_EQ(grid->values[i], static_cast<float>(i)) << i;
}

TEST_F(DataGridTest, RefusesWhatIsNoGridFile) {
  DataGridNode* grid = nullptr;
  TextNode* missing = make_text_node(state, "missing.txt", 11);
  EXPECT_EQ(read_data_grid(state, missing, &grid), kTagCreateFile);
  release_node(state, missing);
  ConstantNode* number = make_constant_node(state, 1);
  EXPECT_EQ(read_data_grid(state, number, &grid), kFailGridNotText);
  release_node(state, number);
  folder_.write("g.txt", std::string("2 2 2") + kEightValues);
  TextNode* embedded_nul = make_text_node(state, "g.txt\0x", 7);
  EXPECT_EQ(read_data_grid(state, embedded_nul, &grid), kFailGridNotText);
  release_node(state, embedded_nul);
  EXPECT_EQ(grid, nullptr);
  EXPECT_EQ(state->extra_flags & kExtraGridCountsFixed, 0);
}

// A grid followed by zeros up to `size` bytes; the zeros take no room on the
// disk.
void extend_sparse(const char* name, std::uint64_t size) {
  HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  EXPECT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file));
  CloseHandle(file);
}

// The file's size bounds the grid before anything is allocated: a size whose
// low word reads as GetFileSize's failure value is a size like any other,
// and a file of 4 GB or more is too large.
TEST_F(DataGridTest, TheFileSizeFromItsLowAndHighWords) {
  const struct {
    std::uint64_t size;
    FailureCode code;
  } cases[] = {{0xFFFFFFFF, kSuccess}, {0x100000000, kFailGridTooLarge}, {0x1FFFFFFFF, kFailGridTooLarge}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    folder_.write("big.txt", std::string("2 2 2") + kEightValues + " ");
    extend_sparse("big.txt", c.size);
    TextNode* path = make_text_node(state, "big.txt", 7);
    DataGridNode* grid = nullptr;
    EXPECT_EQ(read_data_grid(state, path, &grid), c.code);
    release_node(state, path);
    if (grid != nullptr) kept_.push_back(grid);
    EXPECT_EQ(grid != nullptr, c.code == kSuccess);
  }
}

// The first grid read whole fixes the run's counts; a grid with other counts
// then fails until the next run clears the bit.
TEST_F(DataGridTest, TheFirstGridOfARunFixesTheCounts) {
  DataGridNode* grid = nullptr;
  EXPECT_EQ(read(std::string("3 3 3") + std::string(60, ' ') + "1 2 3", &grid), kFailGridEndedEarly);
  EXPECT_EQ(state->extra_flags & kExtraGridCountsFixed, 0);

  ASSERT_EQ(read("2 3 2 1 2 3 4 5 6 7 8 9 10 11 12", &grid), kSuccess);
  EXPECT_EQ(state->extra_flags & kExtraGridCountsFixed, kExtraGridCountsFixed);
  EXPECT_EQ(state->fixed_grid_counts[0], 2);
  EXPECT_EQ(state->fixed_grid_counts[1], 3);
  EXPECT_EQ(state->fixed_grid_counts[2], 2);

  EXPECT_EQ(read(std::string("2 2 2") + kEightValues, &grid, "other.txt"), kFailGridCountsDiffer);
  EXPECT_EQ(read("2 3 2 1 2 3 4 5 6 7 8 9 10 11 12", &grid, "same.txt"), kSuccess);

  state->extra_flags &= static_cast<std::uint8_t>(~kExtraGridCountsFixed);  // the next run
  ASSERT_EQ(read(std::string("2 2 2") + kEightValues, &grid, "other.txt"), kSuccess);
  EXPECT_EQ(state->fixed_grid_counts[1], 2);
}

// Folding shares the grid: each fold holds one more reference, and the node
// goes back to the pool when the last holder releases it.
TEST_F(DataGridTest, FoldsShareTheNodeUntilTheLastRelease) {
  folder_.write("g.txt", std::string("3 3 3") + std::string(27 * 2, ' ') + std::string("1 2 3 4 5 6 7 8 9 1 2 3 4 5 6 7 8 9 1 2 3 4 5 6 7 8 9"));
  const ParsedStatement statement = parse("read3dtextfile(\"g.txt\")");
  ASSERT_EQ(statement.token, kTokenEnd);
  auto* grid = static_cast<DataGridNode*>(statement.node);
  ASSERT_EQ(grid->node_class, &DataGridClass);
  ExprNode* folded = fold_node(state, grid);
  ExprNode* folded_number = fold_node_number(state, grid);
  EXPECT_EQ(folded, grid);
  EXPECT_EQ(folded_number, grid);
  EXPECT_EQ(grid->references, 3u);
  EXPECT_TRUE(std::isnan(evaluate_node(state, grid)));

  release_node(state, folded);
  release_node(state, folded_number);
  EXPECT_EQ(grid->references, 1u);
  void*& free_list = state->pool_size_lists[data_grid_node_size(27) / 4 - 1];
  EXPECT_NE(free_list, grid);
  release_node(state, grid);
  EXPECT_EQ(free_list, grid);

  // A grid read before a syntax error elsewhere in the statement goes back
  // with the rest of it (the same block is taken again and given back).
  EXPECT_EQ(parse("1 + read3dtextfile(\"g.txt\") +").token, kTokenError);
  EXPECT_EQ(free_list, grid);
}

// As the last statement, a grid that cannot be read is a syntax error; an
// earlier one is passed over like any line that does not parse.
TEST_F(DataGridTest, AGridThatCannotBeReadIsASyntaxError) {
  folder_.write("g.txt", std::string("2 2 2") + kEightValues);
  folder_.write("short.txt", "2 2 2 1 2 3");
  EXPECT_EQ(shown({"read3dtextfile(\"short.txt\")"}), "Syntax error");
  EXPECT_EQ(shown({"read3dtextfile(\"missing.txt\") + 1"}), "Syntax error");
  EXPECT_EQ(shown({"read3dtextfile(1)"}), "Syntax error");
  EXPECT_EQ(shown({"read3dtextfile \"g.txt\""}), "Syntax error");
  EXPECT_EQ(shown({"read3dtextfile(\"g.txt\")"}), "indeterminate or overflow");
  EXPECT_EQ(shown({"a := read3dtextfile(\"short.txt\")", "a"}), "1");
  EXPECT_EQ(shown({"read3dtextfile((\"g.txt\")) < 4.5"}), "indeterminate or overflow");
}

// The sampler, run through compiled code the way a plot runs it: x read
// from the sample record, y and z from their cells, over the box [-3, 3]^3
// unless a case says otherwise.
class DataGridSampleTest : public DataGridTest {
 protected:
  void SetUp() override {
    DataGridTest::SetUp();
    // Value (i, j, k) = 1 + i + 10 j + 100 k on a 3 x 3 x 3 grid.
    std::string content = "3 3 3";
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
          content += ' ';
          content += std::to_string(1 + i + 10 * j + 100 * k);
        }
    ASSERT_EQ(read(content, &grid_), kSuccess);
    for (AxisBlock& axis : record_.axes) {
      axis.saved_minimum = -3;
      axis.saved_maximum = 3;
    }
    frame_.record = &record_;
    frame_.state = state;
    bind(3, 2, 0);
  }

  void bind(std::uint8_t x, std::uint8_t y, std::uint8_t z) {
    state->variable_cells[kCellX].binding_flags = x;
    state->variable_cells[kCellY].binding_flags = y;
    state->variable_cells[kCellZ].binding_flags = z;
  }

  long double sample(double sample_coordinate, double y, double z, const RenderFrame* frame) {
    state->variable_cells[kCellX].value = 99;  // never read while x is bound to the sample
    state->variable_cells[kCellY].value = y;
    state->variable_cells[kCellZ].value = z;
    CodeBuffer* code = compile_node_number(state, grid_);
    const SampleRecord record{sample_coordinate, 0, 0};
    const long double value = run_compiled_value(code, &record, frame);
    free_code_buffer(state, code);
    return value;
  }
  long double sample(double x, double y, double z) { return sample(x, y, z, &frame_); }

  DataGridNode* grid_ = nullptr;
  GraphRecord record_{};
  RenderFrame frame_{};
};

TEST_F(DataGridSampleTest, NearestPointOrTheMeanAlongTheFirstOddAxis) {
  struct Case {
    double x, y, z;
    long double value;
  };
  const Case cases[] = {
      {-3, -3, -3, 1},        // minimum: element 0
      {3, 3, 3, 223},         // maximum: element n - 1
      {0, 0, 0, 112},         // the middle grid point
      {-1.5, -3, -3, 1.5L},   // halfway along x: the mean of two points
      {1.5, 3, 0, 122.5L},
      {-3, 1.5, -3, 16},      // halfway along y
      {-3, -3, 1.5, 151},     // halfway along z
      {-1.5, 1.5, 1.5, 111.5L},  // x is the first odd axis: y and z round down
      {-3, 1.5, 1.5, 116},       // then y
      {-2.4, -3, -3, 1},         // the nearest of points and mid-points
      {-2.2, -3, -3, 1.5L},
      {-0.5, -3, -3, 2},
      {2.26, -3, -3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y << ", " << c.z);
    EXPECT_EQ(sample(c.x, c.y, c.z), c.value);
  }
}

TEST_F(DataGridSampleTest, TheSampleRecordFeedsTheFirstBoundAxis) {
  bind(2, 3, 0);  // y is the sweep's innermost axis
  state->variable_cells[kCellX].value = 3;
  state->variable_cells[kCellZ].value = -3;
  const SampleRecord record{3, 0, 0};
  state->variable_cells[kCellY].value = -3;  // never read
  CodeBuffer* code = compile_node_number(state, grid_);
  EXPECT_EQ(run_compiled_value(code, &record, &frame_), 3 + 20);
  bind(0, 0, 3);  // z from the sample, x and y from their cells
  state->variable_cells[kCellY].value = 0;
  EXPECT_EQ(run_compiled_value(code, &record, &frame_), 3 + 10 + 200);
  free_code_buffer(state, code);
}

TEST_F(DataGridSampleTest, CoordinatesOutsideTheRangeTakeTheNearestEnd) {
  EXPECT_EQ(sample(-50, -3, -3), 1);
  EXPECT_EQ(sample(1e300, 3, 3), 223);
  EXPECT_EQ(sample(-3, -1e300, 4), 201);
  EXPECT_EQ(sample(-INFINITY, INFINITY, -3), 21);
  record_.axes[0].saved_minimum = 3;  // a reversed range samples from its minimum
  record_.axes[0].saved_maximum = -3;
  EXPECT_EQ(sample(3, -3, -3), 1);
  EXPECT_EQ(sample(-3, -3, -3), 3);
}

TEST_F(DataGridSampleTest, UndefinedCoordinatesRangesAndCallsGiveNaN) {
  EXPECT_TRUE(std::isnan(sample(NAN, 0, 0)));
  EXPECT_TRUE(std::isnan(sample(0, NAN, 0)));
  EXPECT_TRUE(std::isnan(sample(0, 0, NAN)));
  EXPECT_TRUE(std::isnan(sample(0, 0, 0, nullptr))) << "outside a plot";
  record_.axes[1].saved_minimum = record_.axes[1].saved_maximum = 1;
  EXPECT_TRUE(std::isnan(sample(0, 1, 0))) << "empty range";
  record_.axes[1].saved_minimum = NAN;
  EXPECT_TRUE(std::isnan(sample(0, 1, 0))) << "NaN range";
}

}  // namespace
