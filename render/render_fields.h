// StateBlock fields owned by the render subsystem.
#pragma once

struct RenderFields {
};
