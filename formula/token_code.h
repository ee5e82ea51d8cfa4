// TokenCode: what next_token found. The value that goes with a token is
// described beside each code.
#pragma once

#include <cstdint>

enum TokenCode : std::uint8_t {
  kTokenPlus = 0,
  kTokenMinus = 1,
  kTokenEnd = 2,             // ";" or the end of the text at bracket depth 0
  kTokenOpen = 3,            // "(" or "["
  kTokenClose = 4,           // ")" or "]"
  kTokenTimes = 5,
  kTokenDivide = 6,
  kTokenPower = 7,
  kTokenNumber = 8,          // a new ConstantNode
  kTokenError = 9,           // a new ErrorNode
  kTokenFactorial = 10,
  kTokenPercent = 11,
  kTokenBar = 12,
  kTokenVariable = 13,       // the named VariableCell
  kTokenConstant = 14,       // the named ConstantRecord
  kTokenGraph3d = 15,        // the PlotCommandRecord
  kTokenAssign = 16,         // ":="
  kTokenComma = 17,
  kTokenEqual = 18,
  kTokenDerived = 19,        // the static DerivedCoordinateNode
  kTokenFunction1 = 20,      // the function's NodeClass
  kTokenFunction2 = 21,      // the function's NodeClass
  kTokenLess = 22,
  kTokenGreater = 23,
  kTokenGreaterEqual = 24,
  kTokenLessEqual = 25,
  kTokenAnd = 26,
  kTokenFunctionList = 27,   // the function's NodeClass
  kTokenString = 28,         // a new TextNode
};
