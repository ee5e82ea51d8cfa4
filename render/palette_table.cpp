/*
 * Builds the 236-entry colour table at compile time and maps a palette index to its packed RGB
 * value. make_table copies 64 fixed entries for indices 10 to 73 and writes three 29-entry ramps
 * for 74 to 160. It then fills 161 to 245 by mirroring 75 to 159 about cyan, and palette_rgb reads
 * the finished table.
 */
#include "render/palette_table.h"


namespace {

// Indices 10 to 73: fixed colours (grays, the named colours, inequality faces).
constexpr PaletteRgb kFixedEntries[64] = {
    {200, 200, 255}, {220, 220, 255}, {200, 200, 255}, {200, 200, 150},  // 10
    {180, 180, 255}, {225, 225, 0},   {210, 210, 0},   {200, 200, 0},    // 14
    {245, 245, 100}, {255, 255, 200}, {0, 0, 0},       {255, 255, 0},    // 18
    {255, 255, 255}, {169, 169, 169}, {196, 196, 196}, {255, 0, 0},      // 22
    {235, 0, 0},     {215, 0, 0},     {195, 0, 0},     {175, 0, 0},      // 26
    {255, 128, 64},  {253, 253, 255}, {255, 201, 36},  {140, 140, 160},  // 30
    {200, 200, 255}, {255, 200, 200}, {100, 100, 255}, {255, 255, 100},  // 34
    {169, 169, 169}, {254, 255, 0},   {249, 255, 0},   {245, 255, 0},    // 38
    {240, 255, 0},   {236, 255, 0},   {232, 255, 0},   {227, 255, 0},    // 42
    {222, 255, 0},   {218, 255, 0},   {100, 0, 100},   {210, 100, 210},  // 46
    {198, 98, 198},  {183, 83, 183},  {100, 0, 100},   {255, 255, 100},  // 50
    {255, 255, 255}, {255, 169, 255}, {255, 174, 255}, {255, 179, 255},  // 54
    {255, 184, 255}, {255, 189, 255}, {255, 194, 255}, {255, 199, 255},  // 58
    {255, 204, 255}, {255, 209, 255}, {93, 255, 0},    {76, 255, 0},     // 62
    {52, 255, 0},    {17, 255, 0},    {0, 255, 31},    {0, 255, 61},     // 66
    {0, 0, 255},     {255, 0, 0},     {192, 0, 255},   {255, 0, 192},    // 70
};

// The hue ramp's first half, red (74) to cyan (160): three runs of 29 entries
// in which one channel varies.
constexpr std::uint8_t kRisingGreen[29] = {0,   43,  69,  88,  103, 115, 126, 136, 145, 153,
                                           160, 167, 173, 180, 185, 191, 196, 202, 207, 211,
                                           216, 221, 225, 230, 235, 239, 243, 248, 252};
constexpr std::uint8_t kFallingRed[29] = {254, 249, 245, 240, 236, 232, 227, 222, 218, 213,
                                          208, 203, 198, 193, 187, 182, 176, 169, 162, 155,
                                          148, 139, 130, 119, 107, 93,  76,  52,  17};
constexpr std::uint8_t kRisingBlue[29] = {31,  61,  82,  98,  112, 123, 133, 142, 150, 158,
                                          165, 171, 178, 183, 189, 195, 200, 205, 210, 215,
                                          219, 224, 229, 233, 237, 242, 246, 251, 255};

// Index 160 is the last entry of the blue ramp and the centre of the mirror; it is written once
// and never mirrored.
constexpr std::uint32_t kCyan = 160;

// Every table position is written exactly once: 0 to 63 from the fixed entries, 64 to 150 by the
// ramps and 151 to 235 by the mirror, so no zero-initialised entry survives.
constexpr std::array<PaletteRgb, kOwnColourCount> make_table() {
  std::array<PaletteRgb, kOwnColourCount> table{};
  for (std::uint32_t k = 0; k < 64; ++k) table[k] = kFixedEntries[k];
  for (std::uint32_t k = 0; k < 29; ++k) {
    // A ramp's table position is its palette index minus kFirstOwnColour; for k = 0 the three runs
    // start at table positions 64, 93 and 122.
    table[74 - kFirstOwnColour + k] = {255, kRisingGreen[k], 0};
    table[103 - kFirstOwnColour + k] = {kFallingRed[k], 255, 0};
    table[132 - kFirstOwnColour + k] = {0, 255, kRisingBlue[k]};
  }
  // The second half mirrors the first about cyan with green and blue exchanged.
  for (std::uint32_t j = 1; j <= kLastOwnColour - kCyan; ++j) {
    // For j = 1, index 161 copies index 159, and for j = 85, index 245 copies index 75; the source
    // lies below cyan, so the ramps have always written it already.
    const PaletteRgb mirror = table[kCyan - j - kFirstOwnColour];
    table[kCyan + j - kFirstOwnColour] = {mirror.red, mirror.blue, mirror.green};
  }
  return table;
}

}  // namespace

constexpr std::array<PaletteRgb, kOwnColourCount> kPaletteColourTable = make_table();

std::uint32_t palette_rgb(std::uint32_t index) {
  // The system's entries and any index past 255 give 0, the same value as RGB black.
  if (index < kFirstOwnColour || index > kLastOwnColour) return 0;
  const PaletteRgb& entry = kPaletteColourTable[index - kFirstOwnColour];
  // Packs as 0x00RRGGBB, so the entry {255, 128, 64} gives 0x00FF8040.
  return std::uint32_t{entry.red} << 16 | std::uint32_t{entry.green} << 8 | entry.blue;
}
