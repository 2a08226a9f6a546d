#pragma once
// The four-function calculator that drops down under a number editor, without
// a display. It has no display of its own: the editor shows the number being
// typed and every intermediate result, and typed digits go through the
// editor's own typing rules. The accumulator holds the running result to four
// decimals; the editor shows it with its own decimals. Closing with OK gives
// the result, checked against the editor's limits; Cancel puts back the value
// the editor had when the calculator opened.
#include <string>

#include "foundation/amount.h"
#include "foundation/numbers.h"
#include "ui/editors/number_model.h"

namespace kelm {

// The buttons of the calculator by their tags.
enum TCalculatorButton : int {
  cbDigit0 = 0,  // 0 to 9: the digits
  cbDouble0 = 10,
  cbDecimalPoint = 11,
  cbDivide = 12,
  cbMultiply = 13,
  cbMinus = 14,
  cbPlus = 15,
  cbClearInput = 16,
  cbClearAll = 17,
  cbEqual = 18,
  cbMemoryPlus = 19,
  cbMemoryMinus = 20,
  cbMemoryRecall = 21,
  cbMemoryClear = 22,
};

enum class TCalculatorClose { None, Ok, Cancel };

class TCalculatorDropModel {
 public:
  // The editor enters its calculator-open state (limits the whole system range).
  explicit TCalculatorDropModel(TNumberModel& editor);

  // Opening: the editor's value and decimals are kept; an operation handed
  // over by the editor clicks its button.
  void Open();
  // One button; "=" asks to close with OK.
  TCalculatorClose Button(int tag);
  // The keyboard: Return and "=" give "=", Escape and Space cancel, "*" "+"
  // "-" "/" their buttons, "A" clears all, "C" the input; anything else is typed.
  TCalculatorClose KeyPress(char ch);
  // Closing. Answers the balloon to show at the editor ("amount %s is
  // unacceptable") when the result had to be brought within its limits.
  std::string Close(bool ok);

  TAmount Accumulator() const { return internalNumber_; }
  TAmount Memory() const { return memoryNumber_; }
  TCalculatorOperations NextOperation() const { return nextOperation_; }
  TAmount PreCalcNumber() const { return preCalcNumber_; }

 private:
  void PerformPendingOperation();
  void SetOnScreenAmount(TAmount value);
  void Input0to9Key(char ch);
  void Operator(TCalculatorOperations op);

  TNumberModel& editor_;
  int initialDecimals_ = 2;
  bool performDisable_ = false;
  TAmount preCalcNumber_;
  TAmount memoryNumber_;
  TAmount internalNumber_;
  bool newAmount_ = true;
  bool inputHasEnded_ = false;
  TCalculatorOperations nextOperation_ = opCalcNone;
  std::string balloon_;
};

}  // namespace kelm
