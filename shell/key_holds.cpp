/*
 * Keeps one hold record per rotation key. Key-downs and key-ups add held milliseconds on the
 * animation clock, and each frame collects them through take_key_hold. While a key is down, its
 * press time moves to each frame's time, so each millisecond is counted once.
 */
#include "shell/key_holds.h"

#include "shell/state_block.h"

const std::uint8_t RotationKeyTable[kRotationKeyCount] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN,
                                                          VK_HOME, VK_PRIOR, VK_NEXT};

int find_rotation_key(WPARAM virtual_key) {
  for (std::uint32_t key = 0; key < kRotationKeyCount; ++key) {
    if (RotationKeyTable[key] == virtual_key) return static_cast<int>(key);
  }
  return -1;
}

void press_rotation_key(StateBlock* state, std::uint32_t key, std::uint32_t now) {
  KeyHoldRecord& record = state->key_holds[key];
  // Auto-repeat key-downs must not restart the press time, or the held time since the first press
  // would be lost.
  if (record.flags & kKeyHeld) return;
  state->flags |= kFlagRedraw;
  record.flags |= kKeyHeld;
  record.press_time = now;
}

void release_rotation_key(StateBlock* state, std::uint32_t key, std::uint32_t now) {
  KeyHoldRecord& record = state->key_holds[key];
  if (!(record.flags & kKeyHeld)) return;
  record.flags &= ~kKeyHeld;
  // Unsigned subtraction stays right across a clock wrap; for example, a press at 900 and a
  // release at 1400 add 500.
  record.held_time += now - record.press_time;
}

void release_rotation_keys(StateBlock* state, std::uint32_t now) {
  for (std::uint32_t key = 0; key < kRotationKeyCount; ++key) release_rotation_key(state, key, now);
}

std::uint32_t take_key_hold(StateBlock* state, KeyHoldRecord* record, std::uint32_t now) {
  std::uint32_t taken = record->held_time;
  record->held_time = 0;
  if (record->flags & kKeyHeld) {
    state->flags |= kFlagRedraw;
    // For example, held_time 120 and press time 1000 at now 1050 give 170, and the next frame
    // counts from 1050.
    taken += now - record->press_time;
    record->press_time = now;
  }
  return taken;
}
