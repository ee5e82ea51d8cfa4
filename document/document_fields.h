// StateBlock fields owned by the document subsystem.
#pragma once

struct DocumentFields {
};
