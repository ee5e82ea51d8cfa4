/*
 * Gathers the installer's built-in templates, texts, tables and archive into one SetupProgramData,
 * together with the data block's bounds and stored checksum for the check before installing.
 */
#include "setup/installer_data.h"

SetupProgramData installer_program_data() {
  return {
      installer_frame_template,
      installer_welcome_page,
      installer_progress_page,
      installer_done_page,
      installer_caption,
      installer_failure_text,
      installer_failure_help,
      installer_mime_type,
      installer_opera_value,
      installer_registry_per_machine,
      installer_registry_per_user,
      installer_shortcuts,
      installer_archive,
      {installer_data_begin, installer_data_end, kInstallerDataChecksum},
  };
}
