#include "setup/setup_flow.h"

#include <cstring>

#include "runtime/kernel_wrappers.h"
#include "setup/archive_extraction.h"
#include "setup/failure_box.h"
#include "setup/folder_table.h"
#include "setup/full_program_probe.h"
#include "setup/opera_settings.h"
#include "setup/registry_tables.h"
#include "setup/setup_pages.h"
#include "setup/shortcuts.h"
#include "setup/start_menu_refresh.h"
#include "setup/viewer_mime_type.h"
#include "setup/windows_version.h"

namespace {

constexpr std::int32_t kAnswerOk = 1;

// The viewer installer leaves the document types to a full program it found.
const std::uint8_t* registry_table_for(const SetupProgramData& data, const SetupState& state) {
  const bool per_machine = uses_per_machine_tables(state);
  if (state.flags & kFlagFullProgramFound) {
    return per_machine ? data.registry_found_per_machine : data.registry_found_per_user;
  }
  return per_machine ? data.registry_per_machine : data.registry_per_user;
}

FailureCode install(const SetupProgramData& data, SetupState* state) {
  const FolderTable& folders = state->folder_table;
  FailureCode code = fill_folder_table(state, kFailSetupFolderMissing);
  if (is_failure(code)) return code;
  code = checksum_payload(data.block);
  if (is_failure(code)) return code;
  const std::uint8_t* archive = data.archive;
  code = extract_archive(&archive, nullptr, folders);
  if (is_failure(code)) return code;
  code = write_registry_table(registry_table_for(data, *state), folders);
  if (is_failure(code)) return code;
  code = register_viewer_mime_type(data.mime_type, static_cast<std::uint32_t>(std::strlen(data.mime_type) + 1));
  if (is_failure(code)) return code;
  if (data.opera_value != nullptr && uses_per_machine_tables(*state)) {
    code = write_opera_mime_line(data.mime_type, data.opera_value, folders);
    if (is_failure(code)) return code;
  }
  code = create_shortcuts(data.shortcut_table, folders);
  if (is_failure(code)) return code;
  bool left_renamed = false;
  code = refresh_start_menu(folders.entries[kFolderPrograms].path, &left_renamed);
  return left_renamed ? code : kSuccess;
}

FailureCode run_pages(const SetupProgramData& data, SetupState* state) {
  FailureCode code = read_windows_version(state);
  if (is_failure(code)) return code;
  code = open_frame_window(state, data.frame_template);
  if (is_failure(code)) return code;

  code = switch_page(state, data.question_page);
  if (is_failure(code)) return code;
  if (wait_page_answer(state->main_window, &state->page_result) != kAnswerOk) return kSuccess;
  if (data.full_program_paths != nullptr) find_full_program(data.full_program_paths, state);

  code = switch_page(state, data.progress_page);
  if (is_failure(code)) return code;
  drain_messages(state->main_window);
  code = install(data, state);
  if (is_failure(code)) return code;

  code = switch_page(state, data.done_page);
  if (is_failure(code)) return code;
  wait_page_answer(state->main_window, &state->page_result);
  return kSuccess;
}

}  // namespace

void run_setup_flow(const SetupProgramData& data) {
  SetupState state = {};
  const FailureCode code = run_pages(data, &state);
  if (is_failure(code)) show_failure_box(state, data, code);
  if (state.main_window != nullptr) destroy_page(state.main_window);
  call_exit_process(0);
}
