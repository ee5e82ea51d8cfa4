/*
 * Builds the program's logical palette in two passes on the window DC. An all-black palette is
 * realised and deleted first. The system palette is then read back, the own colours are written
 * over indices 10 to 245, and the result is created into StateBlock.palette and realised.
 */
#include "render/palette.h"

#include "render/palette_table.h"
#include "runtime/gdi_wrappers.h"
#include "shell/state_block.h"

namespace {

// Laid out as the LOGPALETTE header followed by a full 256-entry array, so one cast hands the API
// its variable-length struct.
struct LogPalette256 {
  WORD version;
  WORD count;
  PALETTEENTRY entries[256];
};

constexpr WORD kPaletteVersion = 0x300;

const LOGPALETTE* as_logpalette(const LogPalette256& palette) { return reinterpret_cast<const LOGPALETTE*>(&palette); }

// Selects the palette (not as a background palette), realises it, and selects
// the previous one back.
void realise_once(HDC dc, HPALETTE palette) {
  const HPALETTE previous = call_select_palette(dc, palette, FALSE);
  call_realize_palette(dc);
  call_select_palette(dc, previous, FALSE);
}

}  // namespace

void build_palette(StateBlock* state) {
  const HDC dc = state->window_dc;
  LogPalette256 palette{kPaletteVersion, 256, {}};
  for (PALETTEENTRY& entry : palette.entries) entry = PALETTEENTRY{0, 0, 0, PC_NOCOLLAPSE};

  const HPALETTE black = call_create_palette(as_logpalette(palette));
  realise_once(dc, black);
  // Deleted only after realise_once has selected the previous palette back, so it is no longer
  // selected in the DC.
  call_delete_object(black);

  PALETTEENTRY system[256];
  UINT read = 0;
  if (!is_failure(call_get_system_palette_entries_all(dc, 0, 256, system, &read))) {
    for (int i = 0; i < 256; ++i) palette.entries[i] = system[i];
  }
  for (std::uint32_t i = kFirstOwnColour; i <= kLastOwnColour; ++i) {
    const PaletteRgb& own = kPaletteColourTable[i - kFirstOwnColour];
    palette.entries[i] = PALETTEENTRY{own.red, own.green, own.blue, PC_NOCOLLAPSE};
  }
  state->palette = call_create_palette(as_logpalette(palette));
  realise_once(dc, state->palette);
}
