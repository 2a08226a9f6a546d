#pragma once
// The payslip date-range dialog of the payroll reports: the next pay date,
// or a specific range between two dates that the payslip documents bound.
// The range's end may not precede its start.
#include "foundation/dates.h"
#include "ui/form_modal.h"

class QLabel;
class QRadioButton;

namespace kelm {

class TGetDate;
class TpButton;

// The choice, the two dates and how the dialog was closed.
struct TDateRangeModal {
  bool isNextPay = true;
  TpDate DateFrom = 0;
  TpDate DateTo = 0;
  int ModalResult = mrCancel;
};

class TFormDateRange : public TpFormModal {
  Q_OBJECT

 public:
  TFormDateRange();

  static void LaunchDateRangeForm(bool aIsFromNextPay, TpDate aFromDate, TpDate aToDate, TDateRangeModal& aResult);

  QRadioButton* RadioNextPay = nullptr;
  QRadioButton* RadioSpecificRange = nullptr;
  TGetDate* GetBordDateFrom = nullptr;
  TGetDate* GetBordDateTo = nullptr;
  QLabel* LabelFrom = nullptr;
  QLabel* LabelTo = nullptr;
  TpButton* OkButton = nullptr;
  TpButton* CancelButton = nullptr;

 private:
  void ChoiceChanged();
  bool hasDocuments_ = false;
  TpDate firstPayFrom_ = 0;
  TpDate lastPayTo_ = 0;
  TDateRangeModal* result_ = nullptr;
};

}  // namespace kelm
