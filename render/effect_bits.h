// The renderer's effect bits in StateBlock.flags and StateBlock.extra_flags.
// The appliers (render/plot_settings.h) set them; the frame step clears the
// first three before it clears the back buffer, so the background is never
// blended.
#pragma once

#include <cstdint>

inline constexpr std::uint8_t kEffectTransparency = 0x10;    // flags
inline constexpr std::uint8_t kEffectShading = 0x20;         // flags
inline constexpr std::uint8_t kEffectHighlight = 0x40;       // flags
inline constexpr std::uint8_t kEffectVectorShading = 0x80;   // flags
inline constexpr std::uint8_t kEffectVectorHighlight = 0x01; // extra_flags
