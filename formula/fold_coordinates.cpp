// Fold routines of the argument-list forms and the derived coordinates, the
// folded `near` class, and the reordering of folded vectors into the plot's
// axis order.
#include "formula/code_entry.h"
#include "formula/emit_routines.h"
#include "formula/fold_routines.h"
#include "formula/fold_support.h"
#include "formula/node_memory.h"
#include "render/render_frame.h"
#include "shell/state_block.h"

namespace {

const VariadicNode* variadic(const ExprNode* node) { return static_cast<const VariadicNode*>(node); }

// Three folded arguments in written order, the third folded first; a missing
// argument is 0, arguments after the third are dropped.
VariadicNode* fold_three_arguments(StateBlock* state, const ExprNode* node, const NodeClass* result_class) {
  const VariadicNode* form = variadic(node);
  VariadicNode* folded = make_variadic_node(state, result_class, 3);
  for (std::uint32_t i = 3; i-- > 0;) {
    const FoldResult argument = i < form->count ? fold_child(state, form->arguments[i]) : constant_result(0);
    folded->arguments[i] = box_result(state, argument);
  }
  return folded;
}

// Where x, y and z stand in the plot's axis order: position[0] is x's slot
// (0..2), position[1] y's, position[2] z's.
void axis_positions(StateBlock* state, const RenderFrame* frame, std::uint32_t position[3]) {
  for (std::uint32_t axis = 0; axis < 3; ++axis) {
    position[axis] = axis;
    for (std::uint32_t slot = 0; slot < 3; ++slot) {
      if (frame->slot_values[slot] == &state->variable_cells[kCellX + axis].value) position[axis] = slot;
    }
  }
}

// The x, y and z components moved to the slots of x, y and z. A frame whose
// slots are not x, y and z in some order leaves them where they are.
void reorder_to_axes(StateBlock* state, VariadicNode* form, const RenderFrame* frame) {
  std::uint32_t position[3];
  axis_positions(state, frame, position);
  if (position[0] == position[1] || position[0] == position[2] || position[1] == position[2]) return;
  ExprNode* components[3] = {form->arguments[0], form->arguments[1], form->arguments[2]};
  for (std::uint32_t axis = 0; axis < 3; ++axis) form->arguments[position[axis]] = components[axis];
}

ExprNode* cell(StateBlock* state, CellIndex index) { return &state->variable_cells[index]; }

ExprNode* square_of(StateBlock* state, CellIndex index) {
  return make_unary_node(state, &SqrClass, cell(state, index));
}

// sqr(x) + sqr(y)
ExprNode* planar_square(StateBlock* state) {
  return make_binary_node(state, &AddClass, square_of(state, kCellX), square_of(state, kCellY));
}

// The folded near class: evaluated as a statement it gives 0, like near.
long double evaluate_folded_near(StateBlock*, const ExprNode*) { return 0; }

FoldResult fold_folded_near(StateBlock* state, const ExprNode* node) {
  return node_result(fold_three_arguments(state, node, &FoldedNearClass));
}

}  // namespace

// The marker of near: 1 when the point (p0, p1, p2), in axis order, lies in
// the sample cell around the current sample (lower ends included, upper ends
// excluded), else NaN. A NaN coordinate is outside, and so is every point
// when the code runs outside a plot (no frame).
extern "C" void mark_near_point(X87CallContext* context) {
  const auto* frame = static_cast<const RenderFrame*>(context->frame);
  if (frame == nullptr || context->sample == nullptr) {
    context->values[0] = kUndefinedValue;
    return;
  }
  const long double s = static_cast<const SampleRecord*>(context->sample)->coordinate;
  const double* box = frame->cell_box;
  const long double t = box[4];
  const long double p0 = context->values[0];
  const long double p1 = context->values[1];
  const long double p2 = context->values[2];
  const bool inside = p2 >= box[0] && p2 < box[1] && p1 >= box[2] && p1 < box[3] && s - t <= p0 && p0 < s + t;
  context->values[0] = inside ? 1.0L : kUndefinedValue;
}
QLX_X87_CPP_ROUTINE(apply_folded_near, mark_near_point, 3, 1);

extern const NodeClass FoldedNearClass = {release_variadic, evaluate_folded_near, fold_folded_near,
                                          fold_folded_near, emit_near,            emit_near,
                                          apply_folded_near, 0};

FoldResult fold_coordinate_form(StateBlock* state, const ExprNode* node) {
  return node_result(fold_three_arguments(state, node, node->node_class));
}

FoldResult fold_derived_coordinate(StateBlock* state, const ExprNode* node) {
  ExprNode* tree;
  if (node == &DerivedR) {
    tree = make_unary_node(state, &SqrtClass, planar_square(state));
  } else if (node == &DerivedRho) {
    tree = make_unary_node(state, &SqrtClass,
                           make_binary_node(state, &AddClass, planar_square(state), square_of(state, kCellZ)));
  } else if (node == &DerivedPhi) {
    tree = make_binary_node(state, &AngleClass, cell(state, kCellZ),
                            make_unary_node(state, &SqrtClass, planar_square(state)));
  } else {  // theta
    ExprNode* angle = make_binary_node(state, &AngleClass, make_unary_node(state, &NegateClass, cell(state, kCellX)),
                                       make_unary_node(state, &NegateClass, cell(state, kCellY)));
    tree = make_binary_node(state, &AddClass, angle, const_cast<ConstantRecord*>(&ConstantPi));
  }
  return node_result(tree);
}

void permute_coord_children(StateBlock* state, ExprNode* tree, const RenderFrame* frame) {
  if (tree->node_class != &VectorClass) return;
  reorder_to_axes(state, static_cast<VariadicNode*>(tree), frame);
}

// near's point is written in x, y, z order; inside a plot the folded form
// holds it in the plot's axis order, the order its code compares it in.
FoldResult fold_near(StateBlock* state, const ExprNode* node) {
  VariadicNode* folded = fold_three_arguments(state, node, &FoldedNearClass);
  if (state->plot_frame != nullptr) reorder_to_axes(state, folded, state->plot_frame);
  return node_result(folded);
}
