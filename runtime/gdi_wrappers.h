// Checked wrappers of the GDI32 functions the graphing program calls: device
// contexts, bitmaps, palettes, fonts and text, and the mapping and metafile
// calls of the clipboard picture. Text arguments are UTF-8.
//
// try_<name> returns the FailureCode (0 on success) and gives the result
// through its last argument; call_<name> returns the result and stops the
// process on failure. A wrapper with only a soft entry is call_<name> with
// the try_ shape; one without a check returns the result directly.
#pragma once

#include <windows.h>

#include <cstdint>

#include "runtime/failure_code.h"

inline constexpr FailureCode kTagBitBlt = 0xC2C22020;                   // B B, last error
inline constexpr FailureCode kTagCreateCompatibleDc = 0xC3434443;       // C C D C
inline constexpr FailureCode kTagCreateDibSection = 0xC3C45320;         // C D S, last error
inline constexpr FailureCode kTagCreateFont = 0xC3C66F55;               // C F o U, last error
inline constexpr FailureCode kTagCreatePalette = 0xC3D02020;            // C P, last error
inline constexpr FailureCode kTagDeleteObject = 0xC44F2020;             // D O
inline constexpr FailureCode kTagExtTextOut = 0xC5D44F55;               // E T O U, last error
inline constexpr FailureCode kTagGdiSetBatchLimit = 0xC7D3424C;         // G S B L, last error
inline constexpr FailureCode kTagGetSystemPaletteEntries = 0xC7D35045;  // G S P E, last error
inline constexpr FailureCode kTagGetTextExtentPoint = 0xC7D44550;       // G T E P, last error
inline constexpr FailureCode kTagRealizePalette = 0xD2D02020;           // R P, last error
inline constexpr FailureCode kTagSelectObject = 0xD34F2020;             // S O
inline constexpr FailureCode kTagSelectPalette = 0xD3E55020;            // S e P, last error
inline constexpr FailureCode kTagSetBkColor = 0xD3424320;               // S B C
inline constexpr FailureCode kTagSetBkMode = 0xD3424D20;                // S B M
inline constexpr FailureCode kTagSetTextColor = 0xD3D44320;             // S T C, last error

FailureCode try_bit_blt(HDC destination, int x, int y, int width, int height, HDC source, int source_x,
                        int source_y, DWORD operation);
void call_bit_blt(HDC destination, int x, int y, int width, int height, HDC source, int source_x, int source_y,
                  DWORD operation);
FailureCode try_create_compatible_dc(HDC dc, HDC* result);
HDC call_create_compatible_dc(HDC dc);
FailureCode call_create_dib_section(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                    DWORD offset, HBITMAP* result);
FailureCode try_delete_object(HGDIOBJ object);
void call_delete_object(HGDIOBJ object);
FailureCode try_select_object(HDC dc, HGDIOBJ object, HGDIOBJ* result);
HGDIOBJ call_select_object(HDC dc, HGDIOBJ object);
FailureCode try_gdi_set_batch_limit(DWORD limit, DWORD* result);
DWORD call_gdi_set_batch_limit(DWORD limit);
int call_get_device_caps(HDC dc, int index);

// Palettes.
FailureCode try_create_palette(const LOGPALETTE* palette, HPALETTE* result);
HPALETTE call_create_palette(const LOGPALETTE* palette);
FailureCode try_select_palette(HDC dc, HPALETTE palette, BOOL background, HPALETTE* result);
HPALETTE call_select_palette(HDC dc, HPALETTE palette, BOOL background);
FailureCode try_realize_palette(HDC dc, UINT* result);
UINT call_realize_palette(HDC dc);
FailureCode call_get_system_palette_entries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries, UINT* result);
// Fails unless the system gives exactly `count` entries (so asking for 0 fails).
FailureCode call_get_system_palette_entries_all(HDC dc, UINT start, UINT count, PALETTEENTRY* entries,
                                                UINT* result);

// Fonts and text. The counted texts of ExtTextOutW and GetTextExtentPoint32W
// are UTF-8 with their byte count; Windows is given the UTF-16 units.
FailureCode try_create_font(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                            DWORD underline, DWORD strike_out, DWORD char_set, DWORD out_precision,
                            DWORD clip_precision, DWORD quality, DWORD pitch_and_family, const char* face,
                            HFONT* result);
HFONT call_create_font(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                       DWORD underline, DWORD strike_out, DWORD char_set, DWORD out_precision,
                       DWORD clip_precision, DWORD quality, DWORD pitch_and_family, const char* face);
FailureCode try_set_bk_color(HDC dc, COLORREF colour, COLORREF* result);
COLORREF call_set_bk_color(HDC dc, COLORREF colour);
FailureCode try_set_bk_mode(HDC dc, int mode, int* result);
int call_set_bk_mode(HDC dc, int mode);
FailureCode call_set_text_color(HDC dc, COLORREF colour, COLORREF* result);
FailureCode try_ext_text_out(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text,
                             std::uint32_t count, const INT* spacing);
void call_ext_text_out(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text,
                       std::uint32_t count, const INT* spacing);
FailureCode try_get_text_extent_point(HDC dc, const char* text, std::uint32_t count, SIZE* size);
void call_get_text_extent_point(HDC dc, const char* text, std::uint32_t count, SIZE* size);

#ifndef QLX_VIEWER
// The clipboard picture: a metafile in anisotropic mapping.
inline constexpr FailureCode kTagCreateMetaFile = 0xC34D4620;  // C M F
inline constexpr FailureCode kTagCloseMetaFile = 0xC34D4620;   // C M F
inline constexpr FailureCode kTagDpToLp = 0xC450544C;          // D P T L
inline constexpr FailureCode kTagSetMapMode = 0xD34D4D20;      // S M M
inline constexpr FailureCode kTagSetWindowExtEx = 0xD3574545;  // S W E E
inline constexpr FailureCode kTagSetWindowOrgEx = 0xD3574F45;  // S W O E
inline constexpr FailureCode kTagStretchDibits = 0xD3C44942;   // S D I B, last error

// A null file name makes a memory metafile.
FailureCode try_create_meta_file(const char* file_name, HDC* result);
HDC call_create_meta_file(const char* file_name);
FailureCode try_close_meta_file(HDC dc, HMETAFILE* result);
HMETAFILE call_close_meta_file(HDC dc);
FailureCode try_dp_to_lp(HDC dc, POINT* points, int count);
void call_dp_to_lp(HDC dc, POINT* points, int count);
FailureCode try_set_map_mode(HDC dc, int mode, int* result);
int call_set_map_mode(HDC dc, int mode);
FailureCode try_set_window_ext_ex(HDC dc, int x, int y, SIZE* previous);
void call_set_window_ext_ex(HDC dc, int x, int y, SIZE* previous);
FailureCode try_set_window_org_ex(HDC dc, int x, int y, POINT* previous);
void call_set_window_org_ex(HDC dc, int x, int y, POINT* previous);
FailureCode try_stretch_dibits(HDC dc, int x, int y, int width, int height, int source_x, int source_y,
                               int source_width, int source_height, const void* bits, const BITMAPINFO* info,
                               UINT usage, DWORD operation);
void call_stretch_dibits(HDC dc, int x, int y, int width, int height, int source_x, int source_y,
                         int source_width, int source_height, const void* bits, const BITMAPINFO* info,
                         UINT usage, DWORD operation);
#endif
