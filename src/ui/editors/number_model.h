#pragma once
// The typing rules of the number and amount editor, without a display. The
// value is a TAmount typed like on a desk calculator: digits enter from the
// right of the integer part, the point moves to the decimals, a digit typed
// over a selected integer digit replaces it. The cursor is a digit place, not
// a character: place k > 0 is the integer digit of weight 10^(k-1), place 0
// the decimal point, place -j the j-th decimal. The model also keeps the
// decimals and picture, the limits, the pre-edit value and the check; the
// widget shows its text and turns its effects (sound, balloon, calculator)
// into the platform's.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/data_status.h"
#include "foundation/amount.h"
#include "foundation/amount_rounding.h"
#include "foundation/numbers.h"
#include "ui/editors/change_cascade.h"

namespace kelm {

enum TMinMaxNbrType { nmSystem, nmZero, nmZeroExcluded, nmSpecified };

// Keys that move the cursor of the number, date and time editors.
enum class TEditKey { Home, End, Left, Right, Up, Down, PageUp, PageDown, Insert, Delete };

// What one key asks of the widget besides the new value and cursor.
struct TNumberKeyEffect {
  bool Beep = false;
  // A warning balloon titled "WARNING", already translated.
  std::string Warning;
  // Open the calculator with NextCalcOp() waiting.
  bool OpenCalculator = false;
};

// The selection the widget shows for the cursor: start and length in characters.
struct TTextSelection {
  int Start = 0;
  int Length = 0;
};

// The result of reading a pasted or recalled number.
enum class TNumberReading { Read, NotANumber };

// Reads decimal text ("-1000.50", "12", ".5") straight into ten-thousandths:
// an optional sign, digits and at most one point; a fifth decimal and beyond
// round half away from zero. A text that is no number, or beyond the amount
// range, is NotANumber.
TNumberReading ReadDecimalText(std::string_view text, TAmount& value);

// "USD 12.50 net" gives "12.50": the characters before the first digit and
// after the last one, and every space, removed. Nothing left gives the
// trimmed text itself.
std::string ExtractPrecedingAndTrailingNonNumerals(std::string_view text);

class TNumberModel {
 public:
  using TValidateNumber = std::function<void(TAmount& number, TDataStatus& status, std::string& message)>;
  using TBeforeChange = std::function<bool(TDataChangeBy action)>;
  using TAfterChange = std::function<void(TDataChangeBy action, TAmount before, TAmount after)>;

  TNumberModel();

  // The value.
  TAmount Number() const { return number_; }
  TAmount PreEditNumber() const { return preEditNumber_; }
  TAmount CheckedNumber() const { return checkedNumber_; }

  // Decimals and picture.
  int Decimals() const { return decimals_; }
  const std::string& Picture() const { return picture_; }
  TDecimalsKind DecimalsKind() const { return decimalsKind_; }
  void SetDecimalsKind(TDecimalsKind kind);
  int DefaultDecimals() const { return defaultDecimals_; }
  void SetDefaultDecimals(int decimals);
  void SetDecimals(int decimals);
  void PrepareDecimalsPicture(int decimals);
  // The owner's choice of decimals each time the value is set or shown.
  std::function<void(int& decimals)> OnSetDecimals;
  // The bound field's decimals routine: given the decimals in force, the decimals to use.
  std::function<int(int decimals)> FieldDecimalsProc;

  // Limits.
  TMinMaxNbrType MinNumberType() const { return minType_; }
  TMinMaxNbrType MaxNumberType() const { return maxType_; }
  void SetMinNumberType(TMinMaxNbrType type) { minType_ = type; }
  void SetMaxNumberType(TMinMaxNbrType type) { maxType_ = type; }
  // The effective limits (the whole system range while the calculator is open).
  TAmount MinNumber() const;
  TAmount MaxNumber() const;
  // A specified limit (0 selects nmZero); the value is clamped at once.
  void SetMinNumber(TAmount value);
  void SetMaxNumber(TAmount value);
  bool CalculatorActive() const { return calculatorActive_; }
  void SetCalculatorActive(bool active) { calculatorActive_ = active; }
  TCalculatorOperations NextCalcOp() const { return nextCalcOp_; }
  void SetNextCalcOp(TCalculatorOperations op) { nextCalcOp_ = op; }

  TAmountRoundMthd RoundMethod() const { return roundMethod_; }
  void SetRoundMethod(TAmountRoundMthd method) { roundMethod_ = method; }
  // Rounding of every new value: up or down to a whole number first, then to the decimals.
  TAmount InternalAmountRound(int decimals, TAmount value) const;

  // The verdict of the last check and its message; the widget hands them to
  // the editor base. The check on exit starts from all fine.
  TDataStatus DataStatus = dsAllFine;
  std::string ErrorMessage;
  // The check: clamps to the effective limits with "cannot be less than %s" or
  // "cannot be more than %s" and dsOutOfRange, else asks OnValidate.
  TAmount CheckValidNumber(TAmount value);
  TValidateNumber OnValidate;
  // The check on exit: all fine, then CheckedNumber() := CheckValidNumber(Number()).
  void CheckControlData();
  void SetCheckedData() { SetFNumber(ChangeByControl, checkedNumber_); }

  // The single place where the value changes. BeforeChange may refuse;
  // AfterChange runs for a real change (the widget shows the text and tells the owner).
  void SetFNumber(TDataChangeBy action, TAmount number);
  TBeforeChange BeforeChange;
  TAfterChange AfterChange;
  bool DisableOptimizeOnProgrammaticChange = false;
  // The programmatic setter: checked, then set; ignored while the change event runs.
  void UserSetAmountNumber(TAmount number);
  // Whole units; a value beyond 32 bits is a programming fault.
  void UserSetIntegerNumber(int64_t value);
  // The value rounded to the nearest whole number, halves to the even one; a
  // value that does not fit in 32 bits is a programming fault.
  int32_t AsInteger() const;
  bool ChangeCascadeInhibit() const { return cascade_.Running(); }

  // Pre-edit value.
  void SavePreEdit() { preEditNumber_ = number_; }
  void RestorePreEdit() { SetFNumber(ChangeByEdit, preEditNumber_); }

  // Display: the text of the value, focused or not. A zero shows ShowZeroAs
  // when unfocused and ShowZeroAs is not "0".
  std::string ShowZeroAs = "0";
  std::string Text(bool hasFocus) const;
  // The value is below the minimum or above the maximum (shown in red).
  bool OutOfLimits() const;
  // The copy text: the picture without thousands separators.
  std::string CopyText() const;

  // Cursor and first-key state.
  int CursorPos() const { return cursorPos_; }
  bool FirstKeyPress() const { return firstKeyPress_; }
  void SetFirstKeyPress(bool on) { firstKeyPress_ = on; }
  // Sets the cursor (clamped to the text's places) and answers the selection to show.
  TTextSelection SetCursorPos(int place);
  TTextSelection Selection() const;
  // A click: the cursor back to the decimal point.
  void Click() { SetCursorPos(0); }
  // Entering the editor: everything selected, the next digit replaces the value.
  void Enter();

  // Keys. KeyDown answers whether the key was the editor's; KeyPress takes a
  // typed character. ReadOnly and IsSpin stop Space from opening the calculator.
  bool KeyDown(TEditKey key);
  TNumberKeyEffect KeyPress(char ch);
  // One typed character, as from the keyboard or the calculator's buttons.
  TNumberKeyEffect PressKey(char ch);
  bool ReadOnly = false;
  bool IsSpin = false;

  // Paste: the text read as a number, its sign dropped, rounded to the
  // decimals. Answers false with the problem to show when it cannot apply.
  bool Paste(std::string_view text, std::string& problem);

  // The digit (0 to 9) of the value at a place (k > 0 integer, -j decimals).
  int DigitAt(int place) const;

 private:
  void ApplyDecimalsHooks(bool& forced);
  TTextSelection SelectionFor(int place) const;

  TAmount number_;
  TAmount preEditNumber_;
  TAmount checkedNumber_;
  TDecimalsKind decimalsKind_ = dkAutoDefault;
  int defaultDecimals_ = 2;
  int decimals_ = 2;
  std::string picture_;
  TMinMaxNbrType maxType_ = nmSystem;
  TAmount maxNumber_;
  TMinMaxNbrType minType_ = nmZero;
  TAmount minNumber_;
  bool calculatorActive_ = false;
  TCalculatorOperations nextCalcOp_ = opCalcNone;
  TAmountRoundMthd roundMethod_ = armRegularRound;
  TChangeCascade cascade_;
  int cursorPos_ = 0;
  bool firstKeyPress_ = true;
};

}  // namespace kelm
