#include "ui/db_displays.h"

#include <QContextMenuEvent>

#include "data/custom_table.h"
#include "foundation/errors.h"
#include "ui/access_right_link_control.h"
#include "ui/control_popup_menu.h"
#include "ui/qt_text.h"

namespace kelm {

namespace {

bool ReadRefused(const TpFieldProps& props) { return props.ReadAccessFn && !props.ReadAccessFn(std::string()); }

}  // namespace

// ---- TpDBLabel -------------------------------------------------------------------

TpDBLabel::TpDBLabel(QWidget* parent) : TpDBLabelBase<TpCustomLabel>(parent) {
  auto change = [this] { SetCaption(ToQString(BuildTextFromFieldData())); };
  link_->OnDataChange = change;
  link_->OnActiveChange = change;
  link_->OnEditingChange = change;
}

std::string TpDBLabel::BuildTextFromFieldData() const {
  if (link_->Field() < 0 || !link_->Active()) return {};
  TpCustomTable& table = *link_->DataSet();
  if (ReadRefused(table.FieldPropsPtr(link_->Field()))) return "<Restricted>";
  return table.FldRdString(link_->Field());
}

// ---- TDBDispAmount -----------------------------------------------------------------

TDBDispAmount::TDBDispAmount(QWidget* parent) : TpDBLabelBase<TCustomDispAmount>(parent) {
  link_->OnDataChange = [this] { DataChange(); };
  link_->OnActiveChange = [this] { DataLinkChanged(); };
  link_->OnEditingChange = [this] { DataLinkChanged(); };
}

// The field's decimals routine is read again each time the link changes.
void TDBDispAmount::DataLinkChanged() {
  if (AmountDisplay().DecimalsKind() == dkAutoDefault && link_->Active() && link_->Field() >= 0) {
    const TpFieldProps& props = link_->DataSet()->FieldPropsPtr(link_->Field());
    decimalsProc_ = props.DecimalsProc;
    if (!decimalsProc_) AmountDisplay().SetDecimals(props.Length);
  }
  DataChange();
}

void TDBDispAmount::DataChange() {
  if (decimalsProc_ && link_->Active() && link_->Field() >= 0)
    AmountDisplay().SetDecimals(decimalsProc_(*link_->DataSet(), link_->Field()));
  SetCaption(ToQString(BuildTextFromFieldData()));
}

std::string TDBDispAmount::BuildTextFromFieldData() {
  if (link_->Field() < 0 || !link_->Active()) return {};
  TpCustomTable& table = *link_->DataSet();
  std::string text = FormatLabel(table.FldRdAmount(link_->Field()));
  if (ReadRefused(table.FieldPropsPtr(link_->Field()))) text = "<Restricted>";
  return text;
}

// ---- Dates and times ------------------------------------------------------------------

TDBDispDate::TDBDispDate(QWidget* parent) : TpDBLabelBase<TCustomDispDate>(parent) {
  link_->OnDataChange = [this] { SetCaption(ToQString(BuildTextFromFieldData())); };
}

std::string TDBDispDate::BuildTextFromFieldData() const {
  if (link_->Field() < 0 || !link_->Active()) return {};
  return FormatLabel(link_->DataSet()->FldRdDate(link_->Field()));
}

TDBDispTime::TDBDispTime(QWidget* parent) : TpDBLabelBase<TCustomDispTime>(parent) {
  link_->OnDataChange = [this] { SetCaption(ToQString(BuildTextFromFieldData())); };
}

TpTime TDBDispTime::TimeOfHHMMSS(int64_t value) {
  if (value < 0 || value > INT32_MAX) return 0;
  return TimeInt2Time(static_cast<int32_t>(value), nullptr, false);
}

// A time field holds seconds; an integer field the older HHMMSS form.
std::string TDBDispTime::BuildTextFromFieldData() const {
  if (link_->Field() < 0 || !link_->Active()) return {};
  TpCustomTable& table = *link_->DataSet();
  const int field = link_->Field();
  if (table.FieldPropsPtr(field).Kind == db::pdkTime) return FormatLabel(table.FldRdTime(field));
  return FormatLabel(TimeOfHHMMSS(table.FldRdInteger(field)));
}

// ---- Option tags ---------------------------------------------------------------------

TDBDispOptionTag::TDBDispOptionTag(QWidget* parent) : TpDBLabelBase<TpCustomLabel>(parent) {
  QPalette p = palette();
  p.setColor(backgroundRole(), Qt::white);
  setPalette(p);
  link_->OnDataChange = [this] {
    if (link_->Field() >= 0 && link_->Active()) SetCaption(ToQString(ReadAndFormatLabel()));
  };
}

// Resolved at the first display; again only when the source's table is
// another one (a kept pointer to a table that is gone would be read).
std::string TDBDispOptionTag::ReadAndFormatLabel() {
  if (table_ == nullptr || table_ != link_->DataSet()) {
    table_ = nullptr;
    TpCustomTable* table = link_->DataSet();
    if (table == nullptr) throw TpExceptionProgram("DataSet not KELMtable");
    fieldIndex_ = table->FieldPropsIndex(DataField(), db::pdkOptionTag);
    if (fieldIndex_ < 0) throw TpExceptionProgram("DataSet not KELMtable");
    table_ = table;
  }
  optionTag_ = table_->FldRdOptionTag(fieldIndex_);
  return table_->OptionTagDescription(DataField());
}

// ---- TpDBCheckBox -------------------------------------------------------------------

TpDBCheckBox::TpDBCheckBox(QWidget* parent, const QString& caption)
    : QCheckBox(caption, parent), link_(new TpDataLink(this, damDataSourceAndField)) {
  rightLink_ = new TAccessRightLinkControl(this, arsHasVisibleAndEnable, armAlwaysAccessible);
  link_->OnDataChange = [this] { DataChange(); };
  link_->OnActiveChange = [this] { DataChange(); };
}

TAccessRightMode TpDBCheckBox::AccessRightMode() const { return rightLink_->AccessMode(); }
void TpDBCheckBox::SetAccessRightMode(TAccessRightMode mode) { rightLink_->SetAccessMode(mode); }

void TpDBCheckBox::DataChange() {
  bool checked = false;
  if (link_->Field() >= 0 && link_->Active()) {
    TpCustomTable& table = *link_->DataSet();
    if (table.FieldPropsPtr(link_->Field()).Kind == db::pdkBoolean)
      checked = table.FldRdBoolean(link_->Field());
    else
      checked = table.FldRdString(link_->Field()) == valueChecked_;
  }
  setChecked(checked);
}

// A click changes the field when the table may be edited, else nothing.
void TpDBCheckBox::nextCheckState() {
  if (!link_->Edit()) return;
  TpCustomTable& table = *link_->DataSet();
  const bool value = !isChecked();
  if (table.FieldPropsPtr(link_->Field()).Kind == db::pdkBoolean)
    table.FldWrBoolean(link_->Field(), value);
  else
    table.FldWrString(link_->Field(), value ? valueChecked_ : valueUnchecked_);
  link_->Modified();
  setChecked(value);
}

void TpDBCheckBox::TranslateCaption(const TTranslateCallback& translate) {
  if (!localized_) return;
  if (!text().isEmpty()) setText(ToQString(translate(this, FromQString(text()))));
  if (!toolTip().isEmpty()) setToolTip(ToQString(translate(this, FromQString(toolTip()))));
  AdaptAnchorToArabic(this);
}

void TpDBCheckBox::contextMenuEvent(QContextMenuEvent* event) {
  ShowControlPopup(this, rightLink_, nullptr, {cpoAccessRights, cpoHelp}, event->globalPos());
  event->accept();
}

}  // namespace kelm
