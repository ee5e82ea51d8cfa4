// The line drawer: one prepared EdgeRecord, in one of five kinds chosen by its
// step S (x change per row, 32.32) and rows. Each kind is written as the
// position of its runs at row j, so that rows above the drawing area are
// skipped with one 64-bit product and every row is limited to the area:
//
//   horizontal     rows = 0: dx + 1 pixels from the first point rightward.
//   steep right    integer part of S is 0: one pixel per row at
//                  x0 + floor((2^31 + j*S) / 2^32).
//   steep left     integer part of S is -1: one pixel per row at
//                  x0 + floor((2^31 - 1 + j*S) / 2^32).
//   shallow right  integer part at least 1: with H = ceil(S / 2), row j ends
//                  at x0 + floor((H + j*S) / 2^32) and the next row starts
//                  one further right; the line stops at x0 + dx.
//   shallow left   integer part at most -2: with H = floor(S / 2), row j
//                  starts (leftmost) at x0 + floor((H + j*S) / 2^32) + 1 and
//                  the next row ends one further left; the line stops at
//                  x0 + dx.
//
// These are the accumulator runs of the classic incremental drawer written
// in closed form; the pixels drawn are exactly the unclipped line's pixels
// that lie inside the drawing area.
#include <algorithm>

#include "render/raster.h"
#include "render/span_writers.h"
#include "shell/state_block.h"

namespace {

constexpr Fixed kHalfUp = Fixed{1} << 31;
constexpr Fixed kHalfDown = kHalfUp - 1;

// Position at row j of a run formula: floor((base + j * S) / 2^32).
struct RowPosition {
  Fixed accumulator;
  Fixed step;
  RowPosition(Fixed base, std::int64_t row, Fixed s) : accumulator(fixed_add(base, fixed_multiply(row, s))), step(s) {}
  std::int64_t column() const { return fixed_floor(accumulator); }
  void advance() { accumulator = fixed_add(accumulator, step); }
};

template <typename Span>
void draw_line(StateBlock* state, const EdgeRecord* edge, const Span& span) {
  const ClipRect& clip = state->clip_rect;
  if (is_empty_area(clip) || (edge->first_out_code & edge->last_out_code) != 0) return;

  const std::int64_t x0 = edge->first_x;
  const std::int64_t y0 = edge->first_y;
  const auto paint = [&](std::int64_t y, std::int64_t first, std::int64_t last) {
    first = std::max<std::int64_t>(first, clip.left);
    last = std::min<std::int64_t>(last, clip.right);
    if (last >= first) span(state->row_table[y], static_cast<std::int32_t>(first), static_cast<std::int32_t>(last));
  };

  if (edge->rows <= 0) {
    if (y0 >= clip.top && y0 <= clip.bottom) paint(y0, x0, x0 + edge->dx);
    return;
  }

  // Rows j_first..j_last of the line lie inside the area.
  const std::int64_t j_first = std::max<std::int64_t>(0, std::int64_t{clip.top} - y0);
  const std::int64_t j_last = std::min<std::int64_t>(edge->rows, std::int64_t{clip.bottom} - y0);
  if (j_first > j_last) return;

  const Fixed s = edge->step;
  const std::int64_t whole = fixed_floor(s);
  const std::int64_t end_x = x0 + edge->dx;

  if (whole == 0 || whole == -1) {
    RowPosition at(whole == 0 ? kHalfUp : kHalfDown, j_first, s);
    for (std::int64_t j = j_first; j <= j_last; ++j, at.advance()) {
      const std::int64_t x = x0 + at.column();
      paint(y0 + j, x, x);
    }
  } else if (whole > 0) {
    const Fixed half = (s >> 1) + (s & 1);  // ceiling of S / 2
    std::int64_t start = j_first == 0 ? x0 : x0 + RowPosition(half, j_first - 1, s).column() + 1;
    RowPosition at(half, j_first, s);
    for (std::int64_t j = j_first; j <= j_last && start <= clip.right; ++j, at.advance()) {
      const std::int64_t end = std::min(x0 + at.column(), end_x);
      paint(y0 + j, start, end);
      start = x0 + at.column() + 1;
    }
  } else {
    const Fixed half = s >> 1;  // floor of S / 2
    std::int64_t end = j_first == 0 ? x0 : x0 + RowPosition(half, j_first - 1, s).column();
    RowPosition at(half, j_first, s);
    for (std::int64_t j = j_first; j <= j_last && end >= clip.left; ++j, at.advance()) {
      const std::int64_t start = std::max(x0 + at.column() + 1, end_x);
      paint(y0 + j, start, end);
      end = x0 + at.column();
    }
  }
}

}  // namespace

void draw_line_8bit(StateBlock* state, const EdgeRecord* edge) {
  draw_line(state, edge, PaletteSpan{static_cast<std::uint8_t>(edge->colour)});
}

void draw_line_32bit(StateBlock* state, const EdgeRecord* edge) {
  draw_line(state, edge, TrueColourSpan{edge->colour});
}
