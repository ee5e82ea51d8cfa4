// PlotArena: records of one size taken during one plot and all given back
// together when it ends, so that a plot never leaves memory behind however
// its records were passed around. Records come from pool chunks; a record
// given back early is reused before the chunk grows.
#pragma once

#include <cstdint>

struct StateBlock;

struct PlotArena {
  std::uint32_t record_size;  // a multiple of 4, at least 4
  void* free_records;         // records given back, linked through their first word
  void* chunks;               // chunks taken from the pool, linked through their first word
  std::uint8_t* next;         // next unused byte of the newest chunk
  std::uint8_t* end;          // end of the newest chunk
};

void open_plot_arena(PlotArena* arena, std::uint32_t record_size);
void* take_arena_record(StateBlock* state, PlotArena* arena);  // contents undefined
void give_arena_record(PlotArena* arena, void* record);
// Gives every chunk back to the pool; the arena is then empty and reusable.
void close_plot_arena(StateBlock* state, PlotArena* arena);
