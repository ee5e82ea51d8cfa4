// The view matrices. Both write StateBlock.view_matrix: 12 floats, rows view
// x, depth and view y of a 3x3 matrix, then the translation (t0, t1, t2), so
// that a point p of normalised space maps to view = R * p + t.
#pragma once

struct StateBlock;
struct ViewRecord;

// The camera's matrix: azimuth a, elevation e, camera position c, scales
// kx = pixel_scale.x / scale distance and ky likewise (also stored in
// StateBlock.normal_scales); t = -(R * c). Copies the eye distance.
void build_view_matrix(StateBlock* state, const ViewRecord* view);

// The flat matrix for overlays: diag(kx, 1, ky), no translation. Copies the
// eye distance; leaves StateBlock.normal_scales alone.
void build_flat_view_matrix(StateBlock* state, const ViewRecord* view);
