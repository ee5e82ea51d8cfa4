/*
 * Drives the uninstaller. run_pages first relaunches into the Windows-folder copy, then walks the
 * question, progress and done pages on the shared SetupState. It calls remove_installation only
 * after the folder table is filled and the data block's checksum holds. run_uninstaller turns any
 * failure of run_pages into one message, destroys the window and decides whether the running file
 * erases itself.
 */
#include "uninstall/uninstaller_flow.h"

#include "runtime/kernel_wrappers.h"
#include "runtime/user_wrappers.h"
#include "setup/folder_table.h"
#include "setup/opera_settings.h"
#include "setup/setup_pages.h"
#include "setup/windows_version.h"
#include "uninstall/file_removal.h"
#include "uninstall/registry_removal.h"
#include "uninstall/self_relocation.h"

namespace {

constexpr std::int32_t kAnswerOk = 1;

// Every error is ignored from here on.
void remove_installation(const UninstallerData& data, const SetupState& state) {
  const FolderTable& folders = state.folder_table;
  const bool per_machine = uses_per_machine_tables(state);
  delete_registry_table(per_machine ? data.registry_per_machine : data.registry_per_user, folders);
  // The Opera.ini line goes only with the per-machine table, and only when the build gives a key.
  if (per_machine && data.opera_key != nullptr) remove_opera_mime_line(data.opera_key);
  const std::uint8_t* shortcuts = data.shortcut_list;
  delete_listed_files(&shortcuts, nullptr, folders);
  const std::uint8_t* files = data.file_list;
  delete_listed_files(&files, nullptr, folders);
}

FailureCode run_pages(const UninstallerData& data, SetupState* state, bool* removal_ran) {
  FailureCode code = read_windows_version(state);
  if (is_failure(code)) return code;
  // Once the copy runs, this process ends here with code 0; if relaunching fails, this process
  // carries on with the pages itself.
  if (!is_failure(relaunch_from_windows_folder(kUninstallerCopyName, kProcessStartCalls))) call_exit_process(0);
  code = open_frame_window(state, data.frame_template);
  if (is_failure(code)) return code;

  code = switch_page(state, data.question_page);
  if (is_failure(code)) return code;
  // Any answer but OK ends the run as a success with nothing removed.
  if (wait_page_answer(state->main_window, &state->page_result) != kAnswerOk) return kSuccess;

  code = switch_page(state, data.progress_page);
  if (is_failure(code)) return code;
  drain_messages(state->main_window);
  code = fill_folder_table(state, kFailUninstallerFolderMissing);
  if (is_failure(code)) return code;
  code = checksum_payload(data.block);
  if (is_failure(code)) return code;
  // removal_ran is set once removal has been called, so a failing done page afterwards still leads
  // to the file being erased.
  remove_installation(data, *state);
  *removal_ran = true;

  code = switch_page(state, data.done_page);
  if (is_failure(code)) return code;
  wait_page_answer(state->main_window, &state->page_result);
  return kSuccess;
}

// No codes: the user can do nothing with them here.
void show_failure_message(const UninstallerData& data) {
  int button = 0;
  try_message_box(nullptr, data.failure_text, data.failure_caption, MB_OK | MB_ICONERROR, &button);
}

}  // namespace

void run_uninstaller(const UninstallerData& data) {
  SetupState state = {};
  bool removal_ran = false;
  if (is_failure(run_pages(data, &state, &removal_ran))) show_failure_message(data);
  if (state.main_window != nullptr) destroy_page(state.main_window);
  if (removal_ran || is_running_as_copy(kUninstallerCopyName)) erase_self_after_exit();
  call_exit_process(0);
}
