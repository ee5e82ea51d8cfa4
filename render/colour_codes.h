// ColourCode: a colour choice as a small integer. The codes are the control
// identifiers of the Color dialog (surface 100..112, vector 113..125) and the
// Background dialog (103..112), so a dialog result is stored unchanged. This
// header turns codes and per-cell colour rules into palette indices; a
// palette index becomes a pixel value by palette_pixel (render/pixel_format.h).
#pragma once

#include <cstdint>

struct ExprNode;
struct StateBlock;

using ColourCode = std::int32_t;

// Surface codes; the background uses the fixed ones (103..112).
inline constexpr ColourCode kSurfaceByHeight = 100;
inline constexpr ColourCode kSurfaceBySteepness = 101;
inline constexpr ColourCode kSurfaceByExpression = 102;
inline constexpr ColourCode kSurfaceBlack = 103;
inline constexpr ColourCode kSurfaceMagenta = 112;

// Vector codes.
inline constexpr ColourCode kVectorByHeight = 113;
inline constexpr ColourCode kVectorBySteepness = 114;
inline constexpr ColourCode kVectorByExpression = 115;
inline constexpr ColourCode kVectorBlack = 116;
inline constexpr ColourCode kVectorMagenta = 125;

// The formula value of a setting is the code minus these.
inline constexpr ColourCode kSurfaceCodeBase = 100;
inline constexpr ColourCode kVectorCodeBase = 113;

// Face colours of inequality regions: a region from `<=` and one from `<`.
inline constexpr std::uint32_t kAtMostFirstFace = 70;
inline constexpr std::uint32_t kAtMostSecondFace = 73;
inline constexpr std::uint32_t kLessThanFirstFace = 72;
inline constexpr std::uint32_t kLessThanSecondFace = 71;

// The palette index that a surface cell coloured by steepness passes on; the
// triangle fill replaces it by the face's steepness colour.
inline constexpr std::uint32_t kSteepnessPlaceholder = 22;

// The code a colour setting stands for: a by-expression code whose stored
// expression is itself a named colour constant stands for that constant's
// code (base + its value). The check is made once, so the unnamed
// by-expression constant (value 2) stays by expression and is evaluated
// like any expression. Every other code comes back unchanged.
ColourCode resolve_colour_code(ColourCode code, const ExprNode* expression, ColourCode by_expression,
                               ColourCode base);

// The surface code that cells and faces are coloured by: the applied surface
// colour mode resolved against the stored colour expression. The cells'
// colour rules and the triangle fill's steepness colour all decide by it, so
// that a cell never keeps the steepness placeholder.
ColourCode surface_colour_code(const StateBlock* state);

// Palette index of a fixed colour: surface and background codes 103..112,
// vector codes 116..125. Any other code gives black.
std::uint32_t fixed_colour_index(ColourCode code);

// Surface cells (palette indices on the hue ramp, 74..245).
// By height: centre_z is the cell centre's z; the saved z range and count
// give the sample step. Below the range the index stays on the ramp's last
// entry; NaN and cells above the range give 74 + 57.
std::uint32_t surface_height_index(long double centre_z, long double saved_z_minimum, long double saved_z_maximum,
                                   std::int32_t saved_z_count);
// By height for parametric facets: h the mean normalised height, low and
// high the normalised saved z minimum and maximum; n = round(114 (high - h)
// / (high - low)), kept at 114 below the range, 57 when negative or NaN.
std::uint32_t facet_height_index(long double h, long double low, long double high);
// By expression: the hue of 1 - frac(value); NaN and infinities give 74 + 57.
std::uint32_t surface_expression_index(long double value);

// Vector and curve segments.
// By height: z between the clip-box bounds lo (blue end) and hi (red end).
std::uint32_t vector_height_index(long double z, long double low, long double high);
// By steepness: dz the segment's z component, length its length.
std::uint32_t vector_steepness_index(long double dz, long double length);
// By expression, as for surfaces but with the vector rule's limits.
std::uint32_t vector_expression_index(long double value);
