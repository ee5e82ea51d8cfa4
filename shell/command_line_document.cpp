/*
 * Reads the document named on the command line into StateBlock.startup_path as a full path, and
 * leaves the path empty when no document is given or the lookup fails.
 */
#include "runtime/command_line.h"
#include "runtime/kernel_wrappers.h"
#include "runtime/path_name_wrappers.h"
#include "runtime/paths.h"
#include "shell/program_run.h"
#include "shell/state_block.h"

namespace {

// Returned when more than one argument follows the program name.
constexpr FailureCode kFailTooManyArguments = 0xFFFFFFFF;

}  // namespace

FailureCode read_command_line_document(StateBlock* state) {
  state->startup_path[0] = 0;
  const char* command_line = nullptr;
  FailureCode code = get_command_line_utf8(&command_line);
  if (is_failure(code)) return code;
  const std::uint32_t arguments = count_command_line_args(command_line);
  // Argument 0 is the program itself, so fewer than two arguments means there is no document.
  if (arguments < 2) return kSuccess;
  if (arguments > 2) return kFailTooManyArguments;

  char argument[kCommandLineArgumentSize];
  std::uint32_t stored = 0;
  code = get_command_line_arg(command_line, 1, argument, &stored);
  if (is_failure(code)) return code;
  // An empty argument counts as no document.
  if (argument[0] == 0) return kSuccess;
  code = get_full_path_name_utf8(argument, state->startup_path, kPathSize, &stored);
  // A failed full-path lookup leaves no partial path behind.
  if (is_failure(code)) state->startup_path[0] = 0;
  return code;
}
