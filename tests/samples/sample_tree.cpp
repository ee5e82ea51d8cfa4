/*
 * Lists the sample folders the tests expect and finds the document files below a tree root. The
 * kSampleFolders table drives the walk: sample_documents visits its folders in table order, sorts
 * the *.qlx names found in each and appends the defaults document last with an empty folder.
 * path_below rebuilds the same folder/name pair under another root, which is how the source and
 * converted trees are matched. The two roots come from build-defined macros.
 */
#include "samples/sample_tree.h"

#include <algorithm>
#include <filesystem>


// The counts add up to 383, which equals kSampleDocumentCount.
const SampleFolder kSampleFolders[kSampleFolderCount] = {
    {"2D graphs", 6},
    {"Absolute Value", 2},
    {"Colored Surfaces and Vectors", 29},
    {"Cones", 6},
    {"Ellipsoids", 4},
    {"Factoring", 5},
    {"Hundreds of Pretty Pictures", 269},
    {"Hyperboloids", 5},
    {"Inequalities", 3},
    {"Intersections", 2},
    {"Optimal Geometry", 8},
    {"Parametric Curves and Surfaces", 16},
    {"Planes", 3},
    {"Spheres", 8},
    {"Surfaces of Revolution", 2},
    {"Tori", 5},
    {"Tubes", 4},
    {"Vector Fields", 4},
    {"Volumes of Integration", 2},
};

std::string samples_source_root() { return QLX_SAMPLES_SOURCE_DIR; }
std::string samples_binary_root() { return QLX_SAMPLES_BINARY_DIR; }

namespace {

// The check is case-sensitive and needs at least one character before the extension, so neither
// ".qlx" nor "A.QLX" counts as a document.
bool is_document_name(const std::string& name) {
  return name.size() > 4 && name.compare(name.size() - 4, 4, ".qlx") == 0;
}

}  // namespace

std::vector<SampleFile> sample_documents(const std::string& root) {
  namespace fs = std::filesystem;
  std::vector<SampleFile> files;
  for (const SampleFolder& folder : kSampleFolders) {
    const fs::path directory = fs::path(root) / folder.name;
    std::error_code error;
    // A folder that is missing or cannot be read is skipped without failing. The error_code
    // overloads keep the filesystem calls from throwing.
    if (!fs::is_directory(directory, error)) continue;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory, error)) {
      const std::string name = entry.path().filename().string();
      if (entry.is_regular_file() && is_document_name(name)) names.push_back(name);
    }
    // Directory iteration order is unspecified, so the names are sorted byte-wise to give a stable
    // order, with capitals before lower case.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      files.push_back({folder.name, name, (directory / name).string()});
    }
  }
  const fs::path defaults = fs::path(root) / kDefaultsName;
  std::error_code error;
  // The empty folder is what is_defaults() and path_below rely on to place this file directly at
  // the root.
  if (fs::is_regular_file(defaults, error)) files.push_back({"", kDefaultsName, defaults.string()});
  return files;
}

std::string path_below(const std::string& root, const SampleFile& file) {
  namespace fs = std::filesystem;
  fs::path path(root);
  if (!file.folder.empty()) path /= file.folder;
  return (path / file.name).string();
}
