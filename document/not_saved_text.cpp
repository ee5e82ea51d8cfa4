/*
 * Assembles the failed-save message from fixed parts: the possible causes, then either a sentence
 * saying the file is unchanged or the stranded backup's name between two explaining parts. The
 * static_assert shows that the longest case, a backup name of kPathSize - 1 characters, fits
 * kNotSavedTextSize with its terminator.
 */
#include "document/not_saved_text.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "runtime/paths.h"

namespace {

constexpr char kCauses[] =
    "The graph was not saved.  Quorlax could not write the file: the folder may no longer exist, the disk may "
    "be full, the file may be read-only or be a folder, or another program may be using the file.\r\n\r\n";
constexpr char kOldFileKept[] = "The file keeps what it held before.";
constexpr char kOldFileMoved[] =
    "The file's old contents could not be put back under its name.  They are now in the file\r\n\r\n";
constexpr char kRenameToRestore[] = "\r\n\r\nRename that file to get them back.";

// Each sizeof counts a NUL; taking away two of the three leaves exactly one byte for the final
// terminator.
static_assert(sizeof kCauses + sizeof kOldFileMoved + (kPathSize - 1) + sizeof kRenameToRestore - 2 <=
              kNotSavedTextSize);

// Puts `part` at text + *at, without a terminator.
void put(std::string_view part, char* text, std::uint32_t* at) {
  // No bound is checked here; the static_assert above covers the longest text.
  std::memcpy(text + *at, part.data(), part.size());
  *at += static_cast<std::uint32_t>(part.size());
}

}  // namespace

void make_not_saved_text(const char* stranded_backup, char* text) {
  std::uint32_t at = 0;
  put(kCauses, text, &at);
  if (stranded_backup[0] == 0) {
    put(kOldFileKept, text, &at);
  } else {
    // The search stops after kPathSize - 1 characters, so an unterminated name is cut there rather
    // than read past its buffer.
    const char* end = std::find(stranded_backup, stranded_backup + (kPathSize - 1), '\0');
    put(kOldFileMoved, text, &at);
    put(std::string_view(stranded_backup, static_cast<std::size_t>(end - stranded_backup)), text, &at);
    put(kRenameToRestore, text, &at);
  }
  // put writes no terminator, so the text is ended once, here.
  text[at] = 0;
}
