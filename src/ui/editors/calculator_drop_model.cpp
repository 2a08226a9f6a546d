#include "ui/editors/calculator_drop_model.h"

#include "foundation/amount_text.h"
#include "foundation/multi_language.h"

namespace kelm {

TCalculatorDropModel::TCalculatorDropModel(TNumberModel& editor) : editor_(editor) {
  nextOperation_ = editor.NextCalcOp();
  editor_.SetCalculatorActive(true);
}

void TCalculatorDropModel::Open() {
  inputHasEnded_ = false;
  initialDecimals_ = editor_.Decimals();
  preCalcNumber_ = editor_.Number();
  const TCalculatorOperations handedOver = nextOperation_;
  nextOperation_ = opCalcNone;
  switch (handedOver) {
    case opCalcAdd:
      Button(cbPlus);
      break;
    case opCalcSubstract:
      Button(cbMinus);
      break;
    case opCalcMultiply:
      Button(cbMultiply);
      break;
    case opCalcDivide:
      Button(cbDivide);
      break;
    case opCalcNone:
      break;
  }
}

void TCalculatorDropModel::SetOnScreenAmount(TAmount value) {
  if (inputHasEnded_) {
    const TAmount checked = editor_.CheckValidNumber(value);
    if (checked != value) balloon_ = XFormat("amount %s is unacceptable", {StrAmount(2, value)});
    value = checked;
  }
  editor_.SetFNumber(ChangeByEdit, value);
}

void TCalculatorDropModel::PerformPendingOperation() {
  if (performDisable_) return;
  const TAmount shown = editor_.Number();
  try {
    switch (nextOperation_) {
      case opCalcAdd:
        internalNumber_ = shown + internalNumber_;
        break;
      case opCalcSubstract:
        internalNumber_ = internalNumber_ - shown;
        break;
      case opCalcMultiply:
        internalNumber_ = internalNumber_ * shown;
        break;
      case opCalcDivide:
        internalNumber_ = internalNumber_ / shown;
        break;
      case opCalcNone:
        internalNumber_ = shown;
        break;
    }
  } catch (const EAmountOverflow&) {
    internalNumber_ = TAmount();
  } catch (const EAmountDivideByZero&) {
    internalNumber_ = TAmount();
  }
  newAmount_ = true;
  SetOnScreenAmount(internalNumber_);
  performDisable_ = true;
}

void TCalculatorDropModel::Input0to9Key(char ch) {
  if (newAmount_) {
    // Every first key after an operation starts a new number, a 0 too.
    editor_.UserSetAmountNumber(TAmount());
    newAmount_ = false;
    editor_.SetCursorPos(0);
    // The operation typed before this number waits for it again, so closing
    // with OK completes it as "=" would.
    performDisable_ = false;
  }
  editor_.PressKey(ch);
}

void TCalculatorDropModel::Operator(TCalculatorOperations op) {
  performDisable_ = false;
  PerformPendingOperation();
  nextOperation_ = op;
}

TCalculatorClose TCalculatorDropModel::Button(int tag) {
  if (tag >= 0 && tag <= 9) {
    Input0to9Key(static_cast<char>('0' + tag));
    return TCalculatorClose::None;
  }
  switch (tag) {
    case cbDouble0:
      Input0to9Key('0');
      editor_.PressKey('0');
      break;
    case cbDecimalPoint:
      Input0to9Key('.');
      break;
    case cbDivide:
      Operator(opCalcDivide);
      break;
    case cbMultiply:
      Operator(opCalcMultiply);
      break;
    case cbMinus:
      Operator(opCalcSubstract);
      break;
    case cbPlus:
      Operator(opCalcAdd);
      break;
    case cbClearInput:
      SetOnScreenAmount(internalNumber_);
      nextOperation_ = opCalcNone;
      performDisable_ = false;
      PerformPendingOperation();
      break;
    case cbClearAll:
      SetOnScreenAmount(TAmount());
      nextOperation_ = opCalcNone;
      performDisable_ = false;
      PerformPendingOperation();
      break;
    case cbEqual:
      performDisable_ = false;
      PerformPendingOperation();
      return TCalculatorClose::Ok;
    case cbMemoryPlus:
    case cbMemoryMinus:
      performDisable_ = false;
      PerformPendingOperation();
      nextOperation_ = opCalcNone;
      try {
        memoryNumber_ = tag == cbMemoryPlus ? memoryNumber_ + internalNumber_ : memoryNumber_ - internalNumber_;
      } catch (const EAmountOverflow&) {
        memoryNumber_ = TAmount();
      }
      break;
    case cbMemoryRecall: {
      // The memory as decimal text with the decimals of the opening, read back exactly.
      TAmount recalled;
      if (ReadDecimalText(StrAmount(initialDecimals_, memoryNumber_, false, true), recalled) !=
          TNumberReading::Read)
        recalled = TAmount();
      performDisable_ = false;
      SetOnScreenAmount(recalled);
      break;
    }
    case cbMemoryClear:
      memoryNumber_ = TAmount();
      break;
    default:
      break;
  }
  return TCalculatorClose::None;
}

TCalculatorClose TCalculatorDropModel::KeyPress(char ch) {
  const char upper = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
  switch (upper) {
    case '\r':
    case '\n':
    case '=':
      return Button(cbEqual);
    case 27:
    case ' ':
      return TCalculatorClose::Cancel;
    case '*':
      return Button(cbMultiply);
    case '+':
      return Button(cbPlus);
    case '-':
      return Button(cbMinus);
    case '/':
      return Button(cbDivide);
    case 'A':
      return Button(cbClearAll);
    case 'C':
      return Button(cbClearInput);
    default:
      // Only what the editor types starts a number; other characters change nothing.
      if ((ch >= '0' && ch <= '9') || ch == '.' || ch == ',' || ch == '\b') Input0to9Key(ch);
      return TCalculatorClose::None;
  }
}

std::string TCalculatorDropModel::Close(bool ok) {
  // The editor leaves its calculator-open state first: its limits are in force again.
  editor_.SetNextCalcOp(opCalcNone);
  editor_.SetCalculatorActive(false);
  PerformPendingOperation();
  inputHasEnded_ = true;
  balloon_.clear();
  SetOnScreenAmount(ok ? internalNumber_ : preCalcNumber_);
  return balloon_;
}

}  // namespace kelm
