#include "foundation/expression_parser.h"

#include <gtest/gtest.h>

#include <map>

#include "foundation/expression_parser_text.h"

namespace kelm {
namespace {

std::string Eval(TLineParser& parser, std::string_view expr) {
  parser.SetExpr(expr);
  return parser.Value();
}

TEST(TLineParser, Grammar) {
  struct Case {
    const char* expr;
    const char* want;
  } cases[] = {
      // Precedence, association, brackets.
      {"2+3*4", "14"},
      {"(2+3)*4", "20"},
      {"2*3+4", "10"},
      {"2-3*4", "-10"},
      {"10-4-3", "3"},
      {"8/2/2", "2"},
      {"((1)+(2))*2", "6"},
      {"(((7)))", "7"},
      {" 1 + 2 ", "3"},
      {"", ""},
      {"()", ""},
      // A leading sign applies to 0.
      {"-5", "-5"},
      {"+5", "5"},
      {"-(2+3)", "-5"},
      {"(-5)*2", "-10"},
      // Numbers are written back in their shortest form.
      {"1.5+1.5", "3"},
      {"0.1+0.2", "0.3"},
      {"1/3", "0.333333333333333"},
      {"10/4", "2.5"},
      {"1000000*1000000000", "1E15"},
      // Comparisons: = and <> compare texts, < and > numbers when both are.
      {"(1+2)=3", "TRUE"},
      {"3.0=3", "FALSE"},
      {"1<>1", "FALSE"},
      {"1<>2", "TRUE"},
      {"2<10", "TRUE"},
      {"10>2", "TRUE"},
      {"\"2\"<\"10\"", "FALSE"},
      {"\"abc\"<\"abd\"", "TRUE"},
      {"\"a\"=\"a\"", "TRUE"},
      {"\"a\"=\"A\"", "FALSE"},
      // Logical words in any case; comparisons and logic share one level.
      {"true and not false", "TRUE"},
      {"TRUE AND FALSE", "FALSE"},
      {"false or true", "TRUE"},
      {"TRUE XOR TRUE", "FALSE"},
      {"TRUE XOR FALSE", "TRUE"},
      {"NOT TRUE", "FALSE"},
      {"not not true", "TRUE"},
      {"FALSE AND NOT TRUE", "FALSE"},
      {"NOT FALSE AND FALSE", "FALSE"},
      {"not(1=2)", "TRUE"},
      {"(1<2) and (2<3)", "TRUE"},
      {"(1<2)or(3<2)", "TRUE"},
      // INF.
      {"INF-INF", "0"},
      {"INF-5", "INF"},
      {"inf+5", "INF"},
      {"5*INF", "INF"},
      {"INF/INF", "1"},
      {"INF/2", "INF"},
      {"2/INF", "0"},
      // Strings keep their quotes, case and blanks.
      {"\"a  b\"", "\"a  b\""},
      {"\"x and y <> z\"", "\"x and y <> z\""},
      {"\"\"", "\"\""},
      // Built-in functions; names in any case, arguments separated by ";".
      {"strlen(\"abc\")", "3"},
      {"StrLen(\"مرحبا\")", "5"},
      {"strlen(\"a;b\")+1", "4"},
      {"abs(-7)", "7"},
      {"abs(7)", "7"},
      {"abs(2-5)*2", "6"},
      {"strcat(\"ab\";\"cd\")", "\"abcd\""},
      {"strlen(strcat(\"ab\";\"c\"))", "3"},
      {"strins(\"XY\";\"abcd\";3)", "abXYcd"},
      {"strins(\"X\";\"ab\";0)", "Xab"},
      {"strins(\"X\";\"ab\";9)", "abX"},
      {"strins(\"ب\";\"اج\";2)", "ابج"},
      {"strdel(\"abcdef\";2;3)", "aef"},
      {"strdel(\"abc\";2;9)", "a"},
      {"strdel(\"abc\";5;1)", "abc"},
      {"strdel(\"abc\";1;0)", "abc"},
      {"strdel(\"اب\";1;1)", "ب"},
      {"strpos(\"cd\";\"abcde\")", "3"},
      {"strpos(\"x\";\"abc\")", "0"},
      {"strpos(\"ب\";\"اب\")", "2"},
      {"strpos(\"\";\"abc\")", "0"},
  };
  TLineParser parser;
  for (const auto& c : cases) {
    try {
      EXPECT_EQ(Eval(parser, c.expr), c.want) << c.expr;
    } catch (const ELineParserError& e) {
      ADD_FAILURE() << c.expr << ": " << e.what();
    }
  }
}

template <typename E>
bool Is(const ELineParserError& e) {
  return dynamic_cast<const E*>(&e) != nullptr;
}

TEST(TLineParser, ErrorsHaveTheirClassAndMessage) {
  struct Case {
    const char* expr;
    bool (*is)(const ELineParserError&);
    const char* message;
  } cases[] = {
      {"1+2=3", Is<EIncompatibleTypesError>, "Incompatible types"},
      {"5-INF", Is<EIncompatibleTypesError>, "Incompatible types"},
      {"\"a\"+1", Is<EIncompatibleTypesError>, "Incompatible types"},
      {"1 AND TRUE", Is<EIncompatibleTypesError>, "Incompatible types"},
      {"1=1 AND 2=2", Is<EIncompatibleTypesError>, "Incompatible types"},
      {"strins(\"a\";\"b\";\"x\")", Is<EIncompatibleTypesError>, "Incompatible types"},
      {"2*-3", Is<EInvalidExpressionError>, "Invalid expression"},
      {"1+", Is<EInvalidExpressionError>, "Invalid expression"},
      {"=1", Is<EInvalidExpressionError>, "Invalid expression"},
      {"NOT", Is<EInvalidExpressionError>, "Invalid expression"},
      {"1 NOT 2", Is<EInvalidExpressionError>, "Invalid expression"},
      {"a NOT b", Is<EInvalidExpressionError>, "Invalid expression"},
      {"\"abc", Is<EInvalidExpressionError>, "Invalid expression"},
      {"\"a\"\"b\"", Is<EInvalidExpressionError>, "Invalid expression"},
      {"(1)(2)", Is<EInvalidExpressionError>, "Invalid expression"},
      {"1;2", Is<EInvalidExpressionError>, "Invalid expression"},
      {"strlen(\"a\";)", Is<EInvalidExpressionError>, "Invalid expression"},
      {"strcat(;\"a\")", Is<EInvalidExpressionError>, "Invalid expression"},
      {"strlen(\"a\")x", Is<EInvalidExpressionError>, "Invalid expression"},
      {"1#2", Is<EIllegalCharacterError>, "Illegal character #"},
      {"1,5", Is<EIllegalCharacterError>, "Illegal character ,"},
      {"1+ع", Is<EIllegalCharacterError>, "Illegal character ع"},
      {"(1+2", Is<EBracketError>, "Wrong number of brackets"},
      {"1+2)", Is<EBracketError>, "Wrong number of brackets"},
      {")1+2(", Is<EBracketError>, "Wrong number of brackets"},
      {"foo(1)", Is<EUnknownFunctionError>, "Unknown function FOO"},
      {"foo", Is<EUnknownFunctionError>, "Unknown function FOO"},
      {"TRUE()", Is<EUnknownFunctionError>, "Unknown function TRUE"},
      {"ORDER OR X", Is<EUnknownFunctionError>, "Unknown function ORDER"},
      {"random(1)", Is<ENumParameterError>, "Wrong number of parameters"},
      {"strlen()", Is<ENumParameterError>, "Wrong number of parameters"},
      {"strcat(\"a\")", Is<ENumParameterError>, "Wrong number of parameters"},
      {"1/0", Is<EDivisionByZeroError>, "Division by zero"},
      {"0/0", Is<EDivisionByZeroError>, "Division by zero"},
      {"5/(2-2)", Is<EDivisionByZeroError>, "Division by zero"},
      {"1E300*1E300", Is<EFloatOverflowError>, "Floating point overflow"},
      {"-1E300*1E300", Is<EFloatOverflowError>, "Floating point overflow"},
  };
  TLineParser parser;
  for (const auto& c : cases) {
    try {
      Eval(parser, c.expr);
      ADD_FAILURE() << c.expr << ": no error";
    } catch (const ELineParserError& e) {
      EXPECT_TRUE(c.is(e)) << c.expr << ": " << e.what();
      EXPECT_STREQ(e.what(), c.message) << c.expr;
    }
  }
}

TEST(TLineParser, ExpressionIsNormalised) {
  TLineParser parser;
  parser.SetExpr("TRUE and \"x and y\" Or FALSE xor (1 <> 2) and not TRUE");
  EXPECT_EQ(parser.Expr(), "TRUE@\"x and y\"#FALSE?(1!2)@~TRUE");
  parser.SetExpr("\"AND\" AND \"OR\"");
  EXPECT_EQ(parser.Expr(), "\"AND\"@\"OR\"");
}

TEST(TLineParser, FailedSetExprKeepsThePreviousExpression) {
  TLineParser parser;
  parser.SetExpr("1+1");
  for (const char* bad : {"1+#", "(1", "foo(1)", "2*-3"}) {
    EXPECT_THROW(parser.SetExpr(bad), ELineParserError) << bad;
    EXPECT_EQ(parser.Expr(), "1+1") << bad;
    EXPECT_EQ(parser.Value(), "2") << bad;
  }
  TLineParser fresh;
  EXPECT_EQ(fresh.Value(), "");
}

TEST(TLineParser, NestingAndLengthAreBounded) {
  TLineParser parser;
  auto chain = [](int terms) {
    std::string s = "1";
    for (int i = 1; i < terms; ++i) s += "+1";
    return s;
  };
  auto brackets = [](int levels) { return std::string(levels, '(') + "1" + std::string(levels, ')'); };
  auto calls = [](int levels) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += "abs(";
    return s + "1" + std::string(levels, ')');
  };

  EXPECT_EQ(Eval(parser, chain(kMaxExpressionDepth)), std::to_string(kMaxExpressionDepth));
  EXPECT_EQ(Eval(parser, brackets(kMaxExpressionDepth)), "1");
  EXPECT_EQ(Eval(parser, calls(kMaxExpressionDepth - 1)), "1");
  for (const std::string& deep :
       {chain(kMaxExpressionDepth + 1), brackets(kMaxExpressionDepth + 1), calls(kMaxExpressionDepth),
        "1-" + std::string(1000, '(') + "1" + std::string(1000, ')')}) {
    try {
      parser.SetExpr(deep);
      ADD_FAILURE() << "no error for " << deep.substr(0, 20);
    } catch (const ENestingTooDeepError& e) {
      EXPECT_STREQ(e.what(), "Expression nested too deeply");
    }
  }

  std::string longest = "1" + std::string(kMaxExpressionLength - 1, ' ');
  EXPECT_EQ(Eval(parser, longest), "1");
  try {
    parser.SetExpr(longest + " ");
    ADD_FAILURE() << "no error for a too long expression";
  } catch (const EExpressionTooLongError& e) {
    EXPECT_STREQ(e.what(), "Expression too long");
  }
}

class TLineParserVariables : public ::testing::Test {
 protected:
  TLineParserVariables() {
    parser.SetFindVar([this](const std::string& name) { return vars.count(name) > 0; });
    parser.SetVarValue([this](const std::string& name) { return vars.at(name); });
  }
  std::map<std::string, std::string> vars{{"X", "5"}, {"NAME", "\"Ann\""}, {"FLAG", "TRUE"}, {"EMPTY", ""}};
  TLineParser parser;
};

TEST_F(TLineParserVariables, AreLookedUpInUpperCase) {
  EXPECT_EQ(Eval(parser, "x+1"), "6");
  EXPECT_EQ(Eval(parser, "X*X"), "25");
  EXPECT_EQ(Eval(parser, "strlen(name)"), "3");
  EXPECT_EQ(Eval(parser, "not flag"), "FALSE");
  EXPECT_EQ(Eval(parser, "empty=\"\""), "FALSE");
}

TEST_F(TLineParserVariables, AreResolvedWhenTheExpressionIsSet) {
  parser.SetExpr("x+1");
  EXPECT_EQ(parser.Value(), "6");
  vars["X"] = "10";
  EXPECT_EQ(parser.Value(), "6");  // the tree holds the value read at parse time
  parser.SetExpr("x+1");
  EXPECT_EQ(parser.Value(), "11");
}

TEST_F(TLineParserVariables, ASelfReferenceStopsAtTheNestingLimit) {
  vars["LOOP"] = "ABS(LOOP)";
  EXPECT_THROW(parser.SetExpr("loop+1"), ENestingTooDeepError);
}

TEST(TLineParser, FindVarWithoutVarValueIsAProgrammingFault) {
  TLineParser parser;
  parser.SetFindVar([](const std::string&) { return true; });
  EXPECT_THROW(parser.SetExpr("x"), TpExceptionProgram);
}

TEST(TLineParser, RegisteredFunctions) {
  TLineParser parser;
  int calls = 0;
  parser.AddFunc("twice", [](const TParserArgs& a) { return line_parser::FloatToText(2 * std::stod(a[0])); }, 1);
  parser.AddFunc("Next", [&calls](const TParserArgs&) { return std::to_string(++calls); }, 0);
  parser.AddFunc("zz_last", [](const TParserArgs& a) { return a[0] + a[1]; }, 2);
  parser.AddFunc("_first", [](const TParserArgs&) { return std::string("\"first\""); }, 0);
  parser.AddFunc("nothing", nullptr, 0);

  EXPECT_EQ(Eval(parser, "twice(4)+1"), "9");
  EXPECT_EQ(Eval(parser, "TWICE(twice(1.5))"), "6");
  EXPECT_EQ(Eval(parser, "zz_last(1;2)"), "12");
  EXPECT_EQ(Eval(parser, "_first"), "\"first\"");
  EXPECT_EQ(Eval(parser, "strlen(_first())"), "5");
  // The right operand is evaluated before the left one.
  EXPECT_EQ(Eval(parser, "next-next"), "1");
  // Each evaluation runs the tree again.
  parser.SetExpr("next");
  EXPECT_EQ(parser.Value(), "3");
  EXPECT_EQ(parser.Value(), "4");

  EXPECT_THROW(Eval(parser, "twice(1;2)"), ENumParameterError);
  EXPECT_THROW(Eval(parser, "twice"), ENumParameterError);
  try {
    Eval(parser, "nothing");
    ADD_FAILURE() << "no error";
  } catch (const ENoFuncError& e) {
    EXPECT_STREQ(e.what(), "No function assigned");
  }
}

TEST(TLineParser, FunctionNamesMustBeNewIdentifiers) {
  TLineParser parser;
  auto f = [](const TParserArgs&) { return std::string(); };
  for (const char* bad : {"", "1abc", "a b", "a-b", "é"}) {
    try {
      parser.AddFunc(bad, f, 0);
      ADD_FAILURE() << "no error for \"" << bad << "\"";
    } catch (const EInvalidFunctionNameError& e) {
      EXPECT_STREQ(e.what(), "Invalid function name");
    }
  }
  for (const char* taken : {"strlen", "STRLEN", "Abs"}) {
    try {
      parser.AddFunc(taken, f, 0);
      ADD_FAILURE() << "no error for " << taken;
    } catch (const EDuplicateFunctionError& e) {
      EXPECT_STREQ(e.what(), "Function name already used");
    }
  }
}

TEST(TPFunction, TextOfArgumentsIsSplitAtTopLevelSemicolons) {
  TPFunction join("join", [](const TParserArgs& a) { return a[0] + "|" + a[1]; }, 2);
  EXPECT_EQ(join.Name(), "JOIN");
  EXPECT_EQ(join.Value(std::string_view("1;;\"a;b\"")), "1|\"a;b\"");
  EXPECT_THROW(join.Value(std::string_view("1")), ENumParameterError);
  EXPECT_THROW(TPFunction("none", nullptr, 0).Value(TParserArgs{}), ENoFuncError);
}

TEST(TLineParser, RandomIsBelowOne) {
  TLineParser parser;
  parser.SetExpr("random");
  for (int i = 0; i < 200; ++i) {
    double v = 0;
    std::string text = parser.Value();
    ASSERT_TRUE(line_parser::TryStrToFloat(text, v)) << text;
    EXPECT_TRUE(v >= 0 && v < 1) << text;
  }
  EXPECT_EQ(Eval(parser, "random()<1"), "TRUE");
}

}  // namespace
}  // namespace kelm
