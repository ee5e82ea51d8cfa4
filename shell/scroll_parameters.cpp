/*
 * Maps the scroll box position to the parameter chosen in the Scrollbar dialog, and a parameter
 * back to a position. scroll_request_position turns a WM_VSCROLL request into a position, and
 * variable_start_position finds where a variable's value sits. apply_scroll_position writes a
 * position into a variable cell, interpolated between its minimum and maximum cells, or into a
 * slice axis' working range, then shows the result in status part 1. start_slice must run before a
 * slice is applied, because move_slab keeps whatever width the working range already has;
 * restore_axis_blocks undoes any slab.
 */
#include "shell/scroll_parameters.h"

#include <windows.h>

#include <cmath>
#include <cstring>

#include "formula/keyword_table.h"
#include "formula/number_text.h"
#include "render/graph_record.h"
#include "shell/state_block.h"
#include "shell/status_text.h"

namespace {

constexpr std::int32_t kShownDigits = 4;

// The display settings of options 108 to 113, in option order.
constexpr CellIndex kDisplaySettingCells[] = {kCellContrast, kCellTransparency, kCellShading,
                                              kCellHighlight, kCellVectorShading, kCellVectorHighlight};

AxisBlock& slice_axis(GraphRecord* record, std::int32_t option) {
  // Options 101, 102 and 103 pick axes[0], axes[1] and axes[2]; only slice options may be passed.
  return record->axes[option - kScrollOptionXSlice];
}

// 1 at the top, 0 at the bottom.
long double fraction_at(std::int32_t position) {
  // Position 0 gives 1 and kScrollBottom (32704) gives 0. kScrollSliceStart (16352) gives exactly
  // 0.5.
  return static_cast<long double>(kScrollBottom - position) / kScrollBottom;
}

// The slab moved to `position` within the axis' range, keeping its width; the
// value shown runs from the minimum at the bottom to the maximum at the top.
long double move_slab(AxisBlock& axis, std::int32_t position) {
  const long double a = axis.saved_minimum;
  const long double b = axis.saved_maximum;
  const long double width = static_cast<long double>(axis.working_maximum) - axis.working_minimum;
  // The slab's low edge slides over b - a - width, so fraction 1 puts its top at b and fraction 0
  // its bottom at a. Example: a 0, b 10, width 1 at fraction 0.5 gives 4.5 to 5.5.
  axis.working_minimum = static_cast<double>(a + (b - a - width) * fraction_at(position));
  axis.working_maximum = static_cast<double>(axis.working_minimum + width);
  const long double middle = (a + b) / 2;
  const long double centre = (static_cast<long double>(axis.working_minimum) + axis.working_maximum) / 2;
  const long double travel = b - a - width;
  // An empty range leaves the slab nowhere to travel: it stays at its centre.
  if (travel == 0) return centre;
  // The centre only travels from a + width/2 to b - width/2; scaling by (b - a) / travel stretches
  // that back to a..b. Example: a 0, b 10, width 1 at the top gives centre 9.5, shown as 5 + 4.5 *
  // 10 / 9 = 10.
  return middle + (centre - middle) * (b - a) / travel;
}

// "name := value" in status part 1; residues far below 4 * 2^-63 print as 0.
void show_parameter(StateBlock* state, const KeywordRecord* keyword, long double value) {
  volatile long double shifted = value + 4;  // kept at 64-bit precision, not folded away
  const long double shown = shifted - 4;
  // Room for the longest keyword name, the four characters of " := " and the number text.
  char text[kLongestName + 4 + kNumberTextCapacity];
  std::uint32_t length = 0;
  // Without a keyword the text starts directly with " := ".
  if (keyword != nullptr) {
    std::memcpy(text, keyword->name, keyword->length);
    length = keyword->length;
  }
  std::memcpy(text + length, " := ", 4);
  length += 4;
  length += write_number_text(shown, kShownDigits, text + length);
  // The length is passed explicitly, so the text needs no terminating NUL.
  set_status_text(state, 1, text, length);
}

}  // namespace

CellIndex scroll_option_cell(std::int32_t option) {
  // Display options 108 to 113 look their cell up in the table. Variable options 104 to 107 lie
  // three cells apart from kCellA, because each value is followed by its minimum and maximum;
  // option 105 gives kCellA + 3.
  if (is_display_setting_option(option)) return kDisplaySettingCells[option - kScrollOptionContrast];
  return static_cast<CellIndex>(kCellA + 3 * (option - kScrollOptionA));
}

bool scroll_request_position(std::uint32_t code, std::uint32_t thumb, std::int32_t current, std::int32_t* position) {
  std::int32_t step = 0;
  switch (code) {
    case SB_THUMBPOSITION:
    // The thumb position is the 16-bit HIWORD of wparam; kScrollBottom fits in it.
    case SB_THUMBTRACK: *position = static_cast<std::int32_t>(thumb); return true;
    case SB_ENDSCROLL: *position = current; return true;
    case SB_BOTTOM: *position = kScrollBottom; return true;
    case SB_TOP: *position = 0; return true;
    case SB_PAGEDOWN: step = kScrollPageStep; break;
    case SB_PAGEUP: step = -kScrollPageStep; break;
    case SB_LINEDOWN: step = kScrollLineStep; break;
    case SB_LINEUP: step = -kScrollLineStep; break;
    default: return false;
  }
  const std::int32_t moved = current + step;
  *position = moved < 0 ? 0 : moved > kScrollBottom ? kScrollBottom : moved;
  return true;
}

std::int32_t variable_start_position(double value, double minimum, double maximum) {
  const long double position =
      kScrollBottom * (static_cast<long double>(value) - maximum) / (static_cast<long double>(minimum) - maximum);
  // NaN fails both comparisons below, so it is caught first. Equal ends divide by zero, so that
  // case is named outright instead of being left to the clamps.
  if (std::isnan(position) || minimum == maximum) return kScrollBottom;
  if (position <= 0) return 0;
  if (position >= kScrollBottom) return kScrollBottom;
  // nearbyint follows the rounding mode, round to nearest under the control word loaded at
  // start-up.
  return static_cast<std::int32_t>(std::nearbyint(position));
}

GraphRecord* current_graph_record(StateBlock* state) {
  SceneObject* object = state->scene->object_cell->object;
  // Only an object whose class pointer is GraphRecordClass counts; any other scene object counts
  // as no graph.
  if (object == nullptr || object->object_class != &GraphRecordClass) return nullptr;
  return static_cast<GraphRecord*>(object);
}

void restore_axis_blocks(GraphRecord* record) {
  for (AxisBlock& axis : record->axes) {
    // Every axis is restored, not only a slice axis, so choosing a new option never leaves an
    // earlier slab in place.
    axis.working_count = axis.saved_count;
    axis.working_minimum = axis.saved_minimum;
    axis.working_maximum = axis.saved_maximum;
  }
}

void start_slice(GraphRecord* record, std::int32_t option) {
  AxisBlock& axis = slice_axis(record, option);
  const long double a = axis.saved_minimum;
  const long double b = axis.saved_maximum;
  // Example: saved range 0 to 10 with 20 samples gives half_step 0.25, so the slab runs 4.75 to
  // 5.25, one sampling step around 5.
  const long double half_step = (b - a) / axis.saved_count * 0.5L;
  const long double middle = (a + b) * 0.5L;
  axis.working_count = 2;
  axis.working_minimum = static_cast<double>(middle - half_step);
  axis.working_maximum = static_cast<double>(middle + half_step);
}

bool apply_scroll_position(StateBlock* state, std::int32_t position) {
  GraphRecord* record = current_graph_record(state);
  const std::int32_t option = state->scroll_option;
  if (record == nullptr || option == kScrollOptionOff) return false;
  if (is_slice_option(option)) {
    AxisBlock& axis = slice_axis(record, option);
    show_parameter(state, axis.cell->keyword, move_slab(axis, position));
    return true;
  }
  // cells[0], cells[1] and cells[2] are value, minimum and maximum, in the layout
  // scroll_option_cell relies on.
  VariableCell* cells = &state->variable_cells[scroll_option_cell(option)];
  const long double minimum = cells[1].value;
  const long double maximum = cells[2].value;
  // This is the inverse of variable_start_position: position 0 stores the maximum and
  // kScrollBottom the minimum. The interpolation runs in long double and is stored as double.
  cells[0].value = static_cast<double>(minimum + (maximum - minimum) * fraction_at(position));
  show_parameter(state, cells[0].keyword, cells[0].value);
  return true;
}

void restore_scroll_slice(StateBlock* state) {
  GraphRecord* record = current_graph_record(state);
  if (record == nullptr || !is_slice_option(state->scroll_option)) return;
  start_slice(record, state->scroll_option);
  // A negative scroll_position (-1, set when an option starts or the scrollbar is switched off)
  // means no position has been kept yet, so the slab starts in the middle.
  apply_scroll_position(state, state->scroll_position < 0 ? kScrollSliceStart : state->scroll_position);
}
