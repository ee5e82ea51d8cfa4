/*
 * Packs the full product's built-in data symbols into an UninstallerData in its field order, with
 * the data block's extent and the checksum stored for it.
 */
#include "uninstall/full_uninstaller_data.h"

UninstallerData full_uninstaller_data() {
  return {
      full_uninstaller_frame_template,
      full_uninstaller_question_page,
      full_uninstaller_progress_page,
      full_uninstaller_done_page,
      full_uninstaller_failure_caption,
      full_uninstaller_failure_text,
      full_uninstaller_registry_per_machine,
      full_uninstaller_registry_per_user,
      full_uninstaller_opera_key,
      full_uninstaller_shortcut_list,
      full_uninstaller_file_list,
      {full_uninstaller_data_begin, full_uninstaller_data_end, kFullUninstallerDataChecksum},
  };
}
