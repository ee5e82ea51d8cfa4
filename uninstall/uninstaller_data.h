// What the uninstaller's run needs from its built-in data block, read in
// place: its pages, the failure message, its registry tables, file lists
// and the Opera.ini key, and the block's extent with the checksum the build
// stored outside it. The program is built twice, with the full product's
// data (uninstall/full_uninstaller_data.s) and the viewer's
// (uninstall/viewer_uninstaller_data.s).
#pragma once

#include <cstdint>

#include "setup/builtin_data_check.h"

struct UninstallerData {
  const std::uint8_t* frame_template;
  const std::uint8_t* question_page;  // OK (1) and Cancel (2)
  const std::uint8_t* progress_page;
  const std::uint8_t* done_page;
  const char* failure_caption;
  const char* failure_text;
  const std::uint8_t* registry_per_machine;  // RegistryKeyTables (setup/registry_tables.h)
  const std::uint8_t* registry_per_user;
  const char* opera_key;  // the Opera.ini line to remove on Windows 4 and older; null: no change
  const std::uint8_t* shortcut_list;  // RemovalLists (uninstall/file_removal.h)
  const std::uint8_t* file_list;
  BuiltinDataBlock block;
};

// Each build links one of them.
UninstallerData full_uninstaller_data();
UninstallerData viewer_uninstaller_data();
