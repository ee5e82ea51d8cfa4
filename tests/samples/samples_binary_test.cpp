// The converted tree that the build writes for the setup programs: one
// binary document for every source document, each reading back to its
// source's lines, and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "document/binary_codec.h"
#include "document/document_file.h"
#include "document/document_test_support.h"
#include "samples/sample_tree.h"
#include "support/program_state.h"

namespace {

// Each source document must exist below the binary root under the same folder and name, must start
// with the binary header, and must load to the same lines as its text source. read_document_file
// reads both forms.
TEST(SampleBinaries, EverySourceHasABinaryDocumentThatReadsBackToItsLines) {
  StateBlock* state = make_program_state();
  const std::vector<SampleFile> sources = sample_documents(samples_source_root());
  ASSERT_FALSE(sources.empty()) << "no sample sources below " << samples_source_root();
  ASSERT_TRUE(std::filesystem::is_directory(samples_binary_root()))
      << "no converted tree at " << samples_binary_root() << ": build the target qlx_samples";
  for (const SampleFile& source : sources) {
    SCOPED_TRACE(source.label());
    const std::string path = path_below(samples_binary_root(), source);
    const Bytes bytes = read_whole_file(path);
    // An ASSERT inside the loop returns from the whole test, so the first missing or short file
    // stops all later documents from being checked.
    ASSERT_GE(bytes.size(), 5u) << "missing or cut short: " << path;
    EXPECT_EQ(bytes.substr(0, 4), Bytes(std::begin(kBinaryHeader), std::end(kBinaryHeader)));
    LineNode* written = nullptr;
    LineNode* read = nullptr;
    ASSERT_FALSE(is_failure(read_document_file(state, source.path.c_str(), &written)));
    const FailureCode code = read_document_file(state, path.c_str(), &read);
    ASSERT_FALSE(is_failure(code)) << std::hex << code;
    EXPECT_EQ(lines_of(read), lines_of(written));
  }
}

// Works in the opposite direction from the test above: every file in the converted tree must map
// back to a source document.
TEST(SampleBinaries, ConvertedTreeHoldsNothingButTheConvertedDocuments) {
  namespace fs = std::filesystem;
  std::set<std::string> expected;
  for (const SampleFile& source : sample_documents(samples_source_root())) {
    // Paths are normalised on both sides so that the expected strings and the recursive iterator's
    // strings compare equal despite differing separators.
    expected.insert(fs::path(path_below(samples_binary_root(), source)).lexically_normal().string());
  }
  ASSERT_TRUE(fs::is_directory(samples_binary_root())) << "build the target qlx_samples";
  for (const auto& entry : fs::recursive_directory_iterator(samples_binary_root())) {
    // Only files are checked, so extra empty folders do not fail this test.
    if (entry.is_directory()) continue;
    const std::string path = entry.path().lexically_normal().string();
    EXPECT_TRUE(expected.count(path) != 0) << path << " has no source";
  }
}

}  // namespace
