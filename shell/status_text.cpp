/*
 * Stores the two status-bar texts in the StateBlock and draws them on request. set_status_text
 * cleans and truncates a UTF-8 text into its part's 128-byte slot, then passes that slot's pointer
 * to the status bar as an owner-drawn part. on_draw_item later paints from the same slot. The
 * slots must therefore outlive the status bar's use of them, and they do, because the block is
 * never freed.
 */
#include "shell/status_text.h"

#include <commctrl.h>

#include <cstring>

#include "runtime/gdi_wrappers.h"
#include "runtime/user_wrappers.h"
#include "runtime/utf8_codec.h"
#include "shell/state_block.h"

void set_status_text(StateBlock* state, std::uint32_t part, const char* text, std::uint32_t length) {
  if (part >= kStatusPartCount) return;
  // Status texts reach Windows later: each byte of an invalid sequence
  // becomes "_", and a long text is cut between characters.
  char* stored = state->status_texts[part];
  const char* end = text + length;
  std::uint32_t kept = 0;
  while (text < end) {
    const int sequence = utf8_sequence_length(text, end);
    // An invalid sequence advances by one byte, so each bad byte becomes one "_".
    const std::uint32_t bytes = sequence == 0 ? 1 : static_cast<std::uint32_t>(sequence);
    // Stops before a character that would pass 127 bytes. With 126 bytes kept, a 2-byte character
    // makes 128 and ends the copy, leaving 126.
    if (kept + bytes > kStatusTextBytes - 1) break;
    // An embedded NUL is replaced as well, so the stored text is not cut short at that point.
    if (sequence == 0 || *text == 0) {
      stored[kept] = '_';
    } else {
      std::memcpy(stored + kept, text, bytes);
    }
    kept += bytes;
    text += bytes;
  }
  stored[kept] = 0;
  // The status bar keeps the pointer and asks the main window to draw the part.
  if (state->status_bar != nullptr) {
    call_send_message(state->status_bar, SB_SETTEXTA, part | SBT_OWNERDRAW, reinterpret_cast<LPARAM>(stored));
  }
}

void set_status_text(StateBlock* state, std::uint32_t part, const char* text) {
  set_status_text(state, part, text, static_cast<std::uint32_t>(std::strlen(text)));
}

LRESULT on_draw_item(StateBlock* state, HWND, UINT, WPARAM wparam, LPARAM lparam) {
  if (wparam != kStatusBarId) return FALSE;
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
  // An item id outside the two parts draws an empty, opaque part.
  const char* text = item->itemID < kStatusPartCount ? state->status_texts[item->itemID] : "";
  const HDC dc = item->hDC;
  const HGDIOBJ previous = call_select_object(dc, state->status_font);
  call_set_bk_color(dc, call_get_sys_color(COLOR_3DFACE));
  // Indents the text by a quarter of the font height. ETO_OPAQUE fills the whole part rectangle
  // with the face colour.
  call_ext_text_out(dc, item->rcItem.left + state->status_font_height / 4, item->rcItem.top, ETO_OPAQUE,
                    &item->rcItem, text, static_cast<std::uint32_t>(std::strlen(text)), nullptr);
  call_select_object(dc, previous);
  return TRUE;
}
