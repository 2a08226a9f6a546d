#include "ui/editors/date_range_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "foundation/multi_language.h"
#include "ui/buttons.h"
#include "ui/qt_text.h"
#include "ui/editors/date_editor.h"
#include "ui/editors/payslip_periods.h"

namespace kelm {

TFormDateRange::TFormDateRange() {
  setObjectName("FormDateRange");
  setWindowTitle("Payslip date range");
  auto* layout = new QVBoxLayout(this);
  RadioNextPay = new QRadioButton(ToQString(XFormat("Next pay date")), this);
  RadioNextPay->setObjectName("RadioNextPay");
  RadioNextPay->setChecked(true);
  RadioSpecificRange = new QRadioButton(ToQString(XFormat("Specific date range")), this);
  RadioSpecificRange->setObjectName("RadioSpecificRange");
  layout->addWidget(RadioNextPay);
  layout->addWidget(RadioSpecificRange);
  auto* grid = new QGridLayout;
  LabelFrom = new QLabel(ToQString(XFormat("from")), this);
  LabelFrom->setObjectName("LabelFrom");
  GetBordDateFrom = new TGetDate(this);
  GetBordDateFrom->setObjectName("GetBordDateFrom");
  LabelTo = new QLabel(ToQString(XFormat("to")), this);
  LabelTo->setObjectName("LabelTo");
  GetBordDateTo = new TGetDate(this);
  GetBordDateTo->setObjectName("GetBordDateTo");
  grid->addWidget(LabelFrom, 0, 0);
  grid->addWidget(GetBordDateFrom, 0, 1);
  grid->addWidget(LabelTo, 0, 2);
  grid->addWidget(GetBordDateTo, 0, 3);
  layout->addLayout(grid);

  // Pay periods run into the future as well.
  for (TGetDate* editor : {GetBordDateFrom, GetBordDateTo}) editor->SetMaxDateType(dmaxSystem);
  hasDocuments_ = InstalledPayslipPeriods().DocumentsPeriod(firstPayFrom_, lastPayTo_);
  if (hasDocuments_) {
    GetBordDateFrom->SetMinAsDate(firstPayFrom_);
    GetBordDateTo->SetMinAsDate(firstPayFrom_);
    GetBordDateTo->UserSetDate(lastPayTo_);
  }
  GetBordDateTo->OnValidate = [this](TCustomGetDate*, TpDate& date, TDataStatus& status, std::string& message) {
    if (status <= dsWarning && date < GetBordDateFrom->DateAsDate()) {
      status = dsKeepFocus;
      message = XFormat("Cannot be prior to the 'from' date");
    }
  };
  GetBordDateFrom->OnValidate = [this](TCustomGetDate*, TpDate& date, TDataStatus& status, std::string& message) {
    if (status <= dsWarning && date > GetBordDateTo->DateAsDate()) {
      status = dsKeepFocus;
      message = XFormat("Cannot be greater than the 'to' date");
    }
  };

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OkButton = new TpButton(this);
  OkButton->setObjectName("OkButton");
  OkButton->setText("OK");
  OkButton->setDefault(true);
  OkButton->OnClick = [this] {
    if (result_) {
      result_->isNextPay = RadioNextPay->isChecked();
      result_->DateFrom = GetBordDateFrom->DateAsDate();
      result_->DateTo = GetBordDateTo->DateAsDate();
    }
  };
  OkButton->ModalResult = mrOk;
  CancelButton = new TpButton(this);
  CancelButton->setObjectName("CancelButton");
  CancelButton->setText("Cancel");
  CancelButton->ModalResult = mrCancel;
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);
  connect(RadioSpecificRange, &QRadioButton::toggled, this, [this] { ChoiceChanged(); });
  resize(321, 142);
}

void TFormDateRange::ChoiceChanged() {
  const bool range = RadioSpecificRange->isChecked();
  if (range && hasDocuments_) {
    GetBordDateFrom->UserSetDate(firstPayFrom_);
    GetBordDateTo->UserSetDate(lastPayTo_);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{LabelFrom, GetBordDateFrom, LabelTo, GetBordDateTo})
    w->setVisible(range);
}

void TFormDateRange::LaunchDateRangeForm(bool aIsFromNextPay, TpDate aFromDate, TpDate aToDate,
                                         TDateRangeModal& aResult) {
  auto* form = new TFormDateRange;
  form->result_ = &aResult;
  form->GetBordDateFrom->UserSetDate(aFromDate);
  form->GetBordDateTo->UserSetDate(aToDate);
  // The editors keep the dates given; only a later change of choice resets them.
  form->RadioSpecificRange->blockSignals(true);
  (aIsFromNextPay ? form->RadioNextPay : form->RadioSpecificRange)->setChecked(true);
  form->RadioSpecificRange->blockSignals(false);
  for (QWidget* w : std::initializer_list<QWidget*>{form->LabelFrom, form->GetBordDateFrom, form->LabelTo,
                                                    form->GetBordDateTo})
    w->setVisible(!aIsFromNextPay);
  aResult.ModalResult = ShowAndFree(form, {});
}

}  // namespace kelm
