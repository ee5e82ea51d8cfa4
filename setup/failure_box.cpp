/*
 * Builds the failure message from the failure text, the code, a space, the last error and the help
 * text, then shows it.
 */
#include "setup/failure_box.h"

#include "runtime/paths.h"
#include "runtime/setup_kernel_wrappers.h"
#include "runtime/user_wrappers.h"
#include "setup/setup_text.h"

void show_failure_box(const SetupState& state, const SetupProgramData& data, FailureCode code) {
  // Read before any formatting or box call can change it.
  const DWORD last_error = call_get_last_error();
  char code_text[kHex8Size];
  char error_text[kHex8Size + 1];
  format_hex8(code, code_text);
  // The leading space is why error_text has one byte more.
  error_text[0] = ' ';
  format_hex8(last_error, error_text + 1);

  char text[kPathSize];
  char with_code[kPathSize];
  char with_error[kPathSize];
  // The texts are the program's own and far shorter than a path buffer.
  concat_strings(data.failure_text, code_text, with_code);
  concat_strings(with_code, error_text, with_error);
  concat_strings(with_error, data.failure_help, text);
  int button = 0;
  try_message_box(state.main_window, text, data.caption, MB_OK | MB_ICONERROR, &button);
}
