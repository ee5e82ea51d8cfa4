/*
 * Makes, draws and drops the start-up welcome screen. create_welcome_font sizes a 36-point font
 * from the back buffer's vertical resolution. draw_welcome_screen paints the hint, the rights,
 * version and wrapped notice lines in the status font, then adds the big name only while that font
 * exists. dismiss_welcome_screen sets the flag bit and frees the font, and after that
 * draw_welcome_screen skips the name.
 */
#include "shell/welcome_screen.h"

#include <cstring>

#include "runtime/gdi_wrappers.h"
#include "runtime/user_wrappers.h"
#include "shell/point_size.h"
#include "shell/product_texts.h"
#include "shell/state_block.h"

namespace {

constexpr int kWelcomeFontPoints = 36;
constexpr UINT kNoticeFormat = DT_WORDBREAK | DT_NOPREFIX;

void draw_line(HDC dc, int x, int y, const char* text) {
  call_ext_text_out(dc, x, y, 0, nullptr, text, static_cast<std::uint32_t>(std::strlen(text)), nullptr);
}

}  // namespace

void create_welcome_font(StateBlock* state) {
  const int pixels_per_inch = call_get_device_caps(state->backbuffer_dc, LOGPIXELSY);
  state->welcome_font_height = points_to_pixels(kWelcomeFontPoints, pixels_per_inch);
  state->welcome_font = call_create_font(state->welcome_font_height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                         ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                         VARIABLE_PITCH | FF_SWISS, "Arial");
  // The inner call selects the font and the outer call puts the previous object back, so the
  // window DC ends as it was.
  call_select_object(state->window_dc, call_select_object(state->window_dc, state->welcome_font));
}

// The text colour and background mode are the back buffer's: white on a
// black background, black otherwise.
void draw_welcome_screen(StateBlock* state) {
  const HDC dc = state->backbuffer_dc;
  const int line = state->status_font_height;
  const int bottom = state->clip_rect.bottom;
  // The clip rectangle's right edge is inclusive, so one is added to get the width.
  const int width = state->clip_rect.right + 1;
  const HGDIOBJ previous = call_select_object(dc, state->status_font);
  draw_line(dc, 0, 0, kOpenOrEditHint);
  draw_line(dc, 0, bottom - line, kWelcomeRightsLine);
  draw_line(dc, 0, bottom - 2 * line, kWelcomeVersionLine);

  // The notice, wrapped to the width, stands directly above the version line.
  RECT notice = {0, bottom - 2 * line, width, bottom - 2 * line};
  // DT_CALCRECT only measures: it grows notice.bottom downward to fit the wrapped text, using a
  // rectangle whose top is the version line.
  call_draw_text(dc, kWelcomeNotice, -1, &notice, kNoticeFormat | DT_CALCRECT);
  const int rise = notice.bottom - (bottom - 2 * line);
  notice.top -= rise;
  notice.bottom -= rise;
  call_draw_text(dc, kWelcomeNotice, -1, &notice, kNoticeFormat);

  if (state->welcome_font != nullptr) {
    call_select_object(dc, state->welcome_font);
    // The name ends at mid-height and the viewer word starts there, so the two stack around the
    // middle.
    draw_line(dc, 0, bottom / 2 - state->welcome_font_height, kProgramName);
#ifdef QLX_VIEWER
    draw_line(dc, 0, bottom / 2, kWelcomeViewerWord);
#endif
  }
  call_select_object(dc, previous);
}

void dismiss_welcome_screen(StateBlock* state) {
  state->extra_flags |= kExtraWelcomeDismissed;
  // A second call only sets the bit again, since the font is already null.
  if (state->welcome_font == nullptr) return;
  call_delete_object(state->welcome_font);
  state->welcome_font = nullptr;
}
