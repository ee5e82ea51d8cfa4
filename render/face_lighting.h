// The colour stage of the triangle fill: the steepness colour and, in true
// colour, diffuse shading and highlight through the contrast tables.
#pragma once

#include <bit>
#include <cstdint>

struct StateBlock;
struct ScreenVertex;

// Light directions in (x, depth, y) order, shared by faces and vectors;
// 0.707106 is the float 0x3F3504E6.
inline constexpr float kRootHalf = std::bit_cast<float>(0x3F3504E6u);
inline constexpr float kDiffuseLight[3] = {-kRootHalf, 0.0f, kRootHalf};
inline constexpr float kHighlightDirection[3] = {-0.5f, -kRootHalf, 0.5f};

// The triangle's corners: D is shared by edges 1 and 2, C is the other end
// of edge 1, B the other end of edge 2.
struct FaceCorners {
  const ScreenVertex* d;
  const ScreenVertex* c;
  const ScreenVertex* b;
};

// Rewrites the two colours of a face for the surface colour code (resolved:
// by expression naming `bysteepness` is by steepness) and the applied
// shading, highlight and contrast. By steepness recolours only faces whose
// two colours are equal: inequality faces keep their pair.
void light_face(const StateBlock* state, const FaceCorners& corners, std::uint32_t colours[2]);

// The lighting factor f = round(256 (1 + shading (d - 1) / 2)) in 0..256 for
// the diffuse term d, and the highlight H = round(255 highlight ((1 + h) / 2)^32)
// in 0..255 for the highlight term h.
std::int32_t diffuse_factor(long double shading, long double d);
std::int32_t highlight_amount(long double highlight, long double h);
