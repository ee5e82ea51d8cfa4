// Helpers for the document tests: scratch files in the temporary folder and
// line lists as vectors of strings.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "document/line_node.h"
#include "formula/text_node.h"
#include "runtime/failure_code.h"

using Bytes = std::string;
using Lines = std::vector<std::string>;

// A document read case: the bytes read, and the failure and lines expected.
struct ReadCase {
  const char* name;
  Bytes bytes;
  FailureCode code;
  Lines lines;
};

// A path in the temporary folder, unique to this process and `name`.
inline std::string scratch_path(const std::string& name) {
  char folder[MAX_PATH + 1] = {};
  GetTempPathA(sizeof folder, folder);
  return std::string(folder) + "qlx_" + std::to_string(GetCurrentProcessId()) + "_" + name;
}

inline void write_whole_file(const std::string& path, const Bytes& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  if (!bytes.empty()) WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

inline Bytes read_whole_file(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  Bytes bytes;
  char chunk[4096];
  DWORD read = 0;
  while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read != 0) bytes.append(chunk, read);
  CloseHandle(file);
  return bytes;
}

inline Lines lines_of(const LineNode* head) {
  Lines lines;
  const LineNode* previous = nullptr;
  for (const LineNode* line = head; line != nullptr; line = line->next) {
    if (line->previous != previous) lines.push_back("<broken previous link>");
    lines.emplace_back(line->text->bytes, line->text->length);
    previous = line;
  }
  return lines;
}

inline LineNode* list_of(StateBlock* state, const Lines& lines) {
  LineListBuilder list{nullptr, nullptr};
  for (const std::string& line : lines) {
    append_line(state, &list, line.data(), static_cast<std::uint32_t>(line.size()));
  }
  return list.head;
}
