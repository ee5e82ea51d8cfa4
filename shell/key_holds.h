// The rotation keys: how long each was held, measured on the animation clock
// at the messages' own time stamps, for the frame step to turn and zoom by.
#pragma once

#include <windows.h>

#include <cstdint>

struct KeyHoldRecord;
struct StateBlock;

// Indices of the hold records, in RotationKeyTable's order.
enum RotationKey : std::uint32_t { kKeyLeft, kKeyRight, kKeyUp, kKeyDown, kKeyHome, kKeyPageUp, kKeyPageDown };

// The virtual key of each record.
extern const std::uint8_t RotationKeyTable[];

// The record index of a virtual key, or -1 for any other key.
int find_rotation_key(WPARAM virtual_key);

// A key goes down (ignored while it is already held: auto-repeat) or up, at
// animation-clock time `now`. Going down sets the redraw bit.
void press_rotation_key(StateBlock* state, std::uint32_t key, std::uint32_t now);
void release_rotation_key(StateBlock* state, std::uint32_t key, std::uint32_t now);
// Every held key goes up at `now`, as its key-up would.
void release_rotation_keys(StateBlock* state, std::uint32_t now);

// The milliseconds a record gives a frame at `now`: its held time, plus the
// time since its press time while the key is still down (which then moves
// the press time to `now` and keeps the redraw bit set).
std::uint32_t take_key_hold(StateBlock* state, KeyHoldRecord* record, std::uint32_t now);
