// DataGridNode: a three-dimensional grid of measured values over the plot
// box, read from a text file by read3dtextfile while its statement is
// parsed. Folding shares the node (one reference more) instead of copying
// it; compiled code samples it through the class's apply slot.
//
// File format: three counts nx, ny, nz (each rounded to the nearest integer,
// at least 2), then nx * ny * nz values, x varying fastest, then y, then z.
// Every item is an unsigned decimal number of at most 64 characters (digits
// with an optional point and fraction, or a point and digits, then an
// optional exponent). Items are separated by blanks, tabs, CRs and LFs with
// at most one comma among them; nothing comes before the first count but
// blanks, tabs, CRs and LFs. Whatever follows the last value is not read.
#pragma once

#include <cstdint>

#include "formula/expr_node.h"
#include "runtime/failure_code.h"

struct X87CallContext;

struct DataGridNode : ExprNode {
  std::uint32_t references;    // trees that hold the node; 1 after reading
  std::int32_t counts[3];      // nx, ny, nz
  std::int32_t last_index[3];  // nx - 1, ny - 1, nz - 1
  float values[];              // value (i, j, k) at (k * ny + j) * nx + i
};

// Bytes of a grid node of `value_count` values: the header and the values.
constexpr std::uint32_t data_grid_node_size(std::uint32_t value_count) { return 32 + 4 * value_count; }

// Release drops one reference and frees the node at zero; evaluation gives
// NaN (a grid has a value only inside a plot); fold and fold_number give the
// node itself with one reference more; emit writes B8 and the node's address,
// then a call of the apply slot, sample_data_grid.
extern const NodeClass DataGridClass;

// Why a grid was not read (besides the failures of opening and reading the
// file, which come through with their wrappers' codes).
inline constexpr FailureCode kFailGridNotText = 0x840000D0;       // the argument is no string literal
inline constexpr FailureCode kFailGridBadItem = 0x840000D1;       // a character the format does not allow there
inline constexpr FailureCode kFailGridItemTooLong = 0x840000D2;   // an item of more than 64 characters
inline constexpr FailureCode kFailGridEndedEarly = 0x840000D3;    // the file ends before the last value
inline constexpr FailureCode kFailGridCountTooSmall = 0x840000D4; // a count rounds below 2
inline constexpr FailureCode kFailGridTooLarge = 0x840000D5;      // sizes overflow; too short a file, or 4 GB or more
inline constexpr FailureCode kFailGridNoMemory = 0x840000D6;      // the system has no memory for the grid
inline constexpr FailureCode kFailGridCountsDiffer = 0x840000D7;  // counts other than those fixed in this run

// Reads the grid named by `argument`, a TextNode holding a path relative to
// the current directory, into a new node with one reference. The first grid
// of a document run fixes the run's sample counts (StateBlock.
// fixed_grid_counts and kExtraGridCountsFixed), once the whole grid is read;
// a later grid must have the same counts. On failure nothing is kept: the
// file is closed, the buffers are freed and *grid is null.
FailureCode read_data_grid(StateBlock* state, const ExprNode* argument, DataGridNode** grid);

// The grid's value at the current sample, called by compiled code with the
// grid in EAX (leaves EAX 0). Each axis reads its coordinate from its cell,
// but the first of x, y, z whose cell is bound to the sample record reads it
// from there. The coordinate picks the nearest of 2n - 1 points along the
// axis (the grid points and the mid-points between them) over the range the
// graph was built with; at a mid-point of the first such axis in the order
// x, y, z the value is the mean of the two grid points. A coordinate beyond
// the range takes the nearest end; a NaN coordinate, an empty or NaN range,
// or a call outside a plot gives NaN.
extern "C" void sample_data_grid(X87CallContext* context);
