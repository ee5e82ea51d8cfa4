/*
 * Each GDI call is made either directly or through call_program, and its result is tested by the
 * check that fits how that function signals failure: a nonzero result, a result that is not the
 * invalid value, or a result that is neither. Each try_ form stores the raw result before the
 * check, so a failed call still hands its caller the value GDI gave. The hard forms pass the try_
 * code to stop_if_failed along with the address they return to. Calls that take text build a word
 * array and mark which of its words are texts, so that call_program can convert them.
 */
#include "runtime/gdi_wrappers.h"

#include "runtime/call_words.h"
#include "runtime/fail_fast_entry.h"
#include "runtime/program_calls.h"
#include "runtime/result_checks.h"

FailureCode try_bit_blt(HDC destination, int x, int y, int width, int height, HDC source, int source_x,
                        int source_y, DWORD operation) {
  // BitBlt returns a BOOL, so zero is its only failure.
  return check_result_nonzero(BitBlt(destination, x, y, width, height, source, source_x, source_y, operation),
                              kTagBitBlt);
}

void call_bit_blt(HDC destination, int x, int y, int width, int height, HDC source, int source_x, int source_y,
                  DWORD operation) {
  // __builtin_return_address(0) is the address in this wrapper's caller, so that address, not one
  // in this file, is what stop_if_failed receives.
  stop_if_failed(try_bit_blt(destination, x, y, width, height, source, source_x, source_y, operation),
                 __builtin_return_address(0));
}

FailureCode try_create_compatible_dc(HDC dc, HDC* result) {
  *result = CreateCompatibleDC(dc);
  // The handle is checked as a word; a null DC fails, and *result already holds that null.
  return check_result_nonzero(as_word(*result), kTagCreateCompatibleDc);
}

HDC call_create_compatible_dc(HDC dc) {
  HDC result;
  stop_if_failed(try_create_compatible_dc(dc, &result), __builtin_return_address(0));
  return result;
}

FailureCode call_create_dib_section(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                    DWORD offset, HBITMAP* result) {
  *result = CreateDIBSection(dc, info, usage, bits, section, offset);
  // There is only a soft form, so the caller sees the null bitmap together with the tag.
  return check_result_nonzero(as_word(*result), kTagCreateDibSection);
}

// DeleteObject returns zero for an invalid handle or for an object still selected into a DC.
FailureCode try_delete_object(HGDIOBJ object) { return check_result_nonzero(DeleteObject(object), kTagDeleteObject); }

void call_delete_object(HGDIOBJ object) { stop_if_failed(try_delete_object(object), __builtin_return_address(0)); }

FailureCode try_select_object(HDC dc, HGDIOBJ object, HGDIOBJ* result) {
  *result = SelectObject(dc, object);
  // SelectObject returns the object it replaced, null on error, or HGDI_ERROR when a region fails;
  // the check used here is the one named for both the invalid value and zero.
  return check_result_not_invalid_or_zero(as_word(*result), kTagSelectObject);
}

HGDIOBJ call_select_object(HDC dc, HGDIOBJ object) {
  HGDIOBJ result;
  stop_if_failed(try_select_object(dc, object, &result), __builtin_return_address(0));
  return result;
}

FailureCode try_gdi_set_batch_limit(DWORD limit, DWORD* result) {
  *result = GdiSetBatchLimit(limit);
  // GdiSetBatchLimit answers with the previous limit and with 0 on failure, so a nonzero check
  // fits.
  return check_result_nonzero(*result, kTagGdiSetBatchLimit);
}

DWORD call_gdi_set_batch_limit(DWORD limit) {
  DWORD result;
  stop_if_failed(try_gdi_set_batch_limit(limit, &result), __builtin_return_address(0));
  return result;
}

// There is no check, because many device capabilities are legitimately 0, so a zero result says
// nothing about failure.
int call_get_device_caps(HDC dc, int index) { return GetDeviceCaps(dc, index); }

// Palettes.

FailureCode try_create_palette(const LOGPALETTE* palette, HPALETTE* result) {
  *result = CreatePalette(palette);
  return check_result_nonzero(as_word(*result), kTagCreatePalette);
}

HPALETTE call_create_palette(const LOGPALETTE* palette) {
  HPALETTE result;
  stop_if_failed(try_create_palette(palette, &result), __builtin_return_address(0));
  return result;
}

FailureCode try_select_palette(HDC dc, HPALETTE palette, BOOL background, HPALETTE* result) {
  *result = SelectPalette(dc, palette, background);
  // SelectPalette returns the palette it replaced; null means failure.
  return check_result_nonzero(as_word(*result), kTagSelectPalette);
}

HPALETTE call_select_palette(HDC dc, HPALETTE palette, BOOL background) {
  HPALETTE result;
  stop_if_failed(try_select_palette(dc, palette, background, &result), __builtin_return_address(0));
  return result;
}

FailureCode try_realize_palette(HDC dc, UINT* result) {
  *result = RealizePalette(dc);
  // RealizePalette counts the entries it mapped, and 0 is a valid count, so only GDI_ERROR, the
  // invalid value, is treated as failure.
  return check_result_not_invalid(*result, kTagRealizePalette);
}

UINT call_realize_palette(HDC dc) {
  UINT result;
  stop_if_failed(try_realize_palette(dc, &result), __builtin_return_address(0));
  return result;
}

FailureCode call_get_system_palette_entries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries, UINT* result) {
  *result = GetSystemPaletteEntries(dc, start, count, entries);
  // Any nonzero count passes, even one smaller than asked for; 0, which a device context without a
  // palette gives, fails.
  return check_result_nonzero(*result, kTagGetSystemPaletteEntries);
}

FailureCode call_get_system_palette_entries_all(HDC dc, UINT start, UINT count, PALETTEENTRY* entries,
                                                UINT* result) {
  *result = GetSystemPaletteEntries(dc, start, count, entries);
  // Example: asking for 16 entries and getting 10 stores 10 in *result yet fails, where
  // call_get_system_palette_entries would succeed.
  return *result == count && count != 0 ? kSuccess : kTagGetSystemPaletteEntries;
}

// Fonts and text.

FailureCode try_create_font(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                            DWORD underline, DWORD strike_out, DWORD char_set, DWORD out_precision,
                            DWORD clip_precision, DWORD quality, DWORD pitch_and_family, const char* face,
                            HFONT* result) {
  // The fourteen words follow CreateFontA's argument order: the ints go through as_word, the DWORD
  // fields go in as they are, and the face name is the last word.
  CallWord words[] = {as_word(height),  as_word(width), as_word(escapement), as_word(orientation),
                      as_word(weight),  italic,         underline,           strike_out,
                      char_set,         out_precision,  clip_precision,      quality,
                      pitch_and_family, as_word(face)};
  // Only word 13, the face, is marked as text, so it is the one argument call_program converts.
  const TextArgument texts[] = {{&words[13], TextKind::kText}};
  CallWord value = 0;
  // The font handle is copied from the result word whatever code call_program returns.
  const FailureCode code = call_program(
      {entry_of(&CreateFontA), CallForm::kWideFirst, check_result_nonzero, kTagCreateFont}, words, texts, &value);
  *result = from_word<HFONT>(value);
  return code;
}

HFONT call_create_font(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                       DWORD underline, DWORD strike_out, DWORD char_set, DWORD out_precision,
                       DWORD clip_precision, DWORD quality, DWORD pitch_and_family, const char* face) {
  HFONT result;
  stop_if_failed(try_create_font(height, width, escapement, orientation, weight, italic, underline, strike_out,
                                 char_set, out_precision, clip_precision, quality, pitch_and_family, face, &result),
                 __builtin_return_address(0));
  return result;
}

FailureCode try_set_bk_color(HDC dc, COLORREF colour, COLORREF* result) {
  *result = SetBkColor(dc, colour);
  // SetBkColor returns the previous colour, and black is 0, so zero cannot mean failure; only
  // CLR_INVALID, the invalid value, does.
  return check_result_not_invalid(*result, kTagSetBkColor);
}

COLORREF call_set_bk_color(HDC dc, COLORREF colour) {
  COLORREF result;
  stop_if_failed(try_set_bk_color(dc, colour, &result), __builtin_return_address(0));
  return result;
}

FailureCode try_set_bk_mode(HDC dc, int mode, int* result) {
  *result = SetBkMode(dc, mode);
  // SetBkMode returns the previous mode; both modes are nonzero, so 0 marks failure.
  return check_result_nonzero(as_word(*result), kTagSetBkMode);
}

int call_set_bk_mode(HDC dc, int mode) {
  int result;
  stop_if_failed(try_set_bk_mode(dc, mode, &result), __builtin_return_address(0));
  return result;
}

FailureCode call_set_text_color(HDC dc, COLORREF colour, COLORREF* result) {
  *result = SetTextColor(dc, colour);
  // The reasoning is the same as for SetBkColor: a previous text colour of black is 0, so only the
  // invalid value fails.
  return check_result_not_invalid(*result, kTagSetTextColor);
}

FailureCode try_ext_text_out(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text,
                             std::uint32_t count, const INT* spacing) {
  // The byte count sits in the word right after the text, word 6 after word 5 here, as it does in
  // try_get_text_extent_point.
  CallWord words[] = {as_word(dc), as_word(x), as_word(y), options, as_word(rect), as_word(text), count,
                      as_word(spacing)};
  const TextArgument texts[] = {{&words[5], TextKind::kCounted}};
  CallWord value = 0;
  // The W entry is named with kWideDirect, rather than an A entry with kWideFirst, so call_program
  // is given no ANSI entry here.
  return call_program({entry_of(&ExtTextOutW), CallForm::kWideDirect, check_result_nonzero, kTagExtTextOut}, words,
                      texts, &value);
}

void call_ext_text_out(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text,
                       std::uint32_t count, const INT* spacing) {
  stop_if_failed(try_ext_text_out(dc, x, y, options, rect, text, count, spacing), __builtin_return_address(0));
}

FailureCode try_get_text_extent_point(HDC dc, const char* text, std::uint32_t count, SIZE* size) {
  // Word 1 is the counted text and word 2 its count; GetTextExtentPoint32W fills *size through
  // word 3.
  CallWord words[] = {as_word(dc), as_word(text), count, as_word(size)};
  const TextArgument texts[] = {{&words[1], TextKind::kCounted}};
  CallWord value = 0;
  return call_program(
      {entry_of(&GetTextExtentPoint32W), CallForm::kWideDirect, check_result_nonzero, kTagGetTextExtentPoint},
      words, texts, &value);
}

void call_get_text_extent_point(HDC dc, const char* text, std::uint32_t count, SIZE* size) {
  stop_if_failed(try_get_text_extent_point(dc, text, count, size), __builtin_return_address(0));
}

#ifndef QLX_VIEWER

FailureCode try_create_meta_file(const char* file_name, HDC* result) {
  CallWord words[] = {as_word(file_name)};
  const TextArgument texts[] = {{&words[0], TextKind::kText}};
  CallWord value = 0;
  const FailureCode code = call_program(
      {entry_of(&CreateMetaFileA), CallForm::kWideFirst, check_result_nonzero, kTagCreateMetaFile}, words, texts,
      &value);
  *result = from_word<HDC>(value);
  return code;
}

HDC call_create_meta_file(const char* file_name) {
  HDC result;
  stop_if_failed(try_create_meta_file(file_name, &result), __builtin_return_address(0));
  return result;
}

FailureCode try_close_meta_file(HDC dc, HMETAFILE* result) {
  *result = CloseMetaFile(dc);
  // CloseMetaFile ends recording into the DC and returns the metafile handle; null is failure.
  return check_result_nonzero(as_word(*result), kTagCloseMetaFile);
}

HMETAFILE call_close_meta_file(HDC dc) {
  HMETAFILE result;
  stop_if_failed(try_close_meta_file(dc, &result), __builtin_return_address(0));
  return result;
}

FailureCode try_dp_to_lp(HDC dc, POINT* points, int count) {
  return check_result_nonzero(DPtoLP(dc, points, count), kTagDpToLp);
}

void call_dp_to_lp(HDC dc, POINT* points, int count) {
  stop_if_failed(try_dp_to_lp(dc, points, count), __builtin_return_address(0));
}

FailureCode try_set_map_mode(HDC dc, int mode, int* result) {
  *result = SetMapMode(dc, mode);
  // SetMapMode returns the previous mode, and every mapping mode is nonzero, so 0 is failure.
  return check_result_nonzero(as_word(*result), kTagSetMapMode);
}

int call_set_map_mode(HDC dc, int mode) {
  int result;
  stop_if_failed(try_set_map_mode(dc, mode, &result), __builtin_return_address(0));
  return result;
}

FailureCode try_set_window_ext_ex(HDC dc, int x, int y, SIZE* previous) {
  // previous may be null when the caller does not need the old extent; only a zero BOOL fails.
  return check_result_nonzero(SetWindowExtEx(dc, x, y, previous), kTagSetWindowExtEx);
}

void call_set_window_ext_ex(HDC dc, int x, int y, SIZE* previous) {
  stop_if_failed(try_set_window_ext_ex(dc, x, y, previous), __builtin_return_address(0));
}

FailureCode try_set_window_org_ex(HDC dc, int x, int y, POINT* previous) {
  return check_result_nonzero(SetWindowOrgEx(dc, x, y, previous), kTagSetWindowOrgEx);
}

void call_set_window_org_ex(HDC dc, int x, int y, POINT* previous) {
  stop_if_failed(try_set_window_org_ex(dc, x, y, previous), __builtin_return_address(0));
}

FailureCode try_stretch_dibits(HDC dc, int x, int y, int width, int height, int source_x, int source_y,
                               int source_width, int source_height, const void* bits, const BITMAPINFO* info,
                               UINT usage, DWORD operation) {
  const int lines = StretchDIBits(dc, x, y, width, height, source_x, source_y, source_width, source_height, bits,
                                  info, usage, operation);
  // StretchDIBits returns the number of scan lines copied; as_word turns GDI_ERROR, which is -1,
  // into the all-ones word, and both that word and 0 fail.
  return check_result_not_invalid_or_zero(as_word(lines), kTagStretchDibits);
}

void call_stretch_dibits(HDC dc, int x, int y, int width, int height, int source_x, int source_y,
                         int source_width, int source_height, const void* bits, const BITMAPINFO* info,
                         UINT usage, DWORD operation) {
  stop_if_failed(try_stretch_dibits(dc, x, y, width, height, source_x, source_y, source_width, source_height, bits,
                                    info, usage, operation),
                 __builtin_return_address(0));
}

#endif
