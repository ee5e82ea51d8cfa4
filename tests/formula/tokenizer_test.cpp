// The keyword table and next_token.
#include <cstring>
#include <string>
#include <vector>

#include "formula/keyword_table.h"
#include "formula/tokenizer.h"
#include "formula_fixture.h"

namespace {

class TokenizerTest : public FormulaTest {
 protected:
  // Codes up to and including the end or the first error.
  std::vector<int> codes_of(const std::string& text) {
    // Built over text, then pointed at kept_text, so the scan reads a copy that lives as long as
    // the fixture rather than the caller's string.
    position = {text.data(), static_cast<std::uint32_t>(text.size())};
    kept_text = text;
    position.next = kept_text.data();
    std::vector<int> codes;
    for (;;) {
      next_token(state, &position, &token);
      codes.push_back(token.code);
      // Stops at the end or the first error. The 100-code cap ends the loop even if neither ever
      // comes.
      if (token.code == kTokenEnd || token.code == kTokenError || codes.size() > 100) return codes;
    }
  }

  // Reads one token; position.left then shows how many bytes were not consumed.
  Token first_token(const std::string& text) {
    kept_text = text;
    position = {kept_text.data(), static_cast<std::uint32_t>(kept_text.size())};
    next_token(state, &position, &token);
    return token;
  }

  // Kept as members so the text, the scan position and the token stay valid for the rest of the
  // test body.
  std::string kept_text;
  ScanPosition position{};
  Token token{};
};

TEST(KeywordTableTest, HoldsEveryNameOnceInChainOrder) {
  std::uint32_t count = 0;
  std::uint32_t by_kind[32] = {};
  const KeywordRecord* last = nullptr;
  // Follows the whole chain from KeywordList. Each record must have zero reserved, a length equal
  // to its name's, at most kLongestName bytes, and find_keyword must return it for its own name.
  for (const KeywordRecord* record = KeywordList; record != nullptr; record = record->next) {
    ++count;
    // Only the low byte of kind is the token code counted here.
    ++by_kind[record->kind & 0xFF];
    EXPECT_EQ(record->reserved, 0u);
    EXPECT_EQ(record->length, std::strlen(record->name));
    EXPECT_LE(record->length, kLongestName);
    EXPECT_EQ(find_keyword(record->name, record->length), record) << record->name;
    last = record;
  }
  EXPECT_EQ(count, kKeywordCount);
  EXPECT_EQ(by_kind[kTokenVariable], 46u);
  EXPECT_EQ(by_kind[kTokenDerived], 4u);
  EXPECT_EQ(by_kind[kTokenConstant], 25u);
  EXPECT_EQ(by_kind[kTokenFunction1], 36u);
  EXPECT_EQ(by_kind[kTokenFunction2], 4u);
  EXPECT_EQ(by_kind[kTokenFunctionList], 5u);
  EXPECT_EQ(by_kind[kTokenGraph3d], 1u);
  // The chain starts at the array's first record and ends with a graph3d option name.
  EXPECT_STREQ(KeywordList[0].name, "time");
  EXPECT_STREQ(last->name, "graph3d.maximumz");
  // A shortened name does not match, because lookup uses the full length.
  EXPECT_EQ(find_keyword("gamm", 4), nullptr);
}

TEST(KeywordTableTest, StaticRecordsNameTheirOwnKeyword) {
  const struct {
    const ExprNode* node;
    const KeywordRecord* keyword;
    const char* name;
  } records[] = {
      {&ConstantE, ConstantE.keyword, "e"},           {&ConstantPi, ConstantPi.keyword, "pi"},
      {&ConstantTrue, ConstantTrue.keyword, "true"},  {&ConstantFalse, ConstantFalse.keyword, "false"},
      {&ConstantStandard, ConstantStandard.keyword, "standard"}, {&ConstantTop, ConstantTop.keyword, "top"},
      {&ConstantFront, ConstantFront.keyword, "front"}, {&ConstantSide, ConstantSide.keyword, "side"},
      {&ConstantTextbook, ConstantTextbook.keyword, "textbook"}, {&ConstantTail, ConstantTail.keyword, "tail"},
      {&ConstantCenter, ConstantCenter.keyword, "center"}, {&ConstantTip, ConstantTip.keyword, "tip"},
      {&ColourRecords[kColourByHeight], ColourRecords[kColourByHeight].keyword, "byheight"},
      {&ColourRecords[kColourBySteepness], ColourRecords[kColourBySteepness].keyword, "bysteepness"},
      {&ColourRecords[kColourBlack], ColourRecords[kColourBlack].keyword, "black"},
      {&ColourRecords[kColourGray], ColourRecords[kColourGray].keyword, "gray"},
      {&ColourRecords[kColourMagenta], ColourRecords[kColourMagenta].keyword, "magenta"},
      {&DerivedR, DerivedR.keyword, "r"},             {&DerivedTheta, DerivedTheta.keyword, "theta"},
      {&DerivedRho, DerivedRho.keyword, "rho"},       {&DerivedPhi, DerivedPhi.keyword, "phi"},
  };
  // Links must hold both ways: the static record names its keyword, and that keyword's value
  // targets the record.
  for (const auto& record : records) {
    ASSERT_NE(record.keyword, nullptr) << record.name;
    EXPECT_STREQ(record.keyword->name, record.name);
    EXPECT_EQ(record.keyword->value.target, record.node) << record.name;
  }
  // Colouring by expression has no keyword; its value 2 is what a colour cell holds when coloured
  // by an expression.
  EXPECT_EQ(ColourRecords[kColourByExpression].keyword, nullptr);
  EXPECT_EQ(ColourRecords[kColourByExpression].value, 2);
  EXPECT_STREQ(Graph3dCommand.keyword->name, "graph3d");
  // Each colour record's value equals its own index.
  for (std::uint32_t i = 0; i < kColourRecordCount; ++i) EXPECT_EQ(ColourRecords[i].value, i);
}

// Every keyword, in any mixture of case, gives its kind and its value.
TEST_F(TokenizerTest, EveryKeywordTokenizes) {
  for (const KeywordRecord* record = KeywordList; record != nullptr; record = record->next) {
    std::string name(record->name, record->length);
    // Upper-cases letters at even positions: "gamma" becomes "GaMmA". Dots and digits are left as
    // they are.
    for (std::size_t i = 0; i < name.size(); i += 2) {
      if (name[i] >= 'a' && name[i] <= 'z') name[i] = static_cast<char>(name[i] - 'a' + 'A');
    }
    // After the name only the trailing space remains, so position.left must be 1.
    const Token found = first_token(name + " ");
    ASSERT_EQ(found.code, record->kind & 0xFF) << name;
    switch (found.code) {
      case kTokenVariable:
        // A variable keyword gives a cell by index, and that cell's keyword points back to the
        // record.
        EXPECT_EQ(found.node, &state->variable_cells[record->value.cell_index]) << name;
        EXPECT_EQ(state->variable_cells[record->value.cell_index].keyword, record) << name;
        break;
      case kTokenConstant:
      case kTokenDerived: EXPECT_EQ(found.node, record->value.target) << name; break;
      // graph3d gives its command; function kinds give their function record.
      case kTokenGraph3d: EXPECT_EQ(found.command, record->value.target) << name; break;
      default: EXPECT_EQ(found.function, record->value.target) << name; break;
    }
    EXPECT_EQ(position.left, 1u) << name;
  }
}

// Each list runs to the end or the first error, in raw token codes.
TEST_F(TokenizerTest, CutsOperatorsBracketsAndLiterals) {
  const struct {
    const char* text;
    std::vector<int> codes;
  } cases[] = {
      {"[1+2)", {3, 8, 0, 8, 4, 2}},
      {"+ - * / ^ ! % | = , &", {0, 1, 5, 6, 7, 10, 11, 12, 18, 17, 26, 2}},
      {"< <= > >= :=", {22, 25, 23, 24, 16, 2}},
      {"a<=b", {13, 25, 13, 2}},
      {"2x", {8, 13, 2}},
      {"1.5.2", {8, 8, 2}},
      {"1e5", {8, 2}},
      {"5.e3", {8, 2}},
      {"1e", {9}},
      {"2e+", {9}},
      {"2ex", {9}},
      {". 5", {9}},
      {"x2", {9}},
      {"a. minimum", {9}},
      {"a.minimum", {13, 2}},
      {"a := 1 ; b := 2", {13, 16, 8, 2}},
      {"\"a;b\"", {28, 2}},
      {"\"open", {9}},
      {"1\t", {8, 9}},
      {"a : = 1", {13, 9}},
      {"a:", {13, 9}},
      {"\x80", {9}},
      {"$", {9}},
      {"'", {9}},
      {"?", {9}},
      {"@", {9}},
      {"\\", {9}},
      {"_", {9}},
      {"`", {9}},
      {"{", {9}},
      {"}", {9}},
      {"~", {9}},
      {"\x7F", {9}},
      {"   ", {2}},
      {"", {2}},
  };
  // Notable cases: "2x" splits into a number and a name, leaving the product to the parser.
  // Incomplete exponents and digits after a name are errors, and a space after a dot breaks the
  // name. ";" ends the statement with the rest unread, though it is plain text inside quotes. ":="
  // must be contiguous, a tab is refused, and so are the printable symbols that are not part of
  // the language.
  for (const auto& item : cases) EXPECT_EQ(codes_of(item.text), item.codes) << item.text;
}

TEST_F(TokenizerTest, DeliversValuesWithLiterals) {
  // Upper-case E and a padded exponent are accepted, and the value is exactly 1e-5.
  Token number = first_token("1E-05");
  ASSERT_EQ(number.code, kTokenNumber);
  EXPECT_EQ(number.node->node_class, &ConstantNodeClass);
  EXPECT_EQ(static_cast<ConstantNode*>(number.node)->value, 1e-5);

  Token text = first_token("\"a;b\" rest");
  ASSERT_EQ(text.code, kTokenString);
  ASSERT_EQ(text.node->node_class, &TextNodeClass);
  const auto* node = static_cast<TextNode*>(text.node);
  // The text node holds the string without its quotes and with a NUL after it.
  EXPECT_EQ(std::string(node->bytes, node->length), "a;b");
  EXPECT_EQ(node->bytes[node->length], '\0');

  Token error = first_token("?");
  ASSERT_EQ(error.code, kTokenError);
  EXPECT_EQ(error.node->node_class, &ErrorNodeClass);
}

TEST_F(TokenizerTest, NamesHaveAtMostThirtyTwoBytes) {
  // A name that fits is looked up (and, unknown, refused); one byte more is
  // refused for its length; both are read to their end.
  const std::string fits(32, 'q');
  EXPECT_EQ(codes_of(fits), std::vector<int>{9});
  // All 32 bytes were read.
  EXPECT_EQ(position.left, 0u);
  const std::string longer(33, 'q');
  EXPECT_EQ(codes_of(longer + "+"), std::vector<int>{9});
  // All 33 bytes were read, leaving only the "+".
  EXPECT_EQ(position.left, 1u);
}

TEST_F(TokenizerTest, CountsBracketsAndContinuesOnTheNextLine) {
  state->bracket_depth = 0;
  state->next_line = document_of({"y^2 = z )", "after"});
  // The first line ends with a bracket still open, so scanning goes on into next_line. Its ")"
  // brings the depth back to 0, the statement ends there, and next_line moves on to "after".
  EXPECT_EQ(codes_of("graph3d( x^2 +"), (std::vector<int>{15, 3, 13, 7, 8, 0, 13, 7, 8, 18, 13, 4, 2}));
  EXPECT_EQ(state->bracket_depth, 0);
  ASSERT_NE(state->next_line, nullptr);
  EXPECT_EQ(std::string(state->next_line->text->bytes, state->next_line->text->length), "after");

  state->bracket_depth = 0;
  state->next_line = nullptr;
  // With no next line, an open bracket at the end of the line gives an error.
  EXPECT_EQ(codes_of("(1 +"), (std::vector<int>{3, 8, 0, 9}));
}

TEST_F(TokenizerTest, NotesTheUseOfTime) {
  state->uses_time = 0;
  codes_of("x + 1");
  EXPECT_EQ(state->uses_time, 0);
  codes_of("TIME");
  // Any case of the name counts as a use of time.
  EXPECT_EQ(state->uses_time, 0xFF);
}

}  // namespace
