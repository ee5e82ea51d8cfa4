/*
 * Packs the viewer build's built-in data symbols into an UninstallerData in its field order, with
 * no Opera.ini key, plus the data block's extent and its stored checksum.
 */
#include "uninstall/viewer_uninstaller_data.h"

UninstallerData viewer_uninstaller_data() {
  return {
      viewer_uninstaller_frame_template,
      viewer_uninstaller_question_page,
      viewer_uninstaller_progress_page,
      viewer_uninstaller_done_page,
      viewer_uninstaller_failure_caption,
      viewer_uninstaller_failure_text,
      viewer_uninstaller_registry_per_machine,
      viewer_uninstaller_registry_per_user,
      nullptr,  // the viewer installer writes no Opera.ini line
      viewer_uninstaller_shortcut_list,
      viewer_uninstaller_file_list,
      {viewer_uninstaller_data_begin, viewer_uninstaller_data_end, kViewerUninstallerDataChecksum},
  };
}
