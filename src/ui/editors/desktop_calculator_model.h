#pragma once
// The desk calculator with its paper roll, without its window: the display
// text (always four decimals), the stage of the calculation, the pending
// operator and its operands, the memory and the roll's lines. The window
// sends it keys and buttons and shows what it holds. No Qt.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/amount.h"

namespace kelm {

enum TCalcCommands {
  ccChangeSign,
  ccDecimal,
  ccBackSpace,
  ccInitCalc,
  ccMemoryAdd,
  ccMemoryRecall,
  ccMemoryClear,
  ccMemoryStore,
  ccRev,
  ccSquareRoot,
  ccPercent,
  ccEquals,
  ccTogglePaper,
  ccClearPaperList
};
enum TCalcOperators { coNone, coAdd, coMul, coDiv, coSub };
// Typing the first number, an operator just pressed, typing the second number.
enum TCalcStage { cstgNum, cstgOperator, cstgResult };

// One line of the roll: the intermediate result, the number, the operator or
// command sign and the per-cent text (numbers with thousands separators and
// four decimals, empty when there is none).
struct CalcPaperLine {
  std::string intermediate;
  std::string number;
  std::string sign;
  std::string percent;
};

// The status texts the calculator shows besides the operator signs.
inline constexpr const char* kCalcStatusError = "Error";
inline constexpr const char* kCalcStatusTooLarge = "too large";

class TCalculatorModel {
 public:
  static constexpr int kNumberOfDecimals = 4;

  TCalculatorModel();

  void Digit(int digit);
  void Command(TCalcCommands command);
  void Operator(TCalcOperators op);
  // A key typed in the window (a character, back-space '\b' or Enter '\r'),
  // taken upper case; false when the key means nothing to the calculator.
  bool TypeKey(char32_t key);
  // Pasted or recalled text: starts a new number as a typed key would, then
  // becomes the display (commas removed; text that is no number counts as 0).
  void PasteIntoDisplay(std::string_view text);

  const std::string& Display() const { return display_; }
  long double DisplayValue() const;
  // The display as an amount; none when it is too large for one.
  std::optional<TAmount> DisplayAmount() const;
  // What goes to the clipboard: the display without commas.
  std::string CopyText() const;
  const std::string& Status() const { return status_; }
  TCalcStage Stage() const { return stage_; }
  long double Memory() const { return memory_; }
  bool PaperVisible() const { return paperVisible_; }
  void SetPaperVisible(bool visible) { paperVisible_ = visible; }
  const std::vector<CalcPaperLine>& Paper() const { return paper_; }

  // Four decimals, "%.4f" as the display holds it.
  static std::string DisplayText(long double value);
  // Thousands separators and four decimals, as the roll shows numbers.
  static std::string PaperText(long double value);
  static const char* OperatorSign(TCalcOperators op);

 private:
  void SetDisplay(std::string text);
  void SetDisplayValue(long double value);
  // What every typed key that starts or continues a number does first.
  void BeginNumber();
  void CalculateResults(TCalcOperators op);
  void Equals();
  void BackSpace();
  void Function(TCalcCommands command);
  void Clear();
  void AddToPaper(std::string percent, std::string sign, std::optional<long double> number,
                  std::optional<long double> intermediate = std::nullopt);

  std::string display_;
  std::string status_;
  bool afterEquals_ = false;
  bool paperVisible_ = true;
  long double memory_ = 0;
  bool decimalEditing_ = false;
  int decimalEditingIndex_ = 1;
  long double operand_ = 0;
  long double lockedOperand_ = 0;
  TCalcOperators operator_ = coNone;
  TCalcStage stage_ = cstgNum;
  bool errorShown_ = false;
  std::vector<CalcPaperLine> paper_;
};

}  // namespace kelm
