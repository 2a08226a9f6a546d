#include "ui/editors/currency_select_editor.h"

#include <algorithm>

#include "data/custom_table.h"
#include "ui/editors/drop_grid.h"

namespace kelm {

void EnterCurrencyRestriction(TCustomGetCodeSelect& selector, TCurrRestriction& restriction) {
  if (restriction.CurrRestrict().empty()) return;
  const std::string text = restriction.Enter(selector.Value());
  if (text != selector.Value()) selector.UserSetString(text);
  if (selector.LookupTable() != nullptr) restriction.Install(selector.Model().acceptRecord);
  if (!text.empty()) selector.FindTextStringMatch(true);
  selector.DropGrid()->viewport()->update();
}

void LeaveCurrencyRestriction(TCustomGetCodeSelect& selector, TCurrRestriction& restriction) {
  restriction.Leave(selector.Model().acceptRecord);
}

void TGetCurrSelect::focusInEvent(QFocusEvent* event) {
  TGetCodeSelect::focusInEvent(event);
  EnterCurrencyRestriction(*this, restriction_);
  // The free selector's list is as long as the currencies, at most 8 rows.
  if (TpCustomTable* table = LookupTable())
    DropDownCount = static_cast<int>(std::min<int64_t>(table->GetRecordCount(), 8));
}

void TGetCurrSelect::focusOutEvent(QFocusEvent* event) {
  LeaveCurrencyRestriction(*this, restriction_);
  TGetCodeSelect::focusOutEvent(event);
}

void TDBGetCurrSelect::focusInEvent(QFocusEvent* event) {
  TDBGetCodeSelect::focusInEvent(event);
  EnterCurrencyRestriction(*this, restriction_);
}

void TDBGetCurrSelect::focusOutEvent(QFocusEvent* event) {
  LeaveCurrencyRestriction(*this, restriction_);
  TDBGetCodeSelect::focusOutEvent(event);
}

}  // namespace kelm
