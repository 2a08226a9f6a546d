#pragma once
// The dialog that asks for the label of a voucher or document line, its
// details in several lines and its value date (empty: the same as the
// document's input date, never before the given first date). Each part
// shows only when the caller asks for it.
#include <string>
#include <vector>

#include "foundation/date_value.h"
#include "ui/form_modal.h"

namespace kelm {

class TGetDate;
class TGetString;
class TpMemo;
class TpPanel;
class TpButton;

class TFormGetNewLabel : public TpFormModal {
  Q_OBJECT

 public:
  TFormGetNewLabel();

  // The modal result (Cancel unless OK). On OK the label, the details (one
  // string per line) and, when it was changed, the value date are given back.
  static int LaunchFormGetNewLabelAndLineDetails(bool aShowLabel, bool aShowDetails, std::string& aLineLabel,
                                                 std::vector<std::string>& aLineDetails, TpDate& aValueDate,
                                                 bool aShowValueDate, TpDate aMinDate);

  TpPanel* LabelPanel;
  TGetString* GetLabel;
  TpPanel* DetailsPanel;
  TpMemo* LineDetails;
  TpPanel* ValueDatePanel;
  TGetDate* GetIssueDate;
  TpButton* OkButton;
  TpButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace kelm
