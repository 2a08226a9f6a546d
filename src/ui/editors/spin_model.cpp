#include "ui/editors/spin_model.h"

#include <algorithm>

#include "foundation/amount_rounding.h"
#include "foundation/numbers.h"

namespace kelm {

TSpinKey SpinKeyOf(char ch, TSpinDirection& direction) {
  switch (ch) {
    case '+': direction = TSpinDirection::Up; return TSpinKey::Step;
    case '-': direction = TSpinDirection::Down; return TSpinKey::Step;
    case '*':
    case '/': return TSpinKey::Nothing;
    default: return TSpinKey::Typed;
  }
}

TAmount EvaluateIncrement(TAmount increment, int decimals) { return std::max(increment, Epsilon(decimals)); }

TAmount SpinStep(TNumberModel& model, TAmount increment, TSpinDirection direction) {
  // A step larger than the whole range only needs to reach its end; so the
  // sum below cannot leave the amount's range.
  const TAmount step = std::min(EvaluateIncrement(increment, model.Decimals()), MaxAmountValue);
  const TAmount wanted = direction == TSpinDirection::Up ? model.Number() + step : model.Number() - step;
  model.DataStatus = dsAllFine;
  model.ErrorMessage.clear();
  const TAmount checked = model.CheckValidNumber(wanted);
  model.SetFNumber(ChangeByEdit, checked);
  model.SetFirstKeyPress(true);
  model.SetCursorPos(0);
  return model.Number();
}

}  // namespace kelm
