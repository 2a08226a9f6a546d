#include "ui/editors/free_input_date_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "foundation/date_text.h"
#include "foundation/multi_language.h"
#include "foundation/system_clock.h"
#include "ui/buttons.h"
#include "ui/qt_text.h"
#include "ui/editors/date_editor.h"
#include "ui/editors/number_editor.h"
#include "ui/yes_no.h"

namespace kelm {

TFormFreeInputDate::TFormFreeInputDate() {
  setObjectName("FormFreeInputDate");
  setWindowTitle("Date input");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  RadioUntilDate = new QRadioButton(ToQString(XFormat("pre-post until")), this);
  RadioUntilDate->setObjectName("RadioUntilDate");
  RadioUntilDate->setChecked(true);
  GetPrePostDate = new TGetDate(this);
  GetPrePostDate->setObjectName("GetPrePostDate");
  // Entries are pre-posted up to a date to come.
  GetPrePostDate->SetMaxDateType(dmaxSystem);
  GetPrePostDate->SetMinDateType(dminToday);
  RadioDaysAhead = new QRadioButton(ToQString(XFormat("pre-post until")), this);
  RadioDaysAhead->setObjectName("RadioDaysAhead");
  GetDaysSpin = new TGetNumber(this);
  GetDaysSpin->setObjectName("GetDaysSpin");
  GetDaysSpin->SetDecimalsKind(dk0);
  GetDaysSpin->SetMinNumber(TAmount::FromUnits(1));
  GetDaysSpin->UserSetIntegerNumber(1);
  LabelDaysAhead = new QLabel(ToQString(XFormat("day(s) ahead")), this);
  LabelDaysAhead->setObjectName("LabelDaysAhead");
  grid->addWidget(RadioUntilDate, 0, 0);
  grid->addWidget(GetPrePostDate, 0, 1);
  grid->addWidget(RadioDaysAhead, 1, 0);
  grid->addWidget(GetDaysSpin, 1, 1);
  grid->addWidget(LabelDaysAhead, 1, 2);
  layout->addLayout(grid);
  auto* note = new QLabel(ToQString(XFormat("scheduler entries with past due date will be also included")), this);
  note->setObjectName("LabelNote");
  note->setWordWrap(true);
  layout->addWidget(note);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OkButton = new TpButton(this);
  OkButton->setObjectName("OkButton");
  OkButton->setText("OK");
  OkButton->setDefault(true);
  OkButton->OnClick = [this] {
    const TpDate date = ChosenDate();
    if (!AskYesNo(XFormat("This will post all your transactions which value-date is before %s.\rProceed anyway ?",
                          {Date2Long(date)})))
      return;
    if (result_) *result_ = date;
    SetModalResult(mrOk);
  };
  CancelButton = new TpButton(this);
  CancelButton->setObjectName("CancelButton");
  CancelButton->setText("Cancel");
  CancelButton->OnClick = [this] {
    if (AskAreYouSureYouWantTo("cancel? posting will be aborted.")) SetModalResult(mrCancel);
  };
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);
  connect(RadioUntilDate, &QRadioButton::toggled, this, [this] { ChoiceChanged(); });
  ChoiceChanged();
}

void TFormFreeInputDate::ChoiceChanged() {
  const bool byDate = RadioUntilDate->isChecked();
  GetPrePostDate->setEnabled(byDate);
  GetDaysSpin->setEnabled(!byDate);
  LabelDaysAhead->setEnabled(!byDate);
}

TpDate TFormFreeInputDate::ChosenDate() const {
  if (RadioUntilDate->isChecked()) return GetPrePostDate->DateAsDate();
  return SystemDate() + static_cast<TpDate>(GetDaysSpin->AsInteger());
}

int TFormFreeInputDate::LaunchGetDateForm(TpDate& aDateInput, const std::string& aCaption) {
  auto* form = new TFormFreeInputDate;
  form->result_ = &aDateInput;
  if (aDateInput > 0) form->GetPrePostDate->UserSetDate(aDateInput);
  return ShowAndFree(form, aCaption);
}

}  // namespace kelm
