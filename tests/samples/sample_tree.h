// The sample documents as the tests see them: the folders the setup programs
// install with their document counts, the files of the source tree and of
// the converted tree, and the lines the program reads from a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SampleFolder {
  const char* name;
  std::uint32_t documents;
};

inline constexpr std::uint32_t kSampleFolderCount = 19;
inline constexpr std::uint32_t kSampleDocumentCount = 383;
extern const SampleFolder kSampleFolders[kSampleFolderCount];

inline constexpr char kPicturesFolder[] = "Hundreds of Pretty Pictures";
inline constexpr char kDefaultsName[] = "Defaults.qlx";

// One document file: its folder ("" for the defaults document beside the
// folders) and its name with the extension.
struct SampleFile {
  std::string folder;
  std::string name;
  std::string path;  // below the tree's root
  bool is_defaults() const { return folder.empty(); }
  std::string label() const { return folder.empty() ? name : folder + "\\" + name; }
};

// The roots of the ASCII sources and of the tree the build converts them to.
std::string samples_source_root();
std::string samples_binary_root();

// The documents of the table's folders that exist below `root`, folder by
// folder in the table's order and by name within a folder, then the defaults
// document when it exists. Files other than *.qlx are not documents.
std::vector<SampleFile> sample_documents(const std::string& root);

// The same file below another root.
std::string path_below(const std::string& root, const SampleFile& file);

