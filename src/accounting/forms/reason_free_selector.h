#pragma once
// The window of the reasons for free goods: the company's reasons with their
// names, whether the free price of a reason is exceptional and whether the
// reason is printed on documents. How a reason weighs on the average cost is
// set when the reason is made and is not edited here.
#include "accounting/forms/master_selector.h"

namespace kelm {

class TSelectorReasonFree : public TMasterSelector {
  Q_OBJECT
 public:
  explicit TSelectorReasonFree(QWidget* parent = nullptr);
};

}  // namespace kelm
