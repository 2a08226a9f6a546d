#include "foundation/expression_parser.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "foundation/expression_parser_text.h"
#include "foundation/utf8.h"

namespace kelm {

using namespace line_parser;

// One node of a parsed expression. An operator node has exactly two
// children, left then right; a function node one child per argument; a leaf
// has neither and gives its literal.
class TParserNode {
 public:
  TParserNode& AddNode() { return *FChildren.emplace_back(std::make_unique<TParserNode>()); }
  std::string Value() const;

  char FOperator = 0;  // 0 for a leaf or a function call
  std::string FExpr;   // the literal of a leaf
  const TPFunction* FFunction = nullptr;
  std::vector<std::unique_ptr<TParserNode>> FChildren;
};

namespace {

// Operator characters of the normalised text, loosest level first. "!" is
// "<>", "@" AND, "#" OR, "?" XOR.
constexpr std::string_view kOperatorLevels[] = {"+-", "=<>!@#?", "*/"};
// NOT, a prefix of its operand.
constexpr char kNot = '~';

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char ToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsIdentifier(std::string_view name) {
  if (name.empty() || !(IsLetter(name[0]) || name[0] == '_')) return false;
  return std::all_of(name.begin(), name.end(), [](char c) { return IsLetter(c) || IsDigit(c) || c == '_'; });
}

bool IsAllowed(char c) {
  return IsLetter(c) || IsDigit(c) || std::string_view("_ \"();*+-/<=>.").find(c) != std::string_view::npos;
}

// Checks the typed text and brings it to the form the parser splits.
std::string Normalise(std::string_view text) {
  if (text.size() > kMaxExpressionLength) throw EExpressionTooLongError();
  std::string out;
  out.reserve(text.size());
  bool inString = false, balanced = true;
  int depth = 0, maxDepth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      inString = !inString;
    } else if (!inString) {
      if (c == '(') {
        maxDepth = std::max(maxDepth, ++depth);
      } else if (c == ')') {
        if (--depth < 0) balanced = false;
      } else if (!IsAllowed(c)) {
        std::size_t len = utf8::SequenceLength(static_cast<unsigned char>(c));
        throw EIllegalCharacterError(text.substr(i, len));
      }
      c = ToUpper(c);
    }
    out += c;
  }
  if (!balanced || depth != 0) throw EBracketError();
  if (inString) throw EInvalidExpressionError();  // a string never closed
  if (maxDepth > kMaxExpressionDepth) throw ENestingTooDeepError();

  out = SubstituteWords(out, "AND", "@");
  out = SubstituteWords(out, "XOR", "?");
  out = SubstituteWords(out, "OR", "#");
  out = SubstituteWords(out, "NOT", std::string_view(&kNot, 1));
  out = SubstituteMarks(out, "<>", "!");

  std::size_t kept = 0;
  inString = false;
  for (char c : out) {
    if (c == '"') inString = !inString;
    if (c != ' ' || inString) out[kept++] = c;
  }
  out.resize(kept);
  return out;
}

// Rightmost position of a character of `set` outside strings and brackets.
std::size_t MarkPos(std::string_view text, std::string_view set) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = text.size(); i-- > 0;) {
    char c = text[i];
    if (c == '"') {
      inString = !inString;
    } else if (inString) {
      continue;
    } else if (c == ')') {
      ++depth;
    } else if (c == '(') {
      --depth;
    } else if (depth == 0 && set.find(c) != std::string_view::npos) {
      return i;
    }
  }
  return std::string_view::npos;
}

// True when the "(" at the start is closed by the ")" at the end, so that
// "(1)+(2)" keeps its brackets.
bool EnclosedInBrackets(std::string_view text) {
  if (text.size() < 2 || text.front() != '(' || text.back() != ')') return false;
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      inString = !inString;
    } else if (!inString) {
      if (c == '(') ++depth;
      if (c == ')' && --depth == 0) return i == text.size() - 1;
    }
  }
  return false;
}

std::string NumberResult(double value) {
  if (!std::isfinite(value)) throw EFloatOverflowError();
  return FloatToText(value);
}

std::string ApplyOperator(char op, const std::string& left, const std::string& right) {
  double l = 0, r = 0;
  const bool numbers = TryStrToFloat(left, l) && TryStrToFloat(right, r);
  const bool leftInf = left == "INF", rightInf = right == "INF";
  switch (op) {
    case '+':
      if (numbers) return NumberResult(l + r);
      if (leftInf || rightInf) return "INF";
      break;
    case '-':
      if (numbers) return NumberResult(l - r);
      if (leftInf) return rightInf ? "0" : "INF";
      break;
    case '*':
      if (numbers) return NumberResult(l * r);
      if (leftInf || rightInf) return "INF";
      break;
    case '/':
      if (numbers) {
        if (r == 0) throw EDivisionByZeroError();
        return NumberResult(l / r);
      }
      if (leftInf) return rightInf ? "1" : "INF";
      if (rightInf) return "0";
      break;
    case '=':
      return std::string(BoolToStr(left == right));
    case '!':
      return std::string(BoolToStr(left != right));
    case '<':
      return std::string(BoolToStr(numbers ? l < r : left < right));
    case '>':
      return std::string(BoolToStr(numbers ? l > r : left > right));
    default: {  // '@' AND, '#' OR, '?' XOR
      if (!StrIsBool(left) || !StrIsBool(right)) break;
      const bool a = StrToBool(left), b = StrToBool(right);
      return std::string(BoolToStr(op == '@' ? (a && b) : op == '#' ? (a || b) : (a != b)));
    }
  }
  throw EIncompatibleTypesError();
}

// A whole-number argument of a string function (a position or a count).
long long IntArgument(const std::string& text) {
  double value;
  if (!TryStrToFloat(text, value)) throw EIncompatibleTypesError();
  return static_cast<long long>(std::clamp(value, -1e9, 1e9));
}

std::string DropLastChar(std::string_view s) {
  std::size_t n = utf8::Length(s);
  return std::string(n == 0 ? s : utf8::Left(s, n - 1));
}

std::string_view DropFirstChar(std::string_view s) { return s.empty() ? s : utf8::Substr(s, 1); }

std::string StrCat(const TParserArgs& a) { return DropLastChar(a[0]) + std::string(DropFirstChar(a[1])); }

std::string StrLen(const TParserArgs& a) {
  return std::to_string(static_cast<long long>(utf8::Length(a[0])) - 2);
}

std::string StrIns(const TParserArgs& a) {
  std::string_view inserted = StripStr(a[0]), s = StripStr(a[1]);
  const long long len = static_cast<long long>(utf8::Length(s));
  const long long pos = std::clamp(IntArgument(a[2]), 1LL, len + 1);
  const std::size_t at = utf8::ByteOffset(s, static_cast<std::size_t>(pos - 1));
  std::string out(s.substr(0, at));
  out += inserted;
  out += s.substr(at);
  return out;
}

std::string StrDel(const TParserArgs& a) {
  std::string_view s = StripStr(a[0]);
  const long long len = static_cast<long long>(utf8::Length(s));
  const long long pos = IntArgument(a[1]), count = IntArgument(a[2]);
  if (pos < 1 || pos > len || count <= 0) return std::string(s);
  const std::size_t from = utf8::ByteOffset(s, static_cast<std::size_t>(pos - 1));
  const std::size_t to = utf8::ByteOffset(s, static_cast<std::size_t>(std::min(len, pos - 1 + count)));
  return std::string(s.substr(0, from)) + std::string(s.substr(to));
}

std::string StrPos(const TParserArgs& a) {
  std::string_view sub = StripStr(a[0]), s = StripStr(a[1]);
  std::size_t at = sub.empty() ? std::string_view::npos : s.find(sub);
  if (at == std::string_view::npos) return "0";
  return std::to_string(utf8::Length(s.substr(0, at)) + 1);
}

std::string Random(const TParserArgs&) {
  // Whole multiples of 1E-15 below 1: the 15 digits written back stay below 1.
  static thread_local std::mt19937_64 engine{std::random_device{}()};
  constexpr long long kSteps = 1'000'000'000'000'000;
  std::uniform_int_distribution<long long> steps(0, kSteps - 1);
  return FloatToText(static_cast<double>(steps(engine)) / static_cast<double>(kSteps));
}

std::string Abs(const TParserArgs& a) {
  std::string_view s = a[0];
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  return std::string(s);
}

}  // namespace

std::string TParserNode::Value() const {
  if (FFunction) {
    TParserArgs args;
    args.reserve(FChildren.size());
    for (const auto& child : FChildren) args.push_back(child->Value());
    return FFunction->Value(args);
  }
  if (FOperator == 0) return FExpr;
  std::string right = FChildren[1]->Value();
  std::string left = FChildren[0]->Value();
  return ApplyOperator(FOperator, left, right);
}

TPFunction::TPFunction(std::string_view name, TParserFunc func, int numParams)
    : FName(name), FNumParams(numParams), FEvalFunc(std::move(func)) {
  std::transform(FName.begin(), FName.end(), FName.begin(), ToUpper);
}

std::string TPFunction::Value(const TParserArgs& args) const {
  if (!FEvalFunc) throw ENoFuncError();
  if (args.size() != static_cast<std::size_t>(FNumParams) || FNumParams < 0) throw ENumParameterError();
  return FEvalFunc(args);
}

std::string TPFunction::Value(std::string_view args) const { return Value(SplitToList(args)); }

TLineParser::TLineParser() {
  AddFunc("strcat", StrCat, 2);
  AddFunc("strlen", StrLen, 1);
  AddFunc("strins", StrIns, 3);
  AddFunc("strdel", StrDel, 3);
  AddFunc("strpos", StrPos, 2);
  AddFunc("random", Random, 0);
  AddFunc("abs", Abs, 1);
}

TLineParser::~TLineParser() = default;

void TLineParser::AddFunc(std::string_view name, TParserFunc func, int numParams) {
  auto function = std::make_unique<TPFunction>(name, std::move(func), numParams);
  if (!IsIdentifier(function->Name())) throw EInvalidFunctionNameError();
  auto at = std::lower_bound(FFunctions.begin(), FFunctions.end(), function->Name(),
                             [](const auto& f, const std::string& n) { return f->Name() < n; });
  if (at != FFunctions.end() && (*at)->Name() == function->Name()) throw EDuplicateFunctionError();
  FFunctions.insert(at, std::move(function));
}

const TPFunction* TLineParser::FindFunc(std::string_view name) const {
  auto at = std::lower_bound(FFunctions.begin(), FFunctions.end(), name,
                             [](const auto& f, std::string_view n) { return f->Name() < n; });
  return at != FFunctions.end() && (*at)->Name() == name ? at->get() : nullptr;
}

void TLineParser::SetExpr(std::string_view text) {
  std::string expr = Normalise(text);
  auto root = std::make_unique<TParserNode>();
  ProcessExpr(expr, *root, 1);
  FExpr = std::move(expr);
  FRoot = std::move(root);
}

std::string TLineParser::Value() const { return FRoot ? FRoot->Value() : std::string(); }

void TLineParser::ProcessExpr(std::string_view text, TParserNode& node, int depth) const {
  if (depth > kMaxExpressionDepth) throw ENestingTooDeepError();
  while (EnclosedInBrackets(text)) text = text.substr(1, text.size() - 2);
  if (text.empty()) return;  // an empty operand: its value is ""

  std::size_t pos = std::string_view::npos;
  for (std::string_view level : kOperatorLevels)
    if ((pos = MarkPos(text, level)) != std::string_view::npos) break;

  if (pos == std::string_view::npos) {
    if (text.front() == kNot) {  // NOT x is TRUE XOR x
      if (text.size() == 1) throw EInvalidExpressionError();
      node.FOperator = '?';
      node.AddNode().FExpr = "TRUE";
      ProcessExpr(text.substr(1), node.AddNode(), depth + 1);
      return;
    }
    ProcessOperand(text, node, depth);
    return;
  }

  const char op = text[pos];
  if (pos == text.size() - 1) throw EInvalidExpressionError();
  node.FOperator = op;
  TParserNode& left = node.AddNode();
  TParserNode& right = node.AddNode();
  if (pos > 0) {
    ProcessExpr(text.substr(0, pos), left, depth + 1);
  } else if (op == '+' || op == '-') {
    left.FExpr = "0";  // a leading sign applies to 0
  } else {
    throw EInvalidExpressionError();
  }
  ProcessExpr(text.substr(pos + 1), right, depth + 1);
}

void TLineParser::ProcessOperand(std::string_view text, TParserNode& node, int depth) const {
  std::string variableValue;
  const bool isVariable = FFindVar && FFindVar(std::string(text));
  if (isVariable) {
    if (!FVarValue) throw TpExceptionProgram("Expression parser: variables found but no value callback set");
    variableValue = FVarValue(std::string(text));
    text = variableValue;
  }

  if (!text.empty() && (IsLetter(text.front()) || text.front() == '_')) {
    const std::size_t open = text.find('(');
    const bool call = open != std::string_view::npos;
    std::string_view name = text.substr(0, open);
    if (!call && (name == "TRUE" || name == "FALSE" || name == "INF")) {
      node.FExpr = name;
      return;
    }
    if (!isVariable && name.find(kNot) != std::string_view::npos) throw EInvalidExpressionError();
    if (call && text.back() != ')') throw EInvalidExpressionError();
    node.FFunction = FindFunc(name);
    if (!node.FFunction) throw EUnknownFunctionError(name);
    if (!call) return;
    std::string_view args = text.substr(open + 1, text.size() - open - 2);
    if (args.empty()) return;
    if (args.back() == ';') throw EInvalidExpressionError();  // an empty last argument
    while (!args.empty()) {
      std::string_view arg = Split(args);
      if (arg.empty()) throw EInvalidExpressionError();
      ProcessExpr(arg, node.AddNode(), depth + 1);
    }
    return;
  }

  // A literal: a number or a string. A variable's value is taken as it is.
  if (!isVariable) {
    const bool wellFormed = text.front() == '"' ? text.size() >= 2 && text.find('"', 1) == text.size() - 1
                                                : text.find_first_of("\"();~") == std::string_view::npos;
    if (!wellFormed) throw EInvalidExpressionError();
  }
  node.FExpr = text;
}

}  // namespace kelm
