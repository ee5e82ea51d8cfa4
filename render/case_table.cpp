/*
 * Builds the 256-entry cell case table at compile time from 128 text rows of edge names. parse_row
 * turns each row into CellEdge codes and polygon sizes, and parse_edge_name maps each three-letter
 * name to its enum value. Case 255 - n has every corner sign flipped, so it cuts the same edges as
 * case n; build_case_table reuses row n for it with the colour swap inverted. Every check throws
 * inside a consteval function, so a malformed row fails the build instead of reaching the
 * renderer.
 */
#include "render/case_table.h"

#include <array>

namespace {

// One text row holds the swap flag as stored for case n and its polygons written as names such as
// X01. Each name is a direction letter followed by the two corner digits of the other slots.
struct CaseRowText {
  bool swap_colours;
  const char* polygons;  // edge names, blank-separated; polygons separated by ';'
};

// Cases 1 to 127; case 255 - n reuses row n. A row swaps the colours exactly
// when its polygons wind clockwise as seen from the corners whose sign is set,
// which is what keeps the two faces of a surface apart from cell to cell.
// Rows 111, 123 and 125 wind counter-clockwise seen from their set corners
// and therefore keep the colours.
constexpr CaseRowText kCaseRows[128] = {
    {false, ""},  // 0
    {true, "Y11 X11 Z11"},  // 1
    {true, "X01 Y11 Z10"},  // 2
    {true, "X11 Z11 Z10 X01"},  // 3
    {true, "X11 Y01 Z01"},  // 4
    {true, "Y01 Z01 Z11 Y11"},  // 5
    {true, "Y11 Z10 X01; Y11 X01 Y01; Y01 X11 Y11; Y01 Z01 X11"},  // 6
    {true, "Z11 Z10 X01 Y01 Z01"},  // 7
    {true, "Y01 X01 Z00"},  // 8
    {true, "Y11 X11 Z11; Y11 X01 X11; X11 X01 Y01; Y01 X01 Z00"},  // 9
    {true, "Z00 Y01 Y11 Z10"},  // 10
    {true, "Z10 Z00 Y01 X11 Z11"},  // 11
    {true, "X01 Z00 Z01 X11"},  // 12
    {true, "Z01 Z11 Y11 X01 Z00"},  // 13
    {true, "Z00 Z01 X11 Y11 Z10"},  // 14
    {true, "Z11 Z10 Z00 Z01"},  // 15
    {true, "X10 Y10 Z11"},  // 16
    {true, "Y11 X11 X10 Y10"},  // 17
    {true, "Y11 Z10 X01; Y11 Z11 Z10; Z11 Y10 Z10; Z11 X10 Y10"},  // 18
    {true, "X11 X10 Y10 Z10 X01"},  // 19
    {true, "Y01 Z01 X11; Z01 X10 X11; X11 X10 Z11; Z11 X10 Y10"},  // 20
    {true, "Y11 Y01 Z01 X10 Y10"},  // 21
    {true, "Y11 Z10 X01; Y01 Z01 X11; Z11 X10 Y10"},  // 22
    {false, "Y01 X01 Z10 Y10 X10 Z01"},  // 23
    {true, "Y01 X01 Z00; Z11 X10 Y10"},  // 24
    {true, "Y01 X01 Z00; Y11 X11 X10; Y11 X10 Y10"},  // 25
    {true, "Z11 X10 Y10; Z00 Y01 Y11; Z00 Y11 Z10"},  // 26
    {true, "X10 Y10 Z10; X10 Z10 Z00; X10 Z00 Y01; X10 Y01 X11"},  // 27
    {true, "Z11 X10 Y10; X01 Z00 Z01; X01 Z01 X11"},  // 28
    {true, "Y10 Y11 X01; Y10 X01 Z00; Y10 Z00 Z01; Y10 Z01 X10"},  // 29
    {false, "Y11 X11 Z11; Z00 Z10 Y10; Z00 Y10 X10; Z00 X10 Z01"},  // 30
    {false, "Z00 Z10 Y10 X10 Z01"},  // 31
    {true, "Y10 X00 Z10"},  // 32
    {true, "Y10 X00 Z10; Y10 Z10 Y11; Y10 Y11 Z11; Y11 X11 Z11"},  // 33
    {true, "X01 Y11 Y10 X00"},  // 34
    {true, "X01 X11 Z11 Y10 X00"},  // 35
    {true, "Y10 X00 Z10; Y01 Z01 X11"},  // 36
    {true, "Y10 X00 Z10; Y01 Z01 Z11; Y01 Z11 Y11"},  // 37
    {true, "X11 Y01 Z01; X01 Y11 Y10; X01 Y10 X00"},  // 38
    {true, "Z01 Z11 Y10; Z01 Y10 X00; Z01 X00 X01; Z01 X01 Y01"},  // 39
    {true, "Y01 X01 Z00; Z00 X01 X00; X00 X01 Z10; Y10 X00 Z10"},  // 40
    {true, "Y11 X11 Z11; Y01 X01 Z00; Y10 X00 Z10"},  // 41
    {true, "Y11 Y10 X00 Z00 Y01"},  // 42
    {false, "X11 Y01 Z00 X00 Y10 Z11"},  // 43
    {true, "Y10 X00 Z10; X01 Z00 Z01; X01 Z01 X11"},  // 44
    {true, "Y10 X00 Z10; Z01 Z11 Y11; Z01 Y11 X01; Z01 X01 Z00"},  // 45
    {false, "Y11 X11 Z01; Y11 Z01 Z00; Y11 Z00 X00; Y11 X00 Y10"},  // 46
    {false, "Z01 Z00 X00 Y10 Z11"},  // 47
    {true, "Z11 X10 X00 Z10"},  // 48
    {true, "X10 X00 Z10 Y11 X11"},  // 49
    {true, "X00 X01 Y11 Z11 X10"},  // 50
    {true, "X11 X10 X00 X01"},  // 51
    {true, "X11 Y01 Z01; Z11 X10 X00; Z11 X00 Z10"},  // 52
    {true, "Y01 Z01 X10; Y01 X10 X00; Y01 X00 Z10; Y01 Z10 Y11"},  // 53
    {false, "Y11 X11 Z11; X00 X10 Z01; X00 Z01 Y01; X00 Y01 X01"},  // 54
    {false, "X00 X10 Z01 Y01 X01"},  // 55
    {true, "Y01 X01 Z00; Z11 X10 X00; Z11 X00 Z10"},  // 56
    {true, "Y01 X01 Z00; X10 X00 Z10; X10 Z10 Y11; X10 Y11 X11"},  // 57
    {false, "Y11 Y01 Z00; Y11 Z00 X00; Y11 X00 X10; Y11 X10 Z11"},  // 58
    {false, "X10 X11 Y01 Z00 X00"},  // 59
    {false, "X11 Z11 Z10; X11 Z10 X01; Z01 Z00 X01; Z01 X01 X11; X00 X10 Z11; X00 Z11 Z10; Z00 X00 X10; Z00 X10 Z01"},  // 60
    {false, "X01 Y11 Z10; Z00 X00 X10; Z00 X10 Z01"},  // 61
    {false, "Y11 X11 Z11; Z00 X00 X10; Z00 X10 Z01"},  // 62
    {false, "Z00 X00 X10 Z01"},  // 63
    {true, "Y00 X10 Z01"},  // 64
    {true, "Y00 X10 Z01; Z01 X10 X11; X11 X10 Z11; Y11 X11 Z11"},  // 65
    {true, "Y11 Z10 X01; Y00 X10 Z01"},  // 66
    {true, "Y00 X10 Z01; X11 Z11 Z10; X11 Z10 X01"},  // 67
    {true, "X11 Y01 Y00 X10"},  // 68
    {true, "Y01 Y00 X10 Z11 Y11"},  // 69
    {true, "X01 Y11 Z10; X11 Y01 Y00; X11 Y00 X10"},  // 70
    {true, "Y00 X10 Z11; Y00 Z11 Z10; Y00 Z10 X01; Y00 X01 Y01"},  // 71
    {true, "Y00 X10 Z01; Y00 Z01 Y01; Y00 Y01 Z00; Y01 X01 Z00"},  // 72
    {true, "Y11 X11 Z11; Y01 X01 Z00; Y00 X10 Z01"},  // 73
    {true, "Y00 X10 Z01; Z00 Y01 Y11; Z00 Y11 Z10"},  // 74
    {true, "Y00 X10 Z01; Z10 Z00 Y01; Z10 Y01 X11; Z10 X11 Z11"},  // 75
    {true, "X11 X01 Z00 Y00 X10"},  // 76
    {false, "X01 Y11 Z11 X10 Y00 Z00"},  // 77
    {false, "X11 X10 Y00; X11 Y00 Z00; X11 Z00 Z10; X11 Z10 Y11"},  // 78
    {false, "Z10 Z11 X10 Y00 Z00"},  // 79
    {true, "Z01 Y00 Y10 Z11"},  // 80
    {true, "Y10 Y11 X11 Z01 Y00"},  // 81
    {true, "X01 Y11 Z10; Z01 Y00 Y10; Z01 Y10 Z11"},  // 82
    {true, "Y00 Y10 Z10; Y00 Z10 X01; Y00 X01 X11; Y00 X11 Z01"},  // 83
    {true, "Y00 Y10 Z11 X11 Y01"},  // 84
    {true, "Y11 Y01 Y00 Y10"},  // 85
    {false, "Y11 X11 Z11; Y00 Y01 X01; Y00 X01 Z10; Y00 Z10 Y10"},  // 86
    {false, "Y00 Y01 X01 Z10 Y10"},  // 87
    {true, "Y01 X01 Z00; Z01 Y00 Y10; Z01 Y10 Z11"},  // 88
    {true, "Y01 X01 Z00; Y10 Y11 X11; Y10 X11 Z01; Y10 Z01 Y00"},  // 89
    {false, "Y01 Z01 Z11; Y01 Z11 Y11; Y11 Y01 Z00; Y11 Z00 Z10; Y10 Y00 Z01; Y10 Z01 Z11; Y00 Z00 Z10; Y00 Z10 Y10"},  // 90
    {false, "X11 Y01 Z01; Y00 Z00 Z10; Y00 Z10 Y10"},  // 91
    {false, "Y00 Z00 X01; Y00 X01 X11; Y00 X11 Z11; Y00 Z11 Y10"},  // 92
    {false, "Y10 Y00 Z00 X01 Y11"},  // 93
    {false, "Y11 X11 Z11; Y00 Z00 Z10; Y00 Z10 Y10"},  // 94
    {false, "Y00 Z00 Z10 Y10"},  // 95
    {true, "Y00 X10 Z01; Y00 X00 X10; X10 X00 Y10; Y10 X00 Z10"},  // 96
    {true, "Y11 X11 Z11; Y10 X00 Z10; Y00 X10 Z01"},  // 97
    {true, "Y00 X10 Z01; X01 Y11 Y10; X01 Y10 X00"},  // 98
    {true, "Y00 X10 Z01; X01 X11 Z11; X01 Z11 Y10; X01 Y10 X00"},  // 99
    {true, "Y10 X00 Z10; X11 Y01 Y00; X11 Y00 X10"},  // 100
    {true, "Y10 X00 Z10; Y01 Y00 X10; Y01 X10 Z11; Y01 Z11 Y11"},  // 101
    {false, "Y11 X11 X10; Y11 X10 Y10; Y10 Y11 X01; Y10 X01 X00; Y00 Y01 X11; Y00 X11 X10; Y01 X01 X00; Y01 X00 Y00"},  // 102
    {false, "X10 Y10 Z11; Y01 X01 X00; Y01 X00 Y00"},  // 103
    {true, "Y01 X01 Z00; Y10 X00 Z10; Y00 X10 Z01"},  // 104
    {true, "Y11 X11 Z11; Y01 X01 Z00; Y10 X00 Z10; Y00 X10 Z01; Y11 X01 Z10; Y01 X11 Z01; Y10 X10 Z11; Y00 X00 Z00"},  // 105
    {false, "X00 Y00 Z00; Y11 Y01 Z01; Y11 Z01 X10; Y11 X10 Y10"},  // 106
    {false, "X11 Y01 Z01; X10 Y10 Z11; X00 Y00 Z00"},  // 107
    {false, "X00 Y00 Z00; X11 X10 Y10; X11 Y10 Z10; X11 Z10 X01"},  // 108
    {false, "X01 Y11 Z10; X10 Y10 Z11; X00 Y00 Z00"},  // 109
    {false, "X00 Y00 Z00; Y11 X11 X10; Y11 X10 Y10"},  // 110
    {false, "X00 Y00 Z00; Y00 X00 X10; X10 X00 Y10; Z11 X10 Y10"},  // 111
    {true, "Z11 Z01 Y00 X00 Z10"},  // 112
    {true, "Y11 X11 Z01 Y00 X00 Z10"},  // 113
    {false, "Z11 Y11 X01; Z11 X01 X00; Z11 X00 Y00; Z11 Y00 Z01"},  // 114
    {false, "X01 X00 Y00 Z01 X11"},  // 115
    {false, "Y00 Y01 X11; Y00 X11 Z11; Y00 Z11 Z10; Y00 Z10 X00"},  // 116
    {false, "Y01 Y11 Z10 X00 Y00"},  // 117
    {false, "Y11 X11 Z11; Y01 X01 X00; Y01 X00 Y00"},  // 118
    {false, "Y01 X01 X00 Y00"},  // 119
    {false, "X00 Y00 Z00; Z11 Z10 X01; Z11 X01 Y01; Z11 Y01 Z01"},  // 120
    {false, "X01 Y11 Z10; X11 Y01 Z01; X00 Y00 Z00"},  // 121
    {false, "X00 Y00 Z00; Y01 Z01 Z11; Y01 Z11 Y11"},  // 122
    {false, "Y01 Z01 X11; Y01 Y00 Z01; Y00 Y01 Z00; X00 Y00 Z00"},  // 123
    {false, "X00 Y00 Z00; X11 Z11 Z10; X11 Z10 X01"},  // 124
    {false, "Y11 Z10 X01; Z10 X00 X01; X01 X00 Z00; X00 Y00 Z00"},  // 125
    {false, "X00 Y00 Z00; Y11 X11 Z11"},  // 126
    {false, "X00 Y00 Z00"},  // 127
};

// A throw during consteval evaluation is not a constant expression, so any bad digit becomes a
// compile error.
consteval int binary_digit(char c) {
  if (c != '0' && c != '1') throw "edge name needs two binary digits";
  return c - '0';
}

// X and Y edges are listed as 11, 01, 10, 00 and Z edges as 11, 10, 01, 00
// (see CellEdge).
consteval CellEdge parse_edge_name(char direction, char first, char second) {
  // Subtracting from 1 maps the digits "11" to offset 0 and "00" to offset 3, which follows the
  // listing order of the enum.
  const int a = 1 - binary_digit(first);
  const int b = 1 - binary_digit(second);
  switch (direction) {
    // X01 gives a = 1 and b = 0, which yields kEdgeX11 + 1 = kEdgeX01; Y10 gives a = 0 and b = 1,
    // which yields kEdgeY11 + 2 = kEdgeY10.
    case 'X': return static_cast<CellEdge>(kEdgeX11 + 2 * b + a);
    case 'Y': return static_cast<CellEdge>(kEdgeY11 + 2 * b + a);
    // Z edges are listed 11, 10, 01, 00, so the weights are swapped: Z01 gives a = 1 and b = 0,
    // which yields kEdgeZ11 + 2 = kEdgeZ01.
    case 'Z': return static_cast<CellEdge>(kEdgeZ11 + 2 * a + b);
    default: throw "edge name must start with X, Y or Z";
  }
}

// Scans the text one character at a time. Each name adds one vertex to `edges` and to the current
// polygon; a ';' or the terminator closes the polygon and records its size. An empty row gives
// polygon_count 0.
consteval CaseTableEntry parse_row(bool swap_colours, const char* text) {
  CaseTableEntry entry{};
  entry.swap_colours = swap_colours ? 1 : 0;
  int vertices = 0;
  int in_polygon = 0;
  for (const char* p = text;; ++p) {
    if (*p == ' ') continue;
    if (*p == ';' || *p == '\0') {
      if (in_polygon != 0) {
        // Sizes are checked against 3 and kMaxPolygonVertices, and the count against
        // kMaxCasePolygons, so the fixed arrays of the entry never overflow.
        if (in_polygon < 3 || in_polygon > kMaxPolygonVertices) throw "polygon needs 3 to 6 vertices";
        if (entry.polygon_count == kMaxCasePolygons) throw "too many polygons";
        entry.polygon_sizes[entry.polygon_count++] = static_cast<std::uint8_t>(in_polygon);
        in_polygon = 0;
      } else if (*p == ';') {
        throw "empty polygon";
      }
      if (*p == '\0') break;
      continue;
    }
    // Checking both following characters keeps the scan from reading past the terminator of a
    // short name.
    if (p[1] == '\0' || p[2] == '\0') throw "truncated edge name";
    // The 24-vertex cap guards the edges array across all polygons of the row.
    if (vertices == kMaxCaseVertices) throw "too many vertices";
    entry.edges[vertices++] = parse_edge_name(p[0], p[1], p[2]);
    ++in_polygon;
    // Together with the loop's ++p, this steps over all three characters of the name.
    p += 2;
  }
  return entry;
}

consteval std::array<CaseTableEntry, 256> build_case_table() {
  std::array<CaseTableEntry, 256> table{};
  for (int n = 0; n < 128; ++n) {
    table[n] = parse_row(kCaseRows[n].swap_colours, kCaseRows[n].polygons);
    // Row 1 (only c(1,1,1) set) fills case 1 with swap 1 and case 254 with the same triangle Y11
    // X11 Z11 and swap 0.
    table[255 - n] = parse_row(!kCaseRows[n].swap_colours, kCaseRows[n].polygons);
  }
  // Row 0 stores swap 0 and, through the inversion, writes case 255 with swap 1; this resets it so
  // both empty cases match.
  table[255].swap_colours = 0;  // the empty case has nothing to swap
  return table;
}

}  // namespace

// The table is fully evaluated during compilation, so a parse error in any row stops the build.
constexpr std::array<CaseTableEntry, 256> kCaseTable = build_case_table();
