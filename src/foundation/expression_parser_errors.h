#pragma once
// The errors of the expression parser. Every fault of an expression typed by
// a user, of its evaluation or of a function registration is one of these, so
// a caller can catch ELineParserError and show its message.
#include <string>
#include <string_view>

#include "foundation/errors.h"

namespace kelm {

class ELineParserError : public TpExceptionRuntime {
 public:
  using TpExceptionRuntime::TpExceptionRuntime;
};

class ENumParameterError : public ELineParserError {
 public:
  ENumParameterError() : ELineParserError("Wrong number of parameters") {}
};

class EInvalidFunctionNameError : public ELineParserError {
 public:
  EInvalidFunctionNameError() : ELineParserError("Invalid function name") {}
};

class EDuplicateFunctionError : public ELineParserError {
 public:
  EDuplicateFunctionError() : ELineParserError("Function name already used") {}
};

class EUnknownFunctionError : public ELineParserError {
 public:
  explicit EUnknownFunctionError(std::string_view name)
      : ELineParserError("Unknown function " + std::string(name)) {}
};

class EIllegalCharacterError : public ELineParserError {
 public:
  // `character` is the whole UTF-8 sequence of the offending character.
  explicit EIllegalCharacterError(std::string_view character)
      : ELineParserError("Illegal character " + std::string(character)) {}
};

class EBracketError : public ELineParserError {
 public:
  EBracketError() : ELineParserError("Wrong number of brackets") {}
};

class EIncompatibleTypesError : public ELineParserError {
 public:
  EIncompatibleTypesError() : ELineParserError("Incompatible types") {}
};

class EInvalidExpressionError : public ELineParserError {
 public:
  EInvalidExpressionError() : ELineParserError("Invalid expression") {}
};

class ENoFuncError : public ELineParserError {
 public:
  ENoFuncError() : ELineParserError("No function assigned") {}
};

// Arithmetic faults: raised instead of producing an infinite or undefined value.
class EDivisionByZeroError : public ELineParserError {
 public:
  EDivisionByZeroError() : ELineParserError("Division by zero") {}
};

class EFloatOverflowError : public ELineParserError {
 public:
  EFloatOverflowError() : ELineParserError("Floating point overflow") {}
};

// Limits that keep a hostile or runaway expression from exhausting the stack
// or the processor.
class ENestingTooDeepError : public ELineParserError {
 public:
  ENestingTooDeepError() : ELineParserError("Expression nested too deeply") {}
};

class EExpressionTooLongError : public ELineParserError {
 public:
  EExpressionTooLongError() : ELineParserError("Expression too long") {}
};

}  // namespace kelm
