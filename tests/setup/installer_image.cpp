/*
 * Locates build outputs through Wine's Z: drive, parses the build's tab-separated expectations
 * file, flattens archive and removal-list tables into path records, and finds a named section in a
 * PE image. flatten_file_tree starts the recursive flatten_level, which takes the parent path down
 * as a string and the read position by pointer, so each call resumes right after the nested level
 * it called. Records keep pointers into the table rather than copies of its bytes.
 */
#include "installer_image.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

// Prefixes Z: and turns each slash into a backslash: /tmp/b/x becomes Z:\tmp\b\x.
std::string windows_path_of_host(const std::string& host_path) {
  std::string path = "Z:" + host_path;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

std::string build_tree_path(const std::string& relative) {
  const char* build = std::getenv("QLX_BINARY_DIR");
  // With QLX_BINARY_DIR unset only the relative part remains, so setup/a.exe becomes
  // Z:\setup\a.exe.
  return windows_path_of_host(std::string(build == nullptr ? "" : build) + "/" + relative);
}

bool read_installer_expectations(InstallerExpectations* expectations) {
  Bytes bytes;
  if (!read_whole_file(build_tree_path("setup/generated/installer_expectations.txt"), &bytes)) return false;
  std::istringstream lines(std::string(bytes.begin(), bytes.end()));
  std::string line;
  // Each line is split at tabs, and its first field names the kind, which also fixes the field
  // count. Any other line, a blank one included, fails the whole read, though entries already
  // added stay in *expectations.
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::istringstream split(line);
    std::string field;
    while (std::getline(split, field, '\t')) fields.push_back(field);
    if (fields.size() == 2 && fields[0] == "samples") {
      expectations->samples_present = fields[1] == "present";
    } else if (fields.size() == 2 && fields[0] == "folder") {
      expectations->entries.push_back({ExpectedEntry::kFolder, fields[1], "", ""});
    } else if (fields.size() == 3 && fields[0] == "program") {
      expectations->entries.push_back({ExpectedEntry::kProgram, fields[1], windows_path_of_host(fields[2]), ""});
    } else if (fields.size() == 4 && fields[0] == "document") {
      expectations->entries.push_back(
          {ExpectedEntry::kDocument, fields[1], windows_path_of_host(fields[2]), windows_path_of_host(fields[3])});
    } else {
      return false;
    }
  }
  return true;
}

namespace {

void flatten_level(const std::uint8_t** read, const std::string& parent, bool with_data,
                   std::vector<TableRecord>* records) {
  for (;;) {
    const std::uint8_t tag = *(*read)++;
    // Each record starts with a tag byte: low bits 0 end this level, 3 open a folder whose records
    // follow, and other values mark a file.
    if ((tag & 3) == 0) return;
    std::string name;
    if (**read == 0xFF) {
      *read += 3;  // a top-level FolderRef and its terminator
    } else {
      name = reinterpret_cast<const char*>(*read);
      *read += name.size() + 1;
    }
    // An empty parent gives the name alone, an empty name (a top-level FolderRef) keeps the
    // parent, and otherwise the result is parent\name.
    const std::string path = parent.empty() ? name : name.empty() ? parent : parent + "\\" + name;
    if ((tag & 3) == 3) {
      // Folders given by a FolderRef get no record of their own, though their contents still do.
      if (!name.empty()) records->push_back({true, path, nullptr, 0});
      flatten_level(read, path, with_data, records);
      continue;
    }
    TableRecord file = {false, path, nullptr, 0};
    if (with_data) {
      // A file's size is 4 bytes in host order, followed by that many bytes; the record points at
      // them inside the table.
      std::memcpy(&file.size, *read, 4);
      file.data = *read + 4;
      *read += 4 + file.size;
    }
    records->push_back(file);
  }
}

}  // namespace

std::vector<TableRecord> flatten_file_tree(const std::uint8_t* table, bool with_data, const std::uint8_t** end) {
  std::vector<TableRecord> records;
  const std::uint8_t* read = table;
  flatten_level(&read, "", with_data, &records);
  *end = read;
  return records;
}

bool find_image_section(const Bytes& image, const char* name, std::uint32_t* offset, std::uint32_t* size) {
  if (image.size() < sizeof(IMAGE_DOS_HEADER)) return false;
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image.data());
  const std::size_t headers = static_cast<std::size_t>(dos->e_lfanew);
  if (headers + sizeof(IMAGE_NT_HEADERS32) > image.size()) return false;
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(image.data() + headers);
  // The section table starts right after the optional header, whose size the file header gives.
  const auto* sections = reinterpret_cast<const IMAGE_SECTION_HEADER*>(
      reinterpret_cast<const std::uint8_t*>(&nt->OptionalHeader) + nt->FileHeader.SizeOfOptionalHeader);
  for (int i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
    // A name that fills all 8 bytes, as .qlxdata does, has no terminator; the zeroed ninth byte
    // lets strcmp compare it.
    char section_name[IMAGE_SIZEOF_SHORT_NAME + 1] = {};
    std::memcpy(section_name, sections[i].Name, IMAGE_SIZEOF_SHORT_NAME);
    if (std::strcmp(section_name, name) != 0) continue;
    *offset = sections[i].PointerToRawData;
    *size = sections[i].Misc.VirtualSize;
    // A section that runs past the end of the file counts as not found.
    return *offset + *size <= image.size();
  }
  return false;
}
