// Argument-list forms (vector, rectangular, cylindrical, spherical, near) and
// the derived coordinates r, theta, rho and phi: evaluation. A form stands
// for a point, not a number: evaluated as a statement it gives 0; its three
// coordinates come from its compiled code.
#include "formula/apply_routines.h"
#include "formula/emit_routines.h"
#include "formula/fold_routines.h"
#include "formula/keyword_table.h"
#include "formula/node_memory.h"
#include "shell/state_block.h"

namespace {

long double evaluate_form(StateBlock*, const ExprNode*) { return 0; }

// Reads the cell's stored value and never looks at its binding flags, unlike sample_grid.
long double cell_value(StateBlock* state, CellIndex cell) { return state->variable_cells[cell].value; }

// sqr(x) + sqr(y), as the folded trees compute it.
long double planar_square(StateBlock* state) {
  const long double x = cell_value(state, kCellX);
  const long double y = cell_value(state, kCellY);
  return x * x + y * y;
}

// r is the distance from the z axis: x = 3, y = 4 gives sqrt(25) = 5.
long double evaluate_r(StateBlock* state, const ExprNode*) { return call_apply_1(inline_sqrt, planar_square(state)); }

long double evaluate_theta(StateBlock* state, const ExprNode*) {
  const long double angle = call_apply_2(apply_angle, -cell_value(state, kCellX), -cell_value(state, kCellY));
  return angle + static_cast<long double>(ConstantPi.value);
}

// rho is the distance from the origin: (1, 2, 2) gives sqrt(1 + 4 + 4) = 3.
long double evaluate_rho(StateBlock* state, const ExprNode*) {
  const long double z = cell_value(state, kCellZ);
  return call_apply_1(inline_sqrt, planar_square(state) + z * z);
}

// phi gives apply_angle z as its first operand and r as its second, in the positions where theta
// gives -x and -y.
long double evaluate_phi(StateBlock* state, const ExprNode*) {
  const long double z = cell_value(state, kCellZ);
  return call_apply_2(apply_angle, z, call_apply_1(inline_sqrt, planar_square(state)));
}

// Positions of the derived coordinates in KeywordList.
enum : std::uint32_t { kKeywordR = 24, kKeywordTheta, kKeywordRho, kKeywordPhi };

}  // namespace

// Vector and rectangular forms share every slot, and their emit_coordinate_form needs no apply
// routine.
extern const NodeClass VectorClass = {
    release_variadic, evaluate_form, fold_coordinate_form, fold_coordinate_form, emit_coordinate_form, emit_coordinate_form, nullptr, 0};
extern const NodeClass RectangularClass = {
    release_variadic, evaluate_form, fold_coordinate_form, fold_coordinate_form, emit_coordinate_form, emit_coordinate_form, nullptr, 0};
// Cylindrical and spherical forms compile through emit_coordinate_apply and carry their own apply
// routine, with a last field of 1 and 2 respectively.
extern const NodeClass CylindricalClass = {
    release_variadic, evaluate_form, fold_coordinate_form, fold_coordinate_form, emit_coordinate_apply, emit_coordinate_apply, apply_cylindrical, 1};
extern const NodeClass SphericalClass = {
    release_variadic, evaluate_form, fold_coordinate_form, fold_coordinate_form, emit_coordinate_apply, emit_coordinate_apply, apply_spherical, 2};
// Near folds and compiles by its own routines in both forms.
extern const NodeClass NearClass = {
    release_variadic, evaluate_form, fold_near, fold_near, emit_near, emit_near, nullptr, 0};

// A derived coordinate must be folded away first. Its emit slots hold emit_unfolded_stop, the
// kFailUnfoldedNode stop of compile_node.h, and its nodes are static, so release does nothing.
extern const NodeClass DerivedRClass = {
    release_nothing, evaluate_r, fold_derived_coordinate, fold_derived_coordinate, emit_unfolded_stop, emit_unfolded_stop, nullptr, 0};
extern const NodeClass DerivedThetaClass = {
    release_nothing, evaluate_theta, fold_derived_coordinate, fold_derived_coordinate, emit_unfolded_stop, emit_unfolded_stop, nullptr, 0};
extern const NodeClass DerivedRhoClass = {
    release_nothing, evaluate_rho, fold_derived_coordinate, fold_derived_coordinate, emit_unfolded_stop, emit_unfolded_stop, nullptr, 0};
extern const NodeClass DerivedPhiClass = {
    release_nothing, evaluate_phi, fold_derived_coordinate, fold_derived_coordinate, emit_unfolded_stop, emit_unfolded_stop, nullptr, 0};

// Each node points at its keyword: r at 24, then theta 25, rho 26 and phi 27.
extern const DerivedCoordinateNode DerivedR = {{&DerivedRClass}, &KeywordList[kKeywordR]};
extern const DerivedCoordinateNode DerivedTheta = {{&DerivedThetaClass}, &KeywordList[kKeywordTheta]};
extern const DerivedCoordinateNode DerivedRho = {{&DerivedRhoClass}, &KeywordList[kKeywordRho]};
extern const DerivedCoordinateNode DerivedPhi = {{&DerivedPhiClass}, &KeywordList[kKeywordPhi]};
