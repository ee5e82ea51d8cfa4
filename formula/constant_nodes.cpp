// Number literals, named constants and the colour records.
#include "formula/emit_routines.h"
#include "formula/fold_routines.h"
#include "formula/keyword_table.h"
#include "formula/node_memory.h"

namespace {

// Evaluation reads the stored value directly. Literals and named records keep it in different node
// types, so each has its own routine.
long double evaluate_constant(StateBlock*, const ExprNode* node) {
  return static_cast<const ConstantNode*>(node)->value;
}

long double evaluate_record(StateBlock*, const ExprNode* node) {
  return static_cast<const ConstantRecord*>(node)->value;
}

// Positions of the named constants in KeywordList.
enum : std::uint32_t {
  // kKeywordPi is 30 and each later name takes the next position, so kKeywordTrue is 31 and
  // kKeywordBlack 43. ColourRecords reaches the nine colours after black as kKeywordBlack + 1 to +
  // 9, positions 44 to 52.
  kKeywordE = 28, kKeywordPi = 30, kKeywordTrue, kKeywordFalse, kKeywordStandard, kKeywordTop,
  kKeywordFront, kKeywordSide, kKeywordTextbook, kKeywordTail, kKeywordCenter, kKeywordTip,
  kKeywordByHeight, kKeywordBySteepness, kKeywordBlack,
};

// Each record points at its KeywordList entry, so it carries both its name and its value;
// constexpr lets every record below be constant-initialized.
constexpr ConstantRecord named(std::uint32_t keyword, double value) {
  return {{&ConstantRecordClass}, &KeywordList[keyword], value};
}

}  // namespace

// Predicate and number form share one fold and one emit routine, and no apply routine is set.
extern const NodeClass ConstantNodeClass = {
    release_constant, evaluate_constant, fold_constant_node, fold_constant_node, emit_constant_node, emit_constant_node, nullptr, 0};
// The records are constant objects, so their class releases nothing.
extern const NodeClass ConstantRecordClass = {
    release_nothing, evaluate_record, fold_constant_record, fold_constant_record, emit_constant_record, emit_constant_record, nullptr, 0};

// The values pass through named's double parameter, so e and pi keep double precision at most.
extern const ConstantRecord ConstantE = named(kKeywordE, 2.718281828459045);
extern const ConstantRecord ConstantPi = named(kKeywordPi, 3.141592653589793);
extern const ConstantRecord ConstantTrue = named(kKeywordTrue, 1);
extern const ConstantRecord ConstantFalse = named(kKeywordFalse, 0);
// Several names share a value (false, standard and center are 0; true, top and tip are 1), so a
// value alone does not tell which name it came from.
extern const ConstantRecord ConstantStandard = named(kKeywordStandard, 0);
extern const ConstantRecord ConstantTop = named(kKeywordTop, 1);
extern const ConstantRecord ConstantFront = named(kKeywordFront, 2);
extern const ConstantRecord ConstantSide = named(kKeywordSide, 3);
extern const ConstantRecord ConstantTextbook = named(kKeywordTextbook, 4);
extern const ConstantRecord ConstantTail = named(kKeywordTail, -1);
extern const ConstantRecord ConstantCenter = named(kKeywordCenter, 0);
extern const ConstantRecord ConstantTip = named(kKeywordTip, 1);

// byheight through magenta, consecutive: assign_variable tells a colour by
// its address falling inside this table. The unnamed record (value 2) means
// colour by expression.
extern const ConstantRecord ColourRecords[kColourRecordCount] = {
    named(kKeywordByHeight, 0),
    named(kKeywordBySteepness, 1),
    {{&ConstantRecordClass}, nullptr, 2},
    named(kKeywordBlack, 3),
    named(kKeywordBlack + 1, 4),
    named(kKeywordBlack + 2, 5),
    named(kKeywordBlack + 3, 6),
    named(kKeywordBlack + 4, 7),
    named(kKeywordBlack + 5, 8),
    named(kKeywordBlack + 6, 9),
    named(kKeywordBlack + 7, 10),
    named(kKeywordBlack + 8, 11),
    named(kKeywordBlack + 9, 12),
};

extern const PlotCommandRecord Graph3dCommand = {&KeywordList[98]};
