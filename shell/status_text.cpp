#include "shell/status_text.h"

#include <cstring>

#include "shell/state_block.h"

namespace {

// The longest prefix of at most `limit` bytes that ends between characters.
std::uint32_t cut_at_character(const char* text, std::uint32_t length, std::uint32_t limit) {
  if (length <= limit) return length;
  std::uint32_t cut = limit;
  while (cut > 0 && (static_cast<std::uint8_t>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

}  // namespace

void set_status_text(StateBlock* state, std::uint32_t part, const char* text, std::uint32_t length) {
  char* stored = state->status_texts[part];
  const std::uint32_t kept = cut_at_character(text, length, kStatusTextBytes - 1);
  std::memcpy(stored, text, kept);
  stored[kept] = 0;
}
