// The box around a plot and its axes, in two halves: the edges behind the
// graph are drawn before it, the rest after it. Each edge goes through the
// box-edge slot of the frame's passes, each axis through its axes slot;
// nothing is drawn when the record's box flag is clear.
#pragma once

#include "render/render_frame.h"

enum class BoxHalf { kFar, kNear };

void draw_box_half(RenderFrame* frame, BoxHalf half);
