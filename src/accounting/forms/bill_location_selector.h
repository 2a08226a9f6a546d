#pragma once
// The locations window: the company's tree of places where papers lie
// (safes, drawers, banks, persons), with their names, and on two more pages
// the scheduled bills and the cheques held at the location shown and at its
// sub-locations. A page whose papers the company does not keep is left out.
#include "accounting/forms/master_selector.h"

class QTableWidget;

namespace kelm {

class TSelectorBillLocation : public TMasterSelector {
  Q_OBJECT
 public:
  explicit TSelectorBillLocation(QWidget* parent = nullptr);

 protected:
  void RecordShown() override;

 private:
  void ListBills(const std::string& code);
  void ListCheques(const std::string& code);

  bool withBills_ = false;
  bool withCheques_ = false;
  QTableWidget* bills_ = nullptr;
  QTableWidget* cheques_ = nullptr;
};

}  // namespace kelm
