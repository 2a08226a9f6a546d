#pragma once
// The stepping rules of the spin editor, without a display: a number editor
// whose up and down arrows (and the "+" and "-" keys) add or take away a
// step. The step is the larger of the editor's increment and one unit of
// the last decimal shown, so an increment of 0 steps by that unit. A step
// is checked against the limits like a typed value (clamped, with the
// status and message of the check), then set as an edit, and the whole new
// value is selected so that the next digit replaces it. No Qt.
#include "foundation/amount.h"
#include "ui/editors/number_model.h"

namespace kelm {

enum class TSpinDirection { Up, Down };

// What a key does in a spin editor.
enum class TSpinKey {
  Step,     // "+" or "-": one step
  Nothing,  // "*" and "/": taken and ignored
  Typed,    // any other key: typed as in the number editor
};
TSpinKey SpinKeyOf(char ch, TSpinDirection& direction);

// The larger of the increment and one unit of the last decimal.
TAmount EvaluateIncrement(TAmount increment, int decimals);

// One step up or down: checked (the model's status and message set), set
// by edit, then the whole value selected. Answers the value set.
TAmount SpinStep(TNumberModel& model, TAmount increment, TSpinDirection direction);

}  // namespace kelm
