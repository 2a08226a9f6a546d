#include "ui/editors/desktop_calculator_model.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kelm {

namespace {

constexpr const char* kZero = "0.0000";

// Plain decimal text: an optional minus, digits, an optional point and digits.
std::optional<long double> ReadDecimal(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  bool digits = false, point = false;
  for (size_t j = i; j < text.size(); ++j) {
    if (text[j] >= '0' && text[j] <= '9')
      digits = true;
    else if (text[j] == '.' && !point)
      point = true;
    else
      return std::nullopt;
  }
  if (!digits) return std::nullopt;
  return std::strtold(std::string(text).c_str(), nullptr);
}

std::string WithoutCommasAndBlanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ',' && c != ' ' && c != '\t' && c != '\r' && c != '\n') out += c;
  return out;
}

}  // namespace

TCalculatorModel::TCalculatorModel() : display_(kZero) {}

std::string TCalculatorModel::DisplayText(long double value) {
  char buffer[64];
  const int n = std::snprintf(buffer, sizeof buffer, "%.4Lf", value);
  std::string text;
  if (n < 0 || n >= static_cast<int>(sizeof buffer)) {
    std::vector<char> big(static_cast<size_t>(n > 0 ? n : 0) + 1);
    std::snprintf(big.data(), big.size(), "%.4Lf", value);
    text = big.data();
  } else {
    text = buffer;
  }
  if (text == "-0.0000") text = kZero;
  return text;
}

std::string TCalculatorModel::PaperText(long double value) {
  const std::string plain = DisplayText(value);
  const size_t begin = plain[0] == '-' ? 1 : 0;
  const size_t point = plain.find('.');
  std::string out = plain.substr(0, begin);
  for (size_t i = begin; i < point; ++i) {
    if (i > begin && (point - i) % 3 == 0) out += ',';
    out += plain[i];
  }
  out += plain.substr(point);
  return out;
}

const char* TCalculatorModel::OperatorSign(TCalcOperators op) {
  switch (op) {
    case coAdd: return "+";
    case coMul: return "x";
    case coDiv: return "/";
    case coSub: return "-";
    case coNone: return "";
  }
  return "";
}

long double TCalculatorModel::DisplayValue() const { return ReadDecimal(display_).value_or(0); }

std::optional<TAmount> TCalculatorModel::DisplayAmount() const {
  const long double raw = std::nearbyint(DisplayValue() * TAmount::kScale);
  if (!(std::fabs(raw) < 9.2e18L)) return std::nullopt;
  return TAmount::FromRaw(static_cast<int64_t>(raw));
}

std::string TCalculatorModel::CopyText() const { return WithoutCommasAndBlanks(display_); }

void TCalculatorModel::SetDisplay(std::string text) {
  display_ = std::move(text);
  if (!DisplayAmount()) status_ = kCalcStatusTooLarge;
}

void TCalculatorModel::SetDisplayValue(long double value) { SetDisplay(DisplayText(value)); }

void TCalculatorModel::BeginNumber() {
  if (afterEquals_) {
    display_ = kZero;
    afterEquals_ = false;
    decimalEditing_ = false;
  }
  if (stage_ == cstgOperator) {
    operand_ = DisplayValue();
    display_ = kZero;
    stage_ = cstgResult;
    decimalEditing_ = false;
  }
}

void TCalculatorModel::Digit(int digit) {
  if (digit < 0 || digit > 9) return;
  BeginNumber();
  const char c = static_cast<char>('0' + digit);
  const size_t point = display_.find('.');
  std::string text = display_;
  if (!decimalEditing_) {
    if (text == kZero)
      text[0] = c;
    else
      text.insert(point, 1, c);
  } else if (decimalEditingIndex_ <= kNumberOfDecimals) {
    text[point + static_cast<size_t>(decimalEditingIndex_)] = c;
    ++decimalEditingIndex_;
  }
  SetDisplay(std::move(text));
}

void TCalculatorModel::BackSpace() {
  if (stage_ == cstgOperator || afterEquals_) {
    // Erasing after an operator starts the second number: the first is kept
    // as the operand rather than lost.
    BeginNumber();
    SetDisplay(kZero);
    decimalEditing_ = false;
    return;
  }
  const size_t point = display_.find('.');
  std::string text = display_;
  if (decimalEditing_) {
    if (decimalEditingIndex_ > 1) {
      --decimalEditingIndex_;
      text[point + static_cast<size_t>(decimalEditingIndex_)] = '0';
    } else {
      decimalEditing_ = false;
    }
    SetDisplay(std::move(text));
    return;
  }
  std::string whole = text.substr(0, point);
  whole.pop_back();
  if (whole.empty()) whole = "0";
  SetDisplay(whole == "-" ? std::string(kZero) : whole + text.substr(point));
}

void TCalculatorModel::CalculateResults(TCalcOperators op) {
  const long double d = DisplayValue();
  long double result = d;
  switch (op) {
    case coAdd: result = d + operand_; break;
    case coMul: result = d * operand_; break;
    case coDiv:
      if (d == 0) {
        status_ = kCalcStatusError;
        errorShown_ = true;
        result = 0;
      } else {
        result = operand_ / d;
      }
      break;
    case coSub: result = operand_ - d; break;
    case coNone: break;
  }
  if (!std::isfinite(result)) {
    status_ = kCalcStatusError;
    errorShown_ = true;
    result = 0;
  }
  SetDisplayValue(result);
}

void TCalculatorModel::Operator(TCalcOperators op) {
  if (stage_ != cstgOperator) {
    if (stage_ == cstgResult) {
      const long double second = DisplayValue();
      const TCalcOperators pending = operator_;
      CalculateResults(pending);
      AddToPaper("", OperatorSign(pending), second, DisplayValue());
    } else {
      lockedOperand_ = DisplayValue();
      AddToPaper("", "", lockedOperand_);
    }
    decimalEditing_ = false;
  }
  operator_ = op;
  stage_ = cstgOperator;
  afterEquals_ = false;
  status_ = OperatorSign(op);
}

void TCalculatorModel::Equals() {
  switch (stage_) {
    case cstgNum:
      AddToPaper("", "=", DisplayValue());
      afterEquals_ = true;
      break;
    case cstgOperator:
      // An operator then "=": the number works on itself, again at each "=".
      operand_ = lockedOperand_;
      CalculateResults(operator_);
      AddToPaper("", OperatorSign(operator_), lockedOperand_, DisplayValue());
      break;
    case cstgResult: {
      status_ = "=";
      AddToPaper("", OperatorSign(operator_), DisplayValue());
      CalculateResults(operator_);
      AddToPaper("", "=", DisplayValue());
      stage_ = cstgNum;
      operator_ = coNone;
      afterEquals_ = true;
      break;
    }
  }
  decimalEditing_ = false;
}

void TCalculatorModel::Function(TCalcCommands command) {
  errorShown_ = false;
  const long double d = DisplayValue();
  if (command == ccPercent) {
    const long double value = d * operand_ / 100;
    SetDisplayValue(value);
    AddToPaper("%" + PaperText(d), OperatorSign(operator_), value, value);
  } else {
    long double value = 0;
    if (command == ccRev) {
      AddToPaper("", "1/", d);
      if (d == 0) {
        status_ = kCalcStatusError;
        errorShown_ = true;
      } else {
        value = 1 / d;
      }
    } else {
      AddToPaper("", "SQ", d);
      if (d < 0) {
        status_ = kCalcStatusError;
        errorShown_ = true;
      } else {
        value = std::sqrt(d);
      }
    }
    SetDisplayValue(value);
    CalculateResults(operator_);
    AddToPaper("", OperatorSign(operator_), value, DisplayValue());
  }
  operator_ = coNone;
  operand_ = DisplayValue();
  stage_ = cstgNum;
  // An error stays shown; otherwise the status is cleared.
  if (!errorShown_) status_.clear();
  afterEquals_ = true;
  decimalEditing_ = false;
}

void TCalculatorModel::Clear() {
  AddToPaper("", "C", 0.0L);
  display_ = kZero;
  decimalEditing_ = false;
  operand_ = 0;
  operator_ = coNone;
  stage_ = cstgNum;
  afterEquals_ = false;
  status_.clear();
}

void TCalculatorModel::Command(TCalcCommands command) {
  switch (command) {
    case ccChangeSign:
      if (display_ != kZero) SetDisplay(display_[0] == '-' ? display_.substr(1) : "-" + display_);
      break;
    case ccDecimal:
      BeginNumber();
      if (!decimalEditing_) {
        decimalEditing_ = true;
        decimalEditingIndex_ = 1;
      }
      break;
    case ccBackSpace: BackSpace(); break;
    case ccInitCalc: Clear(); break;
    case ccMemoryAdd:
      memory_ += DisplayValue();
      AddToPaper("", "M+", DisplayValue());
      break;
    case ccMemoryRecall:
      AddToPaper("", "MR", memory_);
      PasteIntoDisplay(DisplayText(memory_));
      break;
    case ccMemoryClear:
      memory_ = 0;
      AddToPaper("", "MC", std::nullopt);
      break;
    case ccMemoryStore:
      memory_ = DisplayValue();
      AddToPaper("", "MS", memory_);
      break;
    case ccRev:
    case ccSquareRoot:
    case ccPercent: Function(command); break;
    case ccEquals: Equals(); break;
    case ccTogglePaper: paperVisible_ = !paperVisible_; break;
    case ccClearPaperList: paper_.clear(); break;
  }
}

bool TCalculatorModel::TypeKey(char32_t key) {
  if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';
  if (key >= '0' && key <= '9') {
    Digit(static_cast<int>(key - '0'));
    return true;
  }
  struct KeyCommand {
    char32_t key;
    TCalcCommands command;
  };
  static constexpr KeyCommand kCommands[] = {
      {'N', ccChangeSign},   {'.', ccDecimal},     {'\b', ccBackSpace},   {'C', ccInitCalc},
      {'L', ccMemoryAdd},    {'R', ccMemoryRecall}, {'M', ccMemoryClear}, {'T', ccMemoryStore},
      {'X', ccRev},          {'S', ccSquareRoot},  {'%', ccPercent},      {'\r', ccEquals},
      {'=', ccEquals},       {'O', ccTogglePaper}, {'W', ccClearPaperList}};
  for (const KeyCommand& k : kCommands)
    if (k.key == key) {
      Command(k.command);
      return true;
    }
  struct KeyOperator {
    char32_t key;
    TCalcOperators op;
  };
  static constexpr KeyOperator kOperators[] = {{' ', coNone}, {'+', coAdd}, {'*', coMul}, {'/', coDiv}, {'-', coSub}};
  for (const KeyOperator& k : kOperators)
    if (k.key == key) {
      Operator(k.op);
      return true;
    }
  return false;
}

void TCalculatorModel::PasteIntoDisplay(std::string_view text) {
  BeginNumber();
  decimalEditing_ = false;
  SetDisplayValue(ReadDecimal(WithoutCommasAndBlanks(text)).value_or(0));
}

void TCalculatorModel::AddToPaper(std::string percent, std::string sign, std::optional<long double> number,
                                  std::optional<long double> intermediate) {
  CalcPaperLine line;
  if (intermediate) line.intermediate = PaperText(*intermediate);
  if (number) line.number = PaperText(*number);
  line.sign = std::move(sign);
  line.percent = std::move(percent);
  paper_.push_back(std::move(line));
}

}  // namespace kelm
