#include "shell/status_text.h"

#include <cstring>

#include "runtime/utf8_codec.h"
#include "shell/state_block.h"

void set_status_text(StateBlock* state, std::uint32_t part, const char* text, std::uint32_t length) {
  // Status texts reach Windows later: each byte of an invalid sequence
  // becomes "_", and a long text is cut between characters.
  char* stored = state->status_texts[part];
  const char* end = text + length;
  std::uint32_t kept = 0;
  while (text < end) {
    const int sequence = utf8_sequence_length(text, end);
    const std::uint32_t bytes = sequence == 0 ? 1 : static_cast<std::uint32_t>(sequence);
    if (kept + bytes > kStatusTextBytes - 1) break;
    if (sequence == 0 || *text == 0) {
      stored[kept] = '_';
    } else {
      std::memcpy(stored + kept, text, bytes);
    }
    kept += bytes;
    text += bytes;
  }
  stored[kept] = 0;
}
