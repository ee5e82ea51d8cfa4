/*
 * Turns a graph record and the current view into the plain-text lines shown in the header, writing
 * each number through the program's own number formatter so its digits match the status bar.
 * kind_name maps an item's node class to a name, and print_number and print_range do all number
 * output. print_graph_record walks the items, then the three axes, the u and v steps, the flag
 * bits and finally the scene's view record.
 */
#include "tools/qlxrun_graph_text.h"

#include "formula/node_kinds.h"
#include "formula/number_text.h"
#include "formula/text_node.h"
#include "render/graph_record.h"
#include "render/view_presets.h"
#include "shell/state_block.h"

namespace {

struct KindName {
  const NodeClass* node_class;
  const char* name;
};

// Matched by the address of the class object, so an expression of any other class prints as
// "unknown".
const KindName kKindNames[] = {
    {&EqualClass, "equation"},        {&LessClass, "less"},
    {&LessEqualClass, "atmost"},      {&AndClass, "and"},
    {&VectorClass, "vector"},         {&RectangularClass, "rectangular"},
    {&CylindricalClass, "cylindrical"}, {&SphericalClass, "spherical"},
};

// Indexed by the record's flags masked with kGraphViewMask.
const char* const kViewNames[kViewPresetCount] = {"standard", "top", "front", "side", "textbook"};

const char* kind_name(const ExprNode* expression) {
  for (const KindName& kind : kKindNames) {
    if (expression->node_class == kind.node_class) return kind.name;
  }
  return "unknown";
}

// The formatted text node is written by its length, not as a C string, and released right after.
void print_number(StateBlock* state, long double value, std::FILE* out) {
  TextNode* text = format_number(state, value);
  std::fwrite(text->bytes, 1, text->length, out);
  free_text_node(state, text);
}

// The doubles widen to long double for print_number; the output looks like " range -3 3" and ends
// the line.
void print_range(StateBlock* state, double minimum, double maximum, std::FILE* out) {
  std::fputs(" range ", out);
  print_number(state, minimum, out);
  std::fputc(' ', out);
  print_number(state, maximum, out);
  std::fputc('\n', out);
}

}  // namespace

void print_graph_record(StateBlock* state, const GraphRecord* record, std::FILE* out) {
  int index = 1;
  // Numbering starts at 1 and follows the list from its head, so item 1 is the record's first
  // item.
  for (const GraphItem* item = record->items; item != nullptr; item = item->next, ++index) {
    std::fprintf(out, "item %d: %s region %u vector %u parametric %u\n", index, kind_name(item->expression),
                 item->region, item->vector, item->parametric);
  }
  const char axis_names[3] = {'x', 'y', 'z'};
  for (int i = 0; i < 3; ++i) {
    const AxisBlock& axis = record->axes[i];
    // Prints the saved sample count and saved range, not the working count that the bench's sample
    // total uses.
    std::fprintf(out, "axis %c: samples %d scale ", axis_names[i], static_cast<int>(axis.saved_count));
    print_number(state, axis.scale, out);
    print_range(state, axis.saved_minimum, axis.saved_maximum, out);
  }
  std::fprintf(out, "u: steps %d", static_cast<int>(record->u_steps));
  print_range(state, record->u_minimum, record->u_maximum, out);
  std::fprintf(out, "v: steps %d", static_cast<int>(record->v_steps));
  print_range(state, record->v_minimum, record->v_maximum, out);
  std::fputs("flags:", out);
  if (record->flags & kGraphMesh) std::fputs(" mesh", out);
  if (record->flags & kGraphBox) std::fputs(" box", out);
  if (record->flags & kGraphPerspective) std::fputs(" perspective", out);
  if (record->flags & kGraphUsesTime) std::fputs(" time", out);
  std::fputc('\n', out);
  // Angles and camera position come from the scene's view record, not from the graph record; only
  // the preset name comes from the record's flags.
  const ViewRecord* view = state->scene->view;
  std::fprintf(out, "view: %s azimuth ", kViewNames[record->flags & kGraphViewMask]);
  print_number(state, view->azimuth, out);
  std::fputs(" elevation ", out);
  print_number(state, view->elevation, out);
  std::fputs(" camera ", out);
  print_number(state, view->camera_x, out);
  std::fputc(' ', out);
  print_number(state, view->camera_y, out);
  std::fputc(' ', out);
  print_number(state, view->camera_z, out);
  std::fputc('\n', out);
}
