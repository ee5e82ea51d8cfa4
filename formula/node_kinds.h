// The kinds of expression node and the classes the rest of the system tells
// them apart by. Every kind starts with its class (ExprNode).
#pragma once

#include <cstdint>

#include "formula/expr_node.h"
#include "formula/variable_cell.h"

struct KeywordRecord;

// A number: a literal, or a boxed fold result.
struct ConstantNode : ExprNode {
  double value;
};

// A named constant of the keyword table (static, never freed).
struct ConstantRecord : ExprNode {
  const KeywordRecord* keyword;  // null for the unnamed colour-by-expression record
  double value;
};

struct UnaryNode : ExprNode {
  ExprNode* operand;
};

struct BinaryNode : ExprNode {
  ExprNode* left;
  ExprNode* right;
};

// An argument-list function: `count` arguments in the order written.
struct VariadicNode : ExprNode {
  std::uint32_t count;
  ExprNode* arguments[];
};

// One item of a parenthesised tuple; the chain ends with next null.
struct ListNode : ExprNode {
  ListNode* next;
  ExprNode* item;
};

struct AssignmentNode : ExprNode {
  VariableCell* cell;
  ExprNode* right;
};

// What the graph3d keyword names. The runner hands a graph statement's
// expression to the graph builder.
struct PlotCommandRecord {
  const KeywordRecord* keyword;
};

// graph3d( ... ): marked by PlotStatementMarker, never evaluated or released.
struct PlotStatementNode : ExprNode {
  const PlotCommandRecord* command;
  ExprNode* expression;
};

// Any syntax error. Never evaluated and never released.
struct ErrorNode : ExprNode {};

// The x87 status word of a comparison (C0 bit 8, C2 bit 10, C3 bit 14).
struct StatusNode : ExprNode {
  std::uint32_t status;
};

// r, theta, rho, phi: static, standing for formulas in x, y and z.
struct DerivedCoordinateNode : ExprNode {
  const KeywordRecord* keyword;
};

// Statement and value classes.
extern const NodeClass ConstantNodeClass;
extern const NodeClass ConstantRecordClass;
extern const NodeClass VariableCellClass;
extern const NodeClass ListNodeClass;
extern const NodeClass AssignmentNodeClass;
extern const NodeClass ErrorNodeClass;
extern const NodeClass PlotStatementMarker;  // a class no expression node carries
extern const NodeClass StatusNodeClass;

// Operators and relations. >, >= are built as less, less-or-equal swapped.
extern const NodeClass AddClass;
extern const NodeClass SubtractClass;
extern const NodeClass ReverseSubtractClass;
extern const NodeClass MultiplyClass;
extern const NodeClass DivideClass;
extern const NodeClass NegateClass;
extern const NodeClass PercentClass;
extern const NodeClass FactorialClass;
extern const NodeClass PowerClass;
extern const NodeClass EqualClass;
extern const NodeClass LessClass;
extern const NodeClass LessEqualClass;
extern const NodeClass AndClass;

// Functions of one argument.
extern const NodeClass AbsClass, SignClass, OneClass, NonnegClass, SqrClass, SqrtClass;
extern const NodeClass LnClass, LogClass, CeilingClass, FloorClass, GammaClass;
extern const NodeClass SinClass, CosClass, TanClass, CotClass, CscClass, SecClass;
extern const NodeClass SinhClass, CoshClass, TanhClass, CothClass, CschClass, SechClass;
extern const NodeClass AsinhClass, AcoshClass, AtanhClass, AcothClass, AcschClass, AsechClass;
extern const NodeClass AsinClass, AcosClass, AtanClass, AcotClass, AsecClass, AcscClass;
extern const NodeClass Read3dTextFileClass;

// Functions of two arguments.
extern const NodeClass BetaClass, AngleClass, MinClass, MaxClass;

// Argument-list forms.
extern const NodeClass VectorClass, RectangularClass, CylindricalClass, SphericalClass, NearClass;

// Derived coordinates: one class each, as each stands for its own formula.
extern const NodeClass DerivedRClass, DerivedThetaClass, DerivedRhoClass, DerivedPhiClass;
extern const DerivedCoordinateNode DerivedR, DerivedTheta, DerivedRho, DerivedPhi;

// Static named constants, in keyword order; the colour records byheight
// through magenta lie consecutively in ColourRecords.
extern const ConstantRecord ConstantE, ConstantPi, ConstantTrue, ConstantFalse;
extern const ConstantRecord ConstantStandard, ConstantTop, ConstantFront, ConstantSide, ConstantTextbook;
extern const ConstantRecord ConstantTail, ConstantCenter, ConstantTip;
inline constexpr std::uint32_t kColourRecordCount = 13;
enum ColourRecordIndex : std::uint32_t {
  kColourByHeight, kColourBySteepness, kColourByExpression, kColourBlack, kColourGray,
  kColourWhite, kColourBrown, kColourRed, kColourYellow, kColourGreen, kColourCyan,
  kColourBlue, kColourMagenta,
};
extern const ConstantRecord ColourRecords[kColourRecordCount];

extern const PlotCommandRecord Graph3dCommand;
