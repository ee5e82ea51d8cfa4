// qlxrun: runs a graph document as the program runs it, off-screen, and
// prints what status-bar part 0 shows: the last statement's value,
// "Syntax error", or the text of the line where the graph statement begins.
//
//   qlxrun [--digits N] [--hex] [--graph] [-e LINE ... | FILE]
//          [--save-ascii OUT] [--save-binary OUT [--seed N]]
//   qlxrun --render OUT.bmp | --bench N  (see qlxrun_render.h)
//
// FILE is a document in ASCII or binary form; without FILE or -e the lines
// come from standard input. --hex follows a value with its 80-bit pattern;
// --graph prints the graph record the document built (qlxrun_graph_text.h).
// A file that cannot be read prints its failure code and exits with 1.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "document/document_reader.h"
#include "document/document_runner.h"
#include "document/document_writer.h"
#include "document/line_node.h"
#include "render/graph_record.h"
#include "runtime/pool_allocator.h"
#include "runtime/stopwatch.h"
#include "shell/program_start.h"
#include "shell/state_block.h"
#include "tools/qlxrun_graph_text.h"
#include "tools/qlxrun_lines.h"
#include "tools/qlxrun_render.h"

namespace {

// Command-line settings gathered by read_options; lines holds the -e texts in order, or standard
// input's lines when neither -e nor FILE is given.
struct Options {
  std::vector<std::string> lines;
  const char* file = nullptr;
  const char* save_ascii = nullptr;
  const char* save_binary = nullptr;
  // -1 means no --seed was given, and save_file then uses the unseeded binary writer; otherwise 0
  // to 255.
  long seed = -1;
  bool from_arguments = false;
  bool hex = false;
  bool graph = false;
  // Copied into the state block's significant_digits before the run; --digits accepts 1 to 19.
  std::int32_t digits = 18;
};

// Exit code 2 marks a bad command line, as opposed to 1 for a file that cannot be read or written.
int usage() {
  std::fputs("usage: qlxrun [--digits N] [--hex] [--graph] [-e LINE ... | FILE]\n"
             "              [--save-ascii OUT] [--save-binary OUT [--seed N]]\n"
             "       qlxrun --render OUT.bmp | --bench N [--size WxH] [--depth 8|32] [-e LINE ... | FILE]\n"
             "Runs the document and prints what the status bar shows for its last statement.\n",
             stderr);
  return 2;
}

// The whole text must be a base-10 number within low..high inclusive; trailing characters such as
// "12x" make it false, though value is written even then.
bool read_number(const char* text, long low, long high, long* value) {
  char* end = nullptr;
  *value = std::strtol(text, &end, 10);
  return *end == '\0' && *value >= low && *value <= high;
}

// An unknown argument, a value option given last without its value, or a second FILE makes it
// false; repeated options override earlier ones, except -e, which appends.
bool read_options(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    const bool has_value = i + 1 < argc;
    long number = 0;
    if (std::strcmp(argument, "-e") == 0 && has_value) {
      options->lines.emplace_back(argv[++i]);
      options->from_arguments = true;
    } else if (std::strcmp(argument, "--digits") == 0 && has_value) {
      if (!read_number(argv[++i], 1, 19, &number)) return false;
      options->digits = static_cast<std::int32_t>(number);
    } else if (std::strcmp(argument, "--seed") == 0 && has_value) {
      if (!read_number(argv[++i], 0, 255, &options->seed)) return false;
    } else if (std::strcmp(argument, "--save-ascii") == 0 && has_value) {
      options->save_ascii = argv[++i];
    } else if (std::strcmp(argument, "--save-binary") == 0 && has_value) {
      options->save_binary = argv[++i];
    } else if (std::strcmp(argument, "--hex") == 0) {
      options->hex = true;
    } else if (std::strcmp(argument, "--graph") == 0) {
      options->graph = true;
    } else if (argument[0] != '-' && options->file == nullptr) {
      options->file = argument;
    } else {
      return false;
    }
  }
  // FILE together with -e is refused.
  return !(options->file != nullptr && options->from_arguments);
}

// Opens, reads the lines and closes the file; the close result is not reported. The state's
// document is replaced only when reading succeeded.
FailureCode load_file(StateBlock* state, const char* path) {
  HANDLE file = nullptr;
  FailureCode code = open_document_for_read(path, &file);
  if (is_failure(code)) return code;
  LineNode* head = nullptr;
  code = load_document_lines(state, file, &head);
  close_document_file(file);
  if (!is_failure(code)) state->document = head;
  return code;
}

// Writes the current document in ASCII form, or in binary form, seeded when seed is 0 to 255 and
// unseeded when it is -1.
FailureCode save_file(StateBlock* state, const char* path, bool binary, long seed) {
  HANDLE file = nullptr;
  FailureCode code = create_document_for_write(path, &file);
  if (is_failure(code)) return code;
  if (!binary) {
    code = write_ascii_document(state->document, file);
  } else if (seed >= 0) {
    code = write_binary_document_seeded(state->document, file, static_cast<std::uint8_t>(seed));
  } else {
    code = write_binary_document(state->document, file);
  }
  // The file is closed even after a failed write; the write's failure code wins, so a failed close
  // is reported only after a good write.
  const FailureCode closed = close_document_file(file);
  return is_failure(code) ? code : closed;
}

// Prints, after a tab, the ten bytes of an x87 80-bit value from the highest address down: the
// sign-and-exponent word, then the 64-bit significand, so 1.0 prints 3FFF8000000000000000.
void print_pattern(long double value) {
  unsigned char bytes[10];
  std::memcpy(bytes, &value, sizeof bytes);
  std::printf("\t%02X%02X", bytes[9], bytes[8]);
  for (int i = 7; i >= 0; --i) std::printf("%02X", bytes[i]);
}

}  // namespace

int main(int argc, char** argv) {
  // A --render or --bench anywhere in the arguments hands the whole command line to the render
  // path, which has its own option set.
  if (is_render_command(argc, argv)) return run_render_command(argc, argv);
  Options options;
  if (!read_options(argc, argv, &options)) return usage();
  // Standard input is read only when neither FILE nor -e supplied lines, and before the state
  // block exists.
  if (options.file == nullptr && !options.from_arguments) read_standard_input_lines(&options.lines);

  load_program_control_word();
  StateBlock* state = create_state_block();
  set_program_first_values(state);
  state->significant_digits = options.digits;
  stopwatch_restart(state);

  if (options.file != nullptr) {
    const FailureCode code = load_file(state, options.file);
    if (is_failure(code)) {
      std::fprintf(stderr, "qlxrun: %s: failure %08X\n", options.file, static_cast<unsigned>(code));
      return 1;
    }
  } else if (!document_from_lines(state, options.lines)) {
    std::fputs("qlxrun: a line is longer than a document line may be\n", stderr);
    return 2;
  }
  // Saving happens before the run, so the files hold the document as loaded; ASCII is written
  // first, and a failed save exits 1 without running.
  for (const char* path : {options.save_ascii, options.save_binary}) {
    if (path == nullptr) continue;
    // The pointer comparison selects the binary form for the --save-binary path.
    const FailureCode code = save_file(state, path, path == options.save_binary, options.seed);
    if (is_failure(code)) {
      std::fprintf(stderr, "qlxrun: %s: failure %08X\n", path, static_cast<unsigned>(code));
      return 1;
    }
  }

  // The run leaves its status-bar texts, the shown value and the scene in the state block for the
  // printing below.
  run_document_program(state);
  std::fputs(state->status_texts[0], stdout);
  // The pattern is printed only while the status bar shows a value, not for "Syntax error" or a
  // graph line's text.
  if (options.hex && state->shows_value) print_pattern(state->shown_value);
  std::fputs("\n", stdout);
  // The graph record is printed only when the run set the redraw flag.
  if (options.graph && (state->flags & kFlagRedraw) != 0) {
    print_graph_record(state, static_cast<const GraphRecord*>(state->scene->object_cell->object), stdout);
  }
  return 0;
}
