// Scrollbar parameters: what the main window's vertical scroll bar drives.
// One option at a time (StateBlock.scroll_option, the Scrollbar dialog's
// radio button id): a slab one sampling step thick through the current graph
// along x, y or z, one of the variables A to D, or one of six display
// settings. Position 0 (top) is the parameter's maximum, kScrollBottom its
// minimum.
#pragma once

#include <cstdint>

#include "formula/variable_cell.h"

struct GraphRecord;
struct StateBlock;

inline constexpr std::int32_t kScrollOptionOff = 100;
inline constexpr std::int32_t kScrollOptionXSlice = 101;  // 102 y, 103 z
inline constexpr std::int32_t kScrollOptionA = 104;       // 105 to 107: B to D
inline constexpr std::int32_t kScrollOptionContrast = 108;  // 108 to 113: the display settings
inline constexpr std::int32_t kScrollOptionLast = 113;

inline constexpr std::int32_t kScrollBottom = 0x7FC0;   // the range is 0 to this: it fits WM_VSCROLL's 16 bits
inline constexpr std::int32_t kScrollLineStep = 0x3FE;
inline constexpr std::int32_t kScrollPageStep = 0x1FF0;
inline constexpr std::int32_t kScrollSliceStart = 0x3FE0;  // a slab starts in the middle of the box

// The Scrollbar dialog's first read-only field: option 104's value; each
// variable option's row holds value, minimum and maximum.
inline constexpr std::int32_t kScrollFirstField = 114;
inline constexpr std::int32_t kScrollLastField = 143;

inline bool is_slice_option(std::int32_t option) { return option >= kScrollOptionXSlice && option < kScrollOptionA; }
inline bool is_variable_option(std::int32_t option) {
  return option >= kScrollOptionA && option <= kScrollOptionLast;
}
inline bool is_display_setting_option(std::int32_t option) {
  return option >= kScrollOptionContrast && option <= kScrollOptionLast;
}

// The value cell of a variable option; its minimum and maximum cells follow it.
CellIndex scroll_option_cell(std::int32_t option);

// Where a WM_VSCROLL request (its code and its 16-bit thumb position) moves
// the scroll box from `current`: line and page steps stop at the ends;
// SB_THUMBPOSITION and SB_THUMBTRACK take the thumb position, SB_ENDSCROLL
// stays. False for a code that moves nothing.
bool scroll_request_position(std::uint32_t code, std::uint32_t thumb, std::int32_t current, std::int32_t* position);

// The position that shows `value` within [minimum, maximum], rounded to the
// nearest integer (ties to even) and kept within 0 to kScrollBottom: a value
// beyond either end takes that end; a NaN value or range, or a minimum equal
// to the maximum, takes the bottom (the minimum).
std::int32_t variable_start_position(double value, double minimum, double maximum);

// The scene's current graph record, or null when none is displayed.
GraphRecord* current_graph_record(StateBlock* state);

// Working counts and ranges back to the counts and ranges as built.
void restore_axis_blocks(GraphRecord* record);

// The slab of a slice option: the axis block gets 2 samples over one
// sampling step, (maximum - minimum) / count, around the middle of its range.
void start_slice(GraphRecord* record, std::int32_t option);

// Moves the chosen parameter to `position` (a variable's cell, or the slab
// within its axis' range) and shows its name and value in status part 1,
// with 4 significant digits. False, with nothing changed, when the option is
// Off or no graph is displayed.
bool apply_scroll_position(StateBlock* state, std::int32_t position);

// After a document run built a new graph while a slice is chosen: the slab
// again on the new graph, at the scroll bar's latest position.
void restore_scroll_slice(StateBlock* state);
