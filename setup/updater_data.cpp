/*
 * Gathers the updater's pages, texts, registry and shortcut tables, archive and checksummed data
 * range into one SetupProgramData, in field order, leaving the last three entries null.
 */
#include "setup/updater_data.h"

SetupProgramData updater_program_data() {
  return {
      updater_frame_template,
      updater_question_page,
      updater_progress_page,
      updater_done_page,
      updater_caption,
      updater_failure_text,
      updater_failure_help,
      updater_mime_type,
      updater_opera_value,
      updater_registry_per_machine,
      updater_registry_per_user,
      updater_shortcuts,
      updater_archive,
      {updater_data_begin, updater_data_end, kUpdaterDataChecksum},
      nullptr,
      nullptr,
      nullptr,
  };
}
