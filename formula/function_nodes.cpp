// Built-in functions of one and two arguments: evaluation. Inline functions
// compute as their inline instruction sequence does; called functions run
// their `apply` routine.
#include "formula/apply_routines.h"
#include "formula/called_evaluation.h"
#include "formula/emit_routines.h"
#include "formula/fold_routines.h"
#include "formula/node_memory.h"

namespace {

// Evaluates the single operand of a UnaryNode through its own class; each inline evaluator below
// gets its argument this way, so it must only be given unary nodes.
long double operand_value(StateBlock* state, const ExprNode* node) {
  return evaluate_node(state, static_cast<const UnaryNode*>(node)->operand);
}

// Stays in extended precision: the operand is not rounded to double first.
long double evaluate_abs(StateBlock* state, const ExprNode* node) { return __builtin_fabsl(operand_value(state, node)); }

// Multiplies the value by itself in extended precision: an operand of 3 gives exactly 9, with no
// call.
long double evaluate_sqr(StateBlock* state, const ExprNode* node) {
  const long double x = operand_value(state, node);
  return x * x;
}

// Sqrt, ln and log hand the operand value and their inline routine to call_apply_1 instead of
// computing the result here.
long double evaluate_sqrt(StateBlock* state, const ExprNode* node) {
  return call_apply_1(inline_sqrt, operand_value(state, node));
}

long double evaluate_ln(StateBlock* state, const ExprNode* node) { return call_apply_1(inline_ln, operand_value(state, node)); }

long double evaluate_log(StateBlock* state, const ExprNode* node) {
  return call_apply_1(inline_log, operand_value(state, node));
}

}  // namespace

// A function with an inline code sequence: its node is a UnaryNode, fold_unary fills both fold
// slots, the one emit routine fills both emit slots, and the apply slot is null with 0 after it.
#define QLX_INLINE_FUNCTION(name, evaluate, emit) \
  extern const NodeClass name = {release_unary, evaluate, fold_unary, fold_unary, emit, emit, nullptr, 0}
// A called function of one argument: the shared unary apply routines evaluate and emit it, and the
// class stores its own routine and scratch number in its last two slots.
#define QLX_CALLED_FUNCTION(name, routine, scratch)                                                        \
  extern const NodeClass name = {release_unary,    evaluate_unary_apply, fold_unary, fold_unary, emit_unary_apply, \
                                 emit_unary_apply, routine,              scratch}
// The two-argument form: the node is a BinaryNode, so release_binary frees both operands and
// fold_binary folds them, and evaluation and emission use the binary apply routines.
#define QLX_CALLED_FUNCTION2(name, routine, scratch)                                                          \
  extern const NodeClass name = {release_binary,    evaluate_binary_apply, fold_binary, fold_binary, emit_binary_apply, \
                                 emit_binary_apply, routine,               scratch}

QLX_INLINE_FUNCTION(AbsClass, evaluate_abs, emit_abs);
QLX_INLINE_FUNCTION(SqrClass, evaluate_sqr, emit_sqr);
QLX_INLINE_FUNCTION(SqrtClass, evaluate_sqrt, emit_sqrt);
QLX_INLINE_FUNCTION(LnClass, evaluate_ln, emit_ln);
QLX_INLINE_FUNCTION(LogClass, evaluate_log, emit_log);

// The last number is the scratch value stored with each routine, passed on unchanged.
QLX_CALLED_FUNCTION(SignClass, apply_sign, 1);
QLX_CALLED_FUNCTION(OneClass, apply_one, 1);
QLX_CALLED_FUNCTION(NonnegClass, apply_nonneg, 1);
QLX_CALLED_FUNCTION(CeilingClass, apply_ceiling, 0);
QLX_CALLED_FUNCTION(FloorClass, apply_floor, 0);
QLX_CALLED_FUNCTION(GammaClass, apply_gamma, 3);
QLX_CALLED_FUNCTION(SinClass, apply_sin, 0);
QLX_CALLED_FUNCTION(CosClass, apply_cos, 0);
QLX_CALLED_FUNCTION(TanClass, apply_tan, 1);
QLX_CALLED_FUNCTION(CotClass, apply_cot, 1);
QLX_CALLED_FUNCTION(CscClass, apply_csc, 1);
QLX_CALLED_FUNCTION(SecClass, apply_sec, 1);
QLX_CALLED_FUNCTION(SinhClass, apply_sinh, 2);
QLX_CALLED_FUNCTION(CoshClass, apply_cosh, 2);
QLX_CALLED_FUNCTION(TanhClass, apply_tanh, 2);
QLX_CALLED_FUNCTION(CothClass, apply_coth, 2);
QLX_CALLED_FUNCTION(CschClass, apply_csch, 2);
QLX_CALLED_FUNCTION(SechClass, apply_sech, 2);
QLX_CALLED_FUNCTION(AsinhClass, apply_asinh, 2);
QLX_CALLED_FUNCTION(AcoshClass, apply_acosh, 2);
QLX_CALLED_FUNCTION(AtanhClass, apply_atanh, 2);
QLX_CALLED_FUNCTION(AcothClass, apply_acoth, 2);
QLX_CALLED_FUNCTION(AcschClass, apply_acsch, 2);
QLX_CALLED_FUNCTION(AsechClass, apply_asech, 2);
QLX_CALLED_FUNCTION(AsinClass, apply_asin, 2);
QLX_CALLED_FUNCTION(AcosClass, apply_acos, 2);
QLX_CALLED_FUNCTION(AtanClass, apply_atan, 1);
QLX_CALLED_FUNCTION(AcotClass, apply_acot, 1);
QLX_CALLED_FUNCTION(AcscClass, apply_acsc, 2);
QLX_CALLED_FUNCTION(AsecClass, apply_asec, 2);

QLX_CALLED_FUNCTION2(BetaClass, apply_beta, 3);
QLX_CALLED_FUNCTION2(AngleClass, apply_angle, 0);
QLX_CALLED_FUNCTION2(MinClass, apply_min, 0);
QLX_CALLED_FUNCTION2(MaxClass, apply_max, 0);

// read3dtextfile names a data grid, read while its statement is parsed; the
// parser recognises the keyword by this class and builds no node of it.
extern const NodeClass Read3dTextFileClass = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0};
