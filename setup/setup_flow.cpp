/*
 * Runs the installer from window creation to process exit. run_setup_flow keeps a zeroed
 * SetupState on its stack. run_pages reads the Windows version, registers the window class,
 * creates the frame and steps through the welcome, progress and done pages. install does the work
 * in a fixed order while the progress page shows. The folder table is filled first because the
 * archive, registry, settings-file and shortcut steps all expand FolderRefs against it, and any
 * failure code travels back to run_setup_flow to be shown.
 */
#include "setup/setup_flow.h"

#include <cstring>

#include "runtime/kernel_wrappers.h"
#include "runtime/setup_kernel_wrappers.h"
#include "setup/archive_extraction.h"
#include "setup/failure_box.h"
#include "setup/folder_table.h"
#include "setup/opera_settings.h"
#include "setup/registry_tables.h"
#include "setup/setup_pages.h"
#include "setup/shortcuts.h"
#include "setup/start_menu_refresh.h"
#include "setup/viewer_mime_type.h"

namespace {

// GetVersion returned 0; the top bit is clear, the failure is signalled
// beside the code.
constexpr FailureCode kFailVersionQuery = 0x4756;

constexpr std::int32_t kAnswerOk = 1;

// Windows 4 and older get the per-machine tables and the Opera.ini line.
constexpr std::uint8_t kLastPerMachineWindows = 4;

FailureCode install(const SetupProgramData& data, SetupState* state) {
  const FolderTable& folders = state->folder_table;
  FailureCode code = fill_folder_table(state, kFailSetupFolderMissing);
  if (is_failure(code)) return code;
  // The built-in data is checked before the archive or the registry is touched, so a damaged block
  // fails before anything is written.
  code = checksum_payload(data.block);
  if (is_failure(code)) return code;
  // A local copy is passed by address, leaving data.archive as it is whatever extract_archive does
  // with the pointer.
  const std::uint8_t* archive = data.archive;
  code = extract_archive(&archive, nullptr, folders);
  if (is_failure(code)) return code;
  // Example: Windows 4 gives per_machine true; Windows 5 or later takes the per-user table and
  // skips the settings-file line.
  const bool per_machine = state->windows_major <= kLastPerMachineWindows;
  code = write_registry_table(per_machine ? data.registry_per_machine : data.registry_per_user, folders);
  if (is_failure(code)) return code;
  // The length passed counts the terminator, e.g. 10 for a 9-character type.
  code = register_viewer_mime_type(data.mime_type, static_cast<std::uint32_t>(std::strlen(data.mime_type) + 1));
  if (is_failure(code)) return code;
  if (per_machine) {
    code = write_opera_mime_line(data.mime_type, data.opera_value, folders);
    if (is_failure(code)) return code;
  }
  code = create_shortcuts(data.shortcut_table, folders);
  if (is_failure(code)) return code;
  bool left_renamed = false;
  code = refresh_start_menu(folders.entries[kFolderPrograms].path, &left_renamed);
  // The refresh's code counts only when it left the programs folder renamed; any other refresh
  // failure is ignored and install succeeds.
  return left_renamed ? code : kSuccess;
}

FailureCode run_pages(const SetupProgramData& data, SetupState* state) {
  const DWORD version = call_get_version();
  if (version == 0) return kFailVersionQuery;
  // The low byte of GetVersion's result is the major version.
  state->windows_major = static_cast<std::uint8_t>(version);
  state->instance = call_get_module_handle(nullptr);
  register_setup_window_class(*state);
  // Zero tells create_page that there is no icon to set on the frame.
  state->page_result = 0;
  FailureCode code = create_page(state->instance, data.frame_template, nullptr, &state->page_result,
                                 &state->main_window);
  if (is_failure(code)) return code;

  code = switch_page(state, data.question_page);
  if (is_failure(code)) return code;
  // Any answer other than OK returns success before install runs, including a closed frame (id 2)
  // or WM_QUIT (kPageWaiting).
  if (wait_page_answer(state->main_window, &state->page_result) != kAnswerOk) return kSuccess;

  code = switch_page(state, data.progress_page);
  if (is_failure(code)) return code;
  // The progress page's queued messages, such as its painting, are handled now, because install
  // runs without a message loop.
  drain_messages(state->main_window);
  code = install(data, state);
  if (is_failure(code)) return code;

  code = switch_page(state, data.done_page);
  if (is_failure(code)) return code;
  // The answer is ignored, so any command at the done page ends the run.
  wait_page_answer(state->main_window, &state->page_result);
  return kSuccess;
}

}  // namespace

void run_setup_flow(const SetupProgramData& data) {
  SetupState state = {};
  const FailureCode code = run_pages(data, &state);
  // The box is shown while the frame still exists, since the frame is its owner.
  if (is_failure(code)) show_failure_box(state, data, code);
  if (state.main_window != nullptr) destroy_page(state.main_window);
  call_exit_process(0);
}
