#pragma once
// The business units window: the company's tree of units with their names,
// the accounting tag of a terminal unit (a father has none), and with
// payroll the employees of the unit shown.
#include "accounting/forms/master_selector.h"

class QTableWidget;

namespace kelm {

class TTblBusinessUnit;

class TSelectorBusUnit : public TMasterSelector {
  Q_OBJECT
 public:
  explicit TSelectorBusUnit(QWidget* parent = nullptr);

  // Opens the window (or brings it back); the argument says from which
  // menu and changes nothing.
  static TSelectorBusUnit* LaunchBusinessForm(const std::string& aArgument, const std::string& caption = {});
  TTblBusinessUnit& Units();

 protected:
  void RecordShown() override;

 private:
  TDBGetString* accountingTag_ = nullptr;
  bool withEmployees_ = false;
  QTableWidget* employees_ = nullptr;
};

}  // namespace kelm
