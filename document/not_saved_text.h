// The text of the box that tells the user a save failed: what may have kept
// the file from being written, and where the old file's contents are.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kNotSavedTextSize = 0x800;  // room for a backup name of kPathSize bytes

// `text` (kNotSavedTextSize bytes) gets the box's text, UTF-8. `stranded_backup`
// is save_current_document's: empty when the file keeps what it held, else
// the name of the file that holds it now (at most kPathSize bytes are read).
void make_not_saved_text(const char* stranded_backup, char* text);
