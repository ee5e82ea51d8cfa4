// The appliers: they turn the current values of the display settings into
// the renderer's working state (clamped levels, effect bits, blend and
// contrast tables, colour codes). None can fail. Every setting is clamped to
// its range, NaN counting as the lower bound; the colour settings are then
// rounded to the nearest integer (ties to even).
//
// The plot driver calls, at the start of every plot: apply_contrast,
// apply_transparency, apply_shading, apply_highlight, apply_surface_color,
// apply_vectorshading, apply_vectorhighlight, apply_vectorcolor. The frame
// step calls apply_background before it clears the back buffer.
//
// Each applier takes the setting's value (the `graph3d.` variable's double).
#pragma once

struct StateBlock;

// graph3d.transparency t in [0, 1]: builds blend_old (i*t rounded, ties
// down) and blend_new (i*(1-t) rounded, ties up), whose entries at i add up to
// exactly i. Sets the transparency effect bit.
void apply_transparency(StateBlock* state, double value);
// graph3d.shading and graph3d.highlight in [0, 1], with their effect bits.
void apply_shading(StateBlock* state, double value);
void apply_highlight(StateBlock* state, double value);
// graph3d.contrast c in [0, 1] into contrast_level; with p = max(c, 0.1) the
// contrast table holds round(255 (i/255)^p) and the inverse table the same
// with exponent 1/p.
void apply_contrast(StateBlock* state, double value);
// graph3d.color in [0, 12] into surface_colour_mode (100 + n).
void apply_surface_color(StateBlock* state, double value);
// graph3d.vectorshading and graph3d.vectorhighlight in [0, 1], with their
// effect bits.
void apply_vectorshading(StateBlock* state, double value);
void apply_vectorhighlight(StateBlock* state, double value);
// graph3d.vectorcolor in [0, 12] into vector_colour_mode (113 + n).
void apply_vectorcolor(StateBlock* state, double value);
// graph3d.background in [3, 12] into background_colour (100 + n); the back
// buffer's text colour becomes white on black, else black.
void apply_background(StateBlock* state, double value);
