// StateBlock fields owned by the formula subsystem.
#pragma once

struct FormulaFields {
};
