// StateBlock: the graphing program's one record of mutable state.
//
// Every routine reaches it through the base pointer that its caller hands on.
// Each subsystem declares the fields it owns in its own group; the block is the
// union of those groups, allocated once, zero-filled, and never freed.
#pragma once

#include "document/document_fields.h"
#include "document/document_runner.h"
#include "formula/formula_fields.h"
#include "render/render_fields.h"
#include "runtime/runtime_fields.h"
#include "shell/command_fields.h"
#include "shell/frame_fields.h"
#include "shell/shell_fields.h"
#include "shell/status_text.h"
#include "shell/window_fields.h"

struct StateBlock : ShellFields, WindowFields, FrameFields, CommandFields, StatusTextFields, DocumentFields,
                    RunnerFields, FormulaFields, RenderFields, RuntimeFields {};
