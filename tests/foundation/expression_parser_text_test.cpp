#include <gtest/gtest.h>

#include "foundation/expression_parser_text.h"

namespace kelm::line_parser {
namespace {

TEST(ExpressionParserText, NumbersAreWrittenWithFifteenSignificantDigits) {
  struct Case {
    double value;
    const char* want;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {14.0, "14"},
      {100.0, "100"},
      {-2.5, "-2.5"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {-2.0 / 3.0, "-0.666666666666667"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E15"},
      {1234567890123456789.0, "1.23456789012346E18"},
      {-1e20, "-1E20"},
      {1.5e300, "1.5E300"},
      {0.00001, "0.00001"},
      {0.000015, "0.000015"},
      {0.0000015, "1.5E-6"},
      {1e-300, "1E-300"},
      {123.456, "123.456"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToText(c.value), c.want) << c.value;
}

TEST(ExpressionParserText, NumbersAreReadInTheCLocaleOnly) {
  struct Case {
    const char* text;
    bool isNumber;
    double value;
  } cases[] = {
      {"12", true, 12},          {"-12.5", true, -12.5},    {"1E5", true, 1e5},     {"1e-5", true, 1e-5},
      {".5", true, 0.5},         {"0.333333333333333", true, 0.333333333333333},
      {"", false, 0},            {"abc", false, 0},         {"INF", false, 0},      {"inf", false, 0},
      {"NAN", false, 0},         {"1,5", false, 0},         {" 1", false, 0},       {"1 ", false, 0},
      {"+1", false, 0},          {"--1", false, 0},         {"1E400", false, 0},    {"0x10", false, 0},
      {"\"1\"", false, 0},       {"1E", false, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrIsFloat(c.text), c.isNumber) << c.text;
    EXPECT_EQ(StrToFloatE(c.text), c.value) << c.text;
  }
}

TEST(ExpressionParserText, Booleans) {
  for (const char* t : {"TRUE", "true", "True", "FALSE", "false"}) EXPECT_TRUE(StrIsBool(t)) << t;
  for (const char* t : {"", "T", "1", "yes", "TRUE ", "\"TRUE\""}) EXPECT_FALSE(StrIsBool(t)) << t;
  EXPECT_TRUE(StrToBool("tRuE"));
  EXPECT_FALSE(StrToBool("FALSE"));
  EXPECT_FALSE(StrToBool("x"));
  EXPECT_EQ(BoolToStr(true), "TRUE");
  EXPECT_EQ(BoolToStr(false), "FALSE");
}

TEST(ExpressionParserText, StripStrDropsOneCharacterAtEachEnd) {
  EXPECT_EQ(StripStr("\"abc\""), "abc");
  EXPECT_EQ(StripStr("\"مرحبا\""), "مرحبا");
  EXPECT_EQ(StripStr("مرحبا"), "رحب");
  EXPECT_EQ(StripStr("ab"), "");
  EXPECT_EQ(StripStr("a"), "");
  EXPECT_EQ(StripStr(""), "");
}

TEST(ExpressionParserText, SplitIgnoresSeparatorsInStringsAndBrackets) {
  std::string_view rest = "1;\"a;b\";F(2;3);";
  EXPECT_EQ(Split(rest), "1");
  EXPECT_EQ(Split(rest), "\"a;b\"");
  EXPECT_EQ(Split(rest), "F(2;3)");
  EXPECT_EQ(rest, "");

  EXPECT_EQ(SplitToList("1;;\"a;b\";F(2;3);"), (std::vector<std::string>{"1", "\"a;b\"", "F(2;3)"}));
  EXPECT_TRUE(SplitToList("").empty());
}

TEST(ExpressionParserText, WordsAreReplacedOnlyWhereTheyStandAlone) {
  struct Case {
    const char* text;
    const char* word;
    const char* want;
  } cases[] = {
      {"OR", "OR", "#"},
      {"A OR B OR C", "OR", "A # B # C"},
      // An occurrence inside a longer name neither changes nor stops the rest.
      {"ORDER OR X", "OR", "ORDER # X"},
      {"COLOR OR FOR", "OR", "COLOR # FOR"},
      {"(A)OR(B)", "OR", "(A)#(B)"},
      {"(NOT A)", "NOT", "(# A)"},
      {"NOT(A)", "NOT", "#(A)"},
      {"A_OR OR1 1.OR", "OR", "A_OR OR1 1.OR"},
      // Strings are left as typed.
      {"\"A OR B\" OR C", "OR", "\"A OR B\" # C"},
  };
  for (const auto& c : cases) EXPECT_EQ(SubstituteWords(c.text, c.word, "#"), c.want) << c.text;
}

TEST(ExpressionParserText, MarksAreReplacedOutsideStrings) {
  EXPECT_EQ(SubstituteMarks("A<>B", "<>", "!"), "A!B");
  EXPECT_EQ(SubstituteMarks("<>", "<>", "!"), "!");
  EXPECT_EQ(SubstituteMarks("\"<>\"<>1<>2", "<>", "!"), "\"<>\"!1!2");
}

}  // namespace
}  // namespace kelm::line_parser
