// What a setup program's run needs from its built-in data block: templates,
// texts, tables and the archive, each read in place, and the block's extent
// with the checksum the build stored outside it.
#pragma once

#include <cstdint>

#include "setup/builtin_data_check.h"

struct SetupProgramData {
  const std::uint8_t* frame_template;
  const std::uint8_t* question_page;  // the welcome page, with OK (1) and Cancel (2)
  const std::uint8_t* progress_page;
  const std::uint8_t* done_page;
  const char* caption;           // of the failure box
  const char* failure_text;      // before the two codes
  const char* failure_help;      // after them
  const char* mime_type;
  const std::uint8_t* opera_value;  // table string of the Opera.ini line
  const std::uint8_t* registry_per_machine;
  const std::uint8_t* registry_per_user;
  const std::uint8_t* shortcut_table;
  const std::uint8_t* archive;
  BuiltinDataBlock block;
};
