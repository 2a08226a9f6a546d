#pragma once
// The pre-posting date dialog of the scheduler: post everything due until
// a date, or until a number of days ahead of today. OK and Cancel each ask
// for confirmation before closing.
#include <string>

#include "foundation/dates.h"
#include "ui/form_modal.h"

class QLabel;
class QRadioButton;

namespace kelm {

class TGetDate;
class TGetNumber;
class TpButton;

class TFormFreeInputDate : public TpFormModal {
  Q_OBJECT

 public:
  TFormFreeInputDate();

  // aDateInput receives the chosen date, or today plus the days ahead.
  static int LaunchGetDateForm(TpDate& aDateInput, const std::string& aCaption);

  QRadioButton* RadioUntilDate = nullptr;
  QRadioButton* RadioDaysAhead = nullptr;
  TGetDate* GetPrePostDate = nullptr;
  TGetNumber* GetDaysSpin = nullptr;
  QLabel* LabelDaysAhead = nullptr;
  TpButton* OkButton = nullptr;
  TpButton* CancelButton = nullptr;

  TpDate ChosenDate() const;

 private:
  void ChoiceChanged();
  TpDate* result_ = nullptr;
};

}  // namespace kelm
