/*
 * Gathers the viewer installer's pages, texts, tables, archive and checksummed data range into one
 * SetupProgramData, in the same field order as the updater's, with the Opera value left null and
 * the three last tables filled in.
 */
#include "setup/viewer_installer_data.h"

SetupProgramData viewer_installer_program_data() {
  return {
      viewer_installer_frame_template,
      viewer_installer_question_page,
      viewer_installer_progress_page,
      viewer_installer_done_page,
      viewer_installer_caption,
      viewer_installer_failure_text,
      viewer_installer_failure_help,
      viewer_installer_mime_type,
      nullptr,  // the viewer never touches Opera's settings
      viewer_installer_registry_per_machine,
      viewer_installer_registry_per_user,
      viewer_installer_shortcuts,
      viewer_installer_archive,
      {viewer_installer_data_begin, viewer_installer_data_end, kViewerInstallerDataChecksum},
      viewer_installer_full_program_paths,
      viewer_installer_registry_found_per_machine,
      viewer_installer_registry_found_per_user,
  };
}
