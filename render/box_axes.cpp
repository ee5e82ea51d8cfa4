#include "render/box_axes.h"

#include <cmath>

#include "formula/number_text.h"
#include "formula/text_node.h"
#include "render/colour_codes.h"
#include "render/float_to_int.h"
#include "render/graph_record.h"
#include "render/pixel_format.h"
#include "render/render_frame.h"
#include "render/segment_draw.h"
#include "render/view_presets.h"
#include "runtime/gdi_wrappers.h"
#include "shell/state_block.h"

namespace {

constexpr std::int32_t kAxisDigits = 10;
constexpr std::uint8_t kAxisX = 0, kAxisY = 1, kAxisZ = 2;

// Anchor of a text between the edge's ends e1 (the end it belongs to) and
// e2: the letter at the middle, a number a tenth of the way from e1.
enum class Anchor { kMiddle, kNearFirst };

int slot_of_axis(const RenderFrame* frame, std::uint8_t axis) {
  for (int slot = 0; slot < 3; ++slot) {
    if (frame->slot_axes[slot] == axis) return slot;
  }
  return 0;
}

// Whether the edge's coordinate on `axis` is that axis' smaller (or larger)
// outer-box end, compared exactly.
bool at_end(const RenderFrame* frame, const double ends[6], std::uint8_t axis, bool larger) {
  const int slot = slot_of_axis(frame, axis);
  const double far_end = frame->box_far[slot], near_end = frame->box_near[slot];
  return ends[slot] == (larger ? larger_of(far_end, near_end) : smaller_of(far_end, near_end));
}

bool carries_labels(const RenderFrame* frame, const double ends[6], std::uint8_t axis) {
  const bool textbook = (frame->record->flags & kGraphViewMask) == kViewTextbook;
  switch (axis) {
    case kAxisX:
      return at_end(frame, ends, kAxisY, textbook) && at_end(frame, ends, kAxisZ, false);
    case kAxisY:
      return at_end(frame, ends, kAxisX, true) && at_end(frame, ends, kAxisZ, false);
    default:
      return at_end(frame, ends, kAxisX, !textbook) && at_end(frame, ends, kAxisY, true);
  }
}

// Writes `text` beside the edge: offset by D perpendicular to it (or by D
// diagonally when its ends meet on the screen), on the side away from the
// centre of the drawing area, with the text's near corner at that point.
void draw_text(RenderFrame* frame, const double ends[6], int end, Anchor anchor, const char* text,
               std::uint32_t length) {
  StateBlock* state = frame->state;
  const HDC dc = state->backbuffer_dc;
  if (dc == nullptr) return;
  ScreenVertex vertices[2] = {};
  const long double first[3] = {ends[0], ends[1], ends[2]};
  const long double second[3] = {ends[3], ends[4], ends[5]};
  normalise_plot_point(frame, first, &vertices[0]);
  normalise_plot_point(frame, second, &vertices[1]);
  vertices[0].next = &vertices[1];
  frame->projector(state, frame->matrix, &vertices[0]);
  // An end behind the eye has no screen position.
  if (((vertices[0].out_code | vertices[1].out_code) & kOutBehindEye) != 0) return;
  const ScreenVertex& e1 = vertices[end];
  const ScreenVertex& e2 = vertices[1 - end];

  const long double weight = anchor == Anchor::kMiddle ? 0.5L : 0.9L;
  const long double mx = weight * e1.screen_x + (1 - weight) * e2.screen_x;
  const long double my = weight * e1.screen_y + (1 - weight) * e2.screen_y;
  const long double offset = frame->label_font_size;
  const long double dx = static_cast<long double>(e2.screen_x) - e1.screen_x;
  const long double dy = static_cast<long double>(e2.screen_y) - e1.screen_y;
  const long double span = std::sqrt(dx * dx + dy * dy);
  long double ox, oy;
  if (span > 0) {
    ox = -offset * dy / span;
    oy = offset * dx / span;
  } else {
    ox = oy = offset * std::sqrt(0.5L);
  }
  if (ox * (state->screen_centre.x - mx) + oy * (state->screen_centre.y - my) >= 0) {
    ox = -ox;
    oy = -oy;
  }
  std::int32_t x = round_to_int32(mx + ox);
  std::int32_t y = round_to_int32(my + oy);
  if (ox < 0) {
    SIZE size{};
    if (is_failure(try_get_text_extent_point(dc, text, length, &size))) return;
    x -= size.cx;
  }
  if (oy < 0) y -= state->backbuffer_font_height;
  // A label that cannot be drawn is left out; the plot goes on.
  try_ext_text_out(dc, x, y, 0, nullptr, text, length, nullptr);
}

}  // namespace

double larger_of(double a, double b) { return a > b ? a : b; }
double smaller_of(double a, double b) { return a < b ? a : b; }

void draw_box_edge(RenderFrame* frame, const double ends[6]) {
  const StateBlock* state = frame->state;
  const std::uint32_t index = state->background_colour == kSurfaceBlack ? kPaletteWhite : kPaletteBlack;
  draw_segment_coloured(frame, ends, palette_pixel(state, index));
}

void draw_axes(RenderFrame* frame, const double ends[6], int slot) {
  const std::uint8_t axis = frame->slot_axes[slot];
  if (!carries_labels(frame, ends, axis)) return;
  draw_axis_letter(frame, ends, static_cast<char>('x' + axis));
  draw_axis_number(frame, ends, 0, ends[slot]);
  draw_axis_number(frame, ends, 1, ends[3 + slot]);
}

void draw_axis_letter(RenderFrame* frame, const double ends[6], char letter) {
  const char text[2] = {letter, '\0'};
  draw_text(frame, ends, 0, Anchor::kMiddle, text, 1);
}

void draw_axis_number(RenderFrame* frame, const double ends[6], int end, double value) {
  StateBlock* state = frame->state;
  const std::int32_t digits = state->significant_digits;
  state->significant_digits = kAxisDigits;
  TextNode* text = format_number(state, value);
  state->significant_digits = digits;
  draw_text(frame, ends, end, Anchor::kNearFirst, text->bytes, text->length);
  text->node_class->release(state, text);
}
