// What the installer tests know about InstallQuorlax: the expectations the
// build wrote from the manifest, the archive and removal-list records, and
// the built-in data block inside the built .exe.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "setup_test_support.h"

// A host path (as the build writes it) as a Windows path under Wine's Z:.
std::string windows_path_of_host(const std::string& host_path);

// A path in the build tree, from the tests' QLX_BINARY_DIR.
std::string build_tree_path(const std::string& relative);

struct ExpectedEntry {
  enum Kind { kFolder, kProgram, kDocument } kind;
  std::string path;          // below the documents folder, backslashes, UTF-8
  std::string source;        // Windows path of the bytes installed
  std::string ascii_source;  // documents: Windows path of the ASCII form
};

struct InstallerExpectations {
  bool samples_present = false;
  std::vector<ExpectedEntry> entries;  // in archive order
};

// Reads setup/generated/installer_expectations.txt of the build tree.
bool read_installer_expectations(InstallerExpectations* expectations);

// A record of an archive or removal list, flattened: folders and files with
// their paths below the top-level FolderRef folders.
struct TableRecord {
  bool folder;
  std::string path;
  const std::uint8_t* data;  // files of an archive
  std::uint32_t size;
};

// Walks an archive (with sizes and data) or a removal list (without) and
// returns its records; *end gets the position after the final end record.
std::vector<TableRecord> flatten_file_tree(const std::uint8_t* table, bool with_data, const std::uint8_t** end);

// The bytes of a PE image's section, found by name; false when absent. The
// size is the section's virtual size (its contents without file padding).
bool find_image_section(const Bytes& image, const char* name, std::uint32_t* offset, std::uint32_t* size);
