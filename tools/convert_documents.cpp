// convert_documents: writes graph documents in the binary form with the
// program's own reader and writer, each with the seed it is given, so that
// the same sources always give the same bytes.
//
//   convert_documents LIST
//
// Each line of LIST names one document: the seed (0 to 255), the source
// path and the destination path, separated by tabs. The source may be in
// either form. Stops at the first document that cannot be read or written,
// printing its failure code, and exits with 1.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "document/document_file.h"
#include "document/document_reader.h"
#include "document/document_writer.h"
#include "document/line_node.h"
#include "runtime/pool_allocator.h"
#include "shell/program_start.h"

namespace {

struct ListEntry {
  long seed;
  std::string source;
  std::string destination;
};

// "seed<TAB>source<TAB>destination"; false for any other shape.
bool parse_entry(const std::string& line, ListEntry* entry) {
  const std::size_t first = line.find('\t');
  const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
  if (second == std::string::npos || line.find('\t', second + 1) != std::string::npos) return false;
  const std::string seed = line.substr(0, first);
  char* end = nullptr;
  entry->seed = std::strtol(seed.c_str(), &end, 10);
  entry->source = line.substr(first + 1, second - first - 1);
  entry->destination = line.substr(second + 1);
  return !seed.empty() && *end == '\0' && entry->seed >= 0 && entry->seed <= 255 && !entry->source.empty() &&
         !entry->destination.empty();
}

FailureCode write_binary(const LineNode* head, const char* path, std::uint8_t seed) {
  HANDLE file = nullptr;
  FailureCode code = create_document_for_write(path, &file);
  if (is_failure(code)) return code;
  code = write_binary_document_seeded(head, file, seed);
  const FailureCode closed = close_document_file(file);
  return is_failure(code) ? code : closed;
}

FailureCode convert(StateBlock* state, const ListEntry& entry) {
  LineNode* head = nullptr;
  FailureCode code = read_document_file(state, entry.source.c_str(), &head);
  if (is_failure(code)) return code;
  code = write_binary(head, entry.destination.c_str(), static_cast<std::uint8_t>(entry.seed));
  release_line_list(state, head);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: convert_documents LIST\n", stderr);
    return 2;
  }
  std::FILE* list = std::fopen(argv[1], "rb");
  if (list == nullptr) {
    std::fprintf(stderr, "convert_documents: cannot read %s\n", argv[1]);
    return 1;
  }
  load_program_control_word();
  StateBlock* state = create_state_block();
  set_program_first_values(state);

  int converted = 0;
  std::string line;
  for (int c = std::fgetc(list);; c = std::fgetc(list)) {
    if (c != EOF && c != '\n') {
      if (c != '\r') line.push_back(static_cast<char>(c));
      continue;
    }
    if (!line.empty()) {
      ListEntry entry;
      if (!parse_entry(line, &entry)) {
        std::fprintf(stderr, "convert_documents: not a list line: %s\n", line.c_str());
        return 1;
      }
      const FailureCode code = convert(state, entry);
      if (is_failure(code)) {
        std::fprintf(stderr, "convert_documents: %s: failure %08X\n", entry.source.c_str(), static_cast<unsigned>(code));
        return 1;
      }
      ++converted;
    }
    line.clear();
    if (c == EOF) break;
  }
  std::fclose(list);
  std::printf("%d documents converted\n", converted);
  return 0;
}
