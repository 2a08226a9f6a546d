#pragma once
// TLineParser: evaluates one-line expressions typed by users. Arithmetic on
// decimal numbers (+ - * /), comparisons (= <> < >), the logical words AND,
// OR, XOR and NOT on TRUE and FALSE, double-quoted strings, a few string
// functions, variables supplied by the caller and functions registered by
// the caller. Every value is text (see expression_parser_text.h); numbers are
// converted for each operation and written back with FloatToText.
//
// An expression is set once (SetExpr), parsed into a tree and evaluated with
// Value() any number of times. Variables are looked up while parsing: when a
// variable's value changes, set the expression again.
//
// Grammar. Operators of one level associate to the left; "+" and "-" bind
// loosest, then the comparisons and logical operators (one level together),
// then "*" and "/". So "2+3*4" is 14, "1+2=3" is 1 + (2=3) and fails, and
// "(1+2)=3" is TRUE. A leading "+" or "-" applies to 0 ("-5" is 0-5), but an
// operator cannot follow another ("2*-3" fails). NOT applies to the operand
// right after it. String positions of the functions are 1-based.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/expression_parser_errors.h"

namespace kelm {

// The evaluated arguments of a registered function, in order.
using TParserArgs = std::vector<std::string>;
using TParserFunc = std::function<std::string(const TParserArgs& args)>;
// Is this (upper-cased) text a variable name?
using TFindVar = std::function<bool(const std::string& name)>;
// The value of a variable, as an expression value (quote strings).
using TVarValue = std::function<std::string(const std::string& name)>;

// Longest expression accepted, in bytes.
inline constexpr std::size_t kMaxExpressionLength = 4096;
// Deepest tree accepted, counting bracket levels and operator levels alike.
// A chain of one level ("1+2+...") nests one step per operator because it
// associates to the left, so this also bounds such a chain.
inline constexpr int kMaxExpressionDepth = 128;

// A registered function: a name in upper case, an exact number of
// arguments and the routine that computes the result.
class TPFunction {
 public:
  TPFunction(std::string_view name, TParserFunc func, int numParams);

  const std::string& Name() const { return FName; }
  int NumParams() const { return FNumParams; }

  // Raises ENoFuncError without a routine, ENumParameterError when the
  // number of arguments differs from NumParams().
  std::string Value(const TParserArgs& args) const;
  // Arguments written as one text separated by ";" (empty items skipped).
  std::string Value(std::string_view args) const;

 private:
  std::string FName;
  int FNumParams;
  TParserFunc FEvalFunc;
};

class TParserNode;

class TLineParser {
 public:
  // Registers the built-in functions STRCAT, STRLEN, STRINS, STRDEL, STRPOS,
  // RANDOM and ABS.
  TLineParser();
  ~TLineParser();
  TLineParser(const TLineParser&) = delete;
  TLineParser& operator=(const TLineParser&) = delete;

  // Registers a function; the name is upper-cased and must be an identifier
  // (EInvalidFunctionNameError) not yet registered (EDuplicateFunctionError).
  void AddFunc(std::string_view name, TParserFunc func, int numParams);

  // Validates, normalises and parses the text. On any error nothing changes:
  // the previous expression and tree stay.
  void SetExpr(std::string_view text);
  // The normalised expression: upper case outside strings, blanks removed,
  // AND, XOR, OR, NOT and "<>" written as "@", "?", "#", "~" and "!".
  const std::string& Expr() const { return FExpr; }

  // Both are needed for variables; the name passed is the upper-cased text
  // of an operand.
  void SetFindVar(TFindVar findVar) { FFindVar = std::move(findVar); }
  void SetVarValue(TVarValue varValue) { FVarValue = std::move(varValue); }

  // Evaluates the parsed expression; "" when none is set.
  std::string Value() const;

 private:
  const TPFunction* FindFunc(std::string_view name) const;
  void ProcessExpr(std::string_view text, TParserNode& node, int depth) const;
  void ProcessOperand(std::string_view text, TParserNode& node, int depth) const;

  std::vector<std::unique_ptr<TPFunction>> FFunctions;  // sorted by name
  std::unique_ptr<TParserNode> FRoot;
  std::string FExpr;
  TFindVar FFindVar;
  TVarValue FVarValue;
};

}  // namespace kelm
