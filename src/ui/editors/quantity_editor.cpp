#include "ui/editors/quantity_editor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include "data/custom_table.h"
#include "foundation/errors.h"
#include "foundation/multi_language.h"
#include "foundation/program_exceptions.h"
#include "ui/control_services.h"
#include "ui/data_link.h"
#include "ui/editors/quantities.h"
#include "ui/editors/quantity_drop_forms.h"
#include "ui/editors/single_count_panel.h"
#include "ui/editors/stock_quantity_neighbours.h"
#include "ui/editors/unit_qty_get_number.h"
#include "ui/yes_no.h"

namespace kelm {

TCustomGetQuantity::TCustomGetQuantity(QWidget* parent, TpDataAwareMode mode) : TCustomGet(parent, mode) {
  SetAlignment(taRightJustify);
  SetButtonSide(bsButtonAtLeft);
  model_.OnChangedData = [this](TDataChangeBy, const TQuantityTransacted& before, const TQuantityTransacted& after) {
    const TChangeContext context = changeContext_;
    FDataToText();
    if (AfterDataChanged(context) && OnChangedData) OnChangedData(this, context, before, after);
  };
  // Bound to a record rather than a field: every change of the record is read.
  if (HasDataLink()) GetDataLink().OnDataChange = [this] { DataSourceChanged(); };
  FDataToText();
}

TCustomGetQuantity::~TCustomGetQuantity() {
  QCoreApplication::removePostedEvents(this, kKillChildrenEvent);
  delete panel_;
}

// ---- The value -------------------------------------------------------------------------------

void TCustomGetQuantity::SetQuantityDef(const TItemQuantityDef& quantityDef) {
  model_.SetQuantityDef(quantityDef);
  FDataToText();
}

void TCustomGetQuantity::SetFQuantity(const TQuantityTransacted& quantity, const TChangeContext& context) {
  const bool forced = context.Action == ChangeProgrammatic && DisableOptimizeOnProgrammaticChange;
  if (!forced && CompareQuantity(model_.Quantity(), quantity)) return;
  if (!BeforeDataChanged(context)) return;
  changeContext_ = context;
  model_.SetQuantity(quantity, context.Action, forced);
}

std::string TCustomGetQuantity::RefreshText(const TQuantityTransacted& quantity,
                                            const TItemQuantityDef& quantityDef) const {
  return FormatQuantity(GetDisplayFormat(quantityDef.Packaging), quantity, quantityDef, false, true);
}

void TCustomGetQuantity::FDataToText() {
  SetText(model_.Text());
  // A count changed from outside the overlay (the owner's check, Escape) shows there too.
  if (panel_ != nullptr && panel_->GetNumber() != nullptr && panel_->GetNumber()->AsAmount() != Quantity().QtyUnit)
    panel_->GetNumber()->ShowUnitCount(Quantity().QtyUnit);
}

std::string TCustomGetQuantity::SetTextForPaint(bool fromData) {
  if (!fromData) return RefreshText(model_.Quantity(), model_.QuantityDef());
  TQuantityTransacted quantity;
  TItemQuantityDef quantityDef = model_.QuantityDef();
  ReadQuantity(quantity, quantityDef);
  return RefreshText(quantity, quantityDef);
}

void TCustomGetQuantity::AllowInputOnlyDefaultXactUnit(TItemPackaging defaultXactPackaging, bool accessRights) {
  allowedPackaging_ = defaultXactPackaging;
  accessRights_ = accessRights;
}

void TCustomGetQuantity::SetQtyDecimals(int decimals) {
  if (panel_ != nullptr && panel_->GetNumber() != nullptr) panel_->GetNumber()->SetDecimals(decimals);
}

// ---- Reading and writing ---------------------------------------------------------------------

void TCustomGetQuantity::ReadQuantity(TQuantityTransacted& quantity, TItemQuantityDef& quantityDef) {
  ClearQuantity(quantity);
  if (!OnReadQuantity) throw ExceptionProgram("OnReadQuantity, event must be assigned");
  OnReadQuantity(this, quantity, quantityDef);
}

void TCustomGetQuantity::WriteQuantity() {
  if (!OnWriteQuantity) throw ExceptionProgram("OnWriteQuantity, event must be assigned");
  OnWriteQuantity(this, model_.Quantity());
}

void TCustomGetQuantity::EnforceOnWriteQuantityEvent() { WriteQuantity(); }

void TCustomGetQuantity::GetDataFromField(TpCustomTable&, int, const TChangeContext& context) {
  if (model_.ChangeCascadeInhibit()) return;
  TQuantityTransacted quantity;
  TItemQuantityDef quantityDef = model_.QuantityDef();
  ReadQuantity(quantity, quantityDef);
  model_.SetQuantityDef(quantityDef);
  SetFQuantity(quantity, context);
  FDataToText();
}

void TCustomGetQuantity::SetDataInField(TpCustomTable&, int) { WriteQuantity(); }

void TCustomGetQuantity::DataSourceChanged() {
  TpCustomTable* table = Table();
  if (table == nullptr || !table->Active()) return;
  TChangeContext context;
  context.Action = table->GetProgrammaticChange() ? ChangeProgrammatic : NonUserChange;
  context.Insert = table->State() == TableState::Insert;
  GetDataFromField(*table, -1, context);
}

// ---- Pre-edit value and checks -------------------------------------------------------------------

void TCustomGetQuantity::SavePreEdit() {
  TCustomGet::SavePreEdit();
  model_.SavePreEdit();
}

void TCustomGetQuantity::RestorePreEdit() {
  SetFQuantity(model_.PreEditQuantity(), kChangeByEdit);
  TCustomGet::RestorePreEdit();
}

void TCustomGetQuantity::CheckControlData() {
  TCustomGet::CheckControlData();
  TQuantityTransacted checked = model_.Quantity();
  if (OnValidate) {
    TDataStatus status = DataStatus();
    std::string message = ErrorMessage();
    OnValidate(this, checked, status, message);
    SetDataStatus(status, message);
  }
  model_.SetCheckedQuantity(checked);
}

void TCustomGetQuantity::SetCheckedData() {
  TCustomGet::SetCheckedData();
  SetFQuantity(model_.CheckedQuantity(), kChangeByControl);
}

// ---- Drop-down -------------------------------------------------------------------------------

void TCustomGetQuantity::DoBeforeShowButtonWhen(TButtonWhen& when) {
  if (!QuantityShowsDropButton(model_.QuantityDef())) when = bwButtonNever;
}

TCustomGetDropForm* TCustomGetQuantity::CreateDropForm() {
  TQuantityDropContext context;
  context.callForColAndSizeSpecialInput = CallForColAndSizeSpecialInput;
  context.callingXactIsDelvRecv = CallingXactIsDelvRecv;
  context.direction = QuantityDirection;
  context.subRefHasDetails = [](const std::string& code) {
    return InstalledStockQuantityNeighbours().SubRefHasDetails(Services().CurrentCompanyCodeUpper(), code);
  };
  const TQuantityDropChoice choice = ChooseQuantityDropForm(model_.QuantityDef(), context);
  if (!choice.programError.empty()) {
    ErrorProgramLog(choice.programError);
    return nullptr;
  }
  if (!choice.warningSubRef.empty()) {
    WarningMsg(XFormat("no details are defined for sub-reference %s", {choice.warningSubRef}));
    return nullptr;
  }
  if (choice.form == TQuantityDropForm::None) return nullptr;
  return InstalledQuantityDropForms().CreateQuantityDropForm(choice.form, *this);
}

void TCustomGetQuantity::BeforeReleaseDropForm(int modalResult) {
  TCustomGet::BeforeReleaseDropForm(modalResult);
  // After OK the grid moves on to its next cell, as after typing Enter.
  if (modalResult == QDialog::Accepted && GridTabAfterDropForm && GridColumn() != nullptr)
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
}

void TCustomGetQuantity::RequestDropDownWhenDue() {
  if (model_.DropDownDue()) PostOpenDropFormRequest();
}

// ---- Entry and exit --------------------------------------------------------------------------

void TCustomGetQuantity::focusInEvent(QFocusEvent* event) {
  entering_ = false;
  TCustomGet::focusInEvent(event);
  if (entering_) {
    entering_ = false;
    EnterItem();
  }
  // The overlay takes the focus once this change of focus is over.
  if (panel_ != nullptr) {
    QPointer<TSingleCountPanel> panel(panel_);
    QMetaObject::invokeMethod(
        panel_,
        [panel] {
          if (panel) panel->SetFocus();
        },
        Qt::QueuedConnection);
  }
}

void TCustomGetQuantity::EnterItem() {
  // An overlay still waiting to be freed after the last exit serves this entry.
  QCoreApplication::removePostedEvents(this, kKillChildrenEvent);
  switch (QuantityEntryAction(model_.QuantityDef(), CallForColAndSizeSpecialInput, CallingXactIsDelvRecv)) {
    case TQuantityEntry::Nothing:
      return;
    case TQuantityEntry::RequestDropDown:
      RequestDropDownWhenDue();
      return;
    case TQuantityEntry::Overlay:
      ShowOverlay();
      return;
  }
}

void TCustomGetQuantity::ShowOverlay() {
  if (panel_ == nullptr) panel_ = TSingleCountPanel::CreatePanel(this);
  TUnitQtyGetNumber* number = panel_->GetNumber();
  if (AllowInputOfNegativeQty) number->SetMinNumberType(nmSystem);
  number->SetDecimals(model_.QuantityDef().QuantityDecimals);
  // Entering changes nothing: a count beyond the limits shows as it stands, in red.
  number->ShowUnitCount(model_.Quantity().QtyUnit);
  number->setContextMenuPolicy(contextMenuPolicy());
  panel_->LayOut();
  panel_->show();
}

void TCustomGetQuantity::focusOutEvent(QFocusEvent* event) {
  // Into the overlay is not an exit: the editor still holds the entry.
  QWidget* to = QApplication::focusWidget();
  if (to != nullptr && isAncestorOf(to)) {
    QLineEdit::focusOutEvent(event);
    return;
  }
  Exit(event);
}

void TCustomGetQuantity::OverlayLeft(Qt::FocusReason reason) {
  QFocusEvent event(QEvent::FocusOut, reason);
  Exit(&event);
}

void TCustomGetQuantity::Exit(QFocusEvent* event) {
  const bool leavesWindow = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
  if (leavesWindow) {
    TCustomGet::focusOutEvent(event);
    return;
  }
  if (!IsCancelButton(QApplication::focusWidget()))
    QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(kKillChildrenEvent)));
  try {
    WriteQuantity();
  } catch (const TpExceptionProgram&) {
    // Logged where raised; the exit goes on.
  }
  TCustomGet::focusOutEvent(event);
  FDataToText();
  // A refused exit gives the focus back to the overlay, where the count is typed.
  if (panel_ != nullptr && MustKeepFocus()) panel_->SetFocus();
}

bool TCustomGetQuantity::event(QEvent* event) {
  if (event->type() == kKillChildrenEvent) {
    if (panel_ != nullptr && !MustKeepFocus()) {
      delete panel_;  // clears panel_
    }
    return true;
  }
  return TCustomGet::event(event);
}

// ---- Keys and mouse --------------------------------------------------------------------------

void TCustomGetQuantity::keyPressEvent(QKeyEvent* event) {
  if (BaseKeyDown(event)) return;
  if (event->text() == " ") PostOpenDropFormRequest();
  // The quantity is never typed here: every other key is dropped.
  event->accept();
}

void TCustomGetQuantity::mouseReleaseEvent(QMouseEvent* event) {
  TCustomGet::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && isEnabled()) selectAll();
}

}  // namespace kelm
