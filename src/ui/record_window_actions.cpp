#include "ui/record_window_actions.h"

#include <QApplication>
#include <QWidget>

#include "data/custom_table.h"
#include "data/record_deletion.h"
#include "foundation/errors.h"
#include "foundation/multi_language.h"
#include "ui/yes_no.h"

namespace kelm {

TWindowPost PostWindowRecord(QWidget& window, TpCustomTable& table) {
  // The editor being typed in writes its field when it is left.
  if (QWidget* focused = QApplication::focusWidget(); focused && window.isAncestorOf(focused)) focused->clearFocus();
  if (table.State() == TableState::Browse) return TWindowPost::NothingChanged;
  try {
    table.Post();
  } catch (const TpExceptionGeneral& e) {
    WarningMsg(e.what());
    return TWindowPost::Refused;
  }
  return TWindowPost::Posted;
}

bool DeleteWindowRecord(TpCustomTable& table) {
  if (table.State() != TableState::Browse || !table.HasRecord()) return false;
  TDeleteParams params;
  if (!table.CheckMayDelete(params)) {
    WarningMsg(XFormat(params.WhyMayNot));
    return false;
  }
  if (!AskAreYouSureYouWantTo("delete")) return false;
  table.DeleteRecordAndCleanupRelations();
  return true;
}

}  // namespace kelm
