// The plain-text form of a graph record that `qlxrun --graph` prints:
//
//   item 1: equation region 0 vector 0 parametric 0
//   axis x: samples 21 scale 1 range -3 3
//   axis y: ...            axis z: ...
//   u: steps 40 range -3 3
//   v: steps 40 range -3 3
//   flags: mesh box perspective time
//   view: standard azimuth .5 elevation -.62 camera 0 -.5 0
//
// Items are listed in the record's order (the reverse of the written order).
// Kinds: equation, less, atmost, and, vector, rectangular, cylindrical,
// spherical. Numbers are printed as the status bar prints them.
#pragma once

#include <cstdio>

struct GraphRecord;
struct StateBlock;

void print_graph_record(StateBlock* state, const GraphRecord* record, std::FILE* out);
