#pragma once
// The salesmen window: the salesman tree in a list, and for the salesman in
// it his accounts (each a chart or an auxiliary account, switched by its
// button), commission and cashing methods, labels and default warehouse
// (page "Properties"), his penalty scale (page "Penalties", delays and rates
// that must rise from step to step) and the customers that have him as
// their default salesman (page "Auxiliaries"). "Discontinued" proposes the
// day after his last transaction and refuses a date before it. A group of
// salesmen (a father) shows none of these.
#include <array>
#include <memory>
#include <string>

#include "accounting/forms/master_selector.h"
#include "accounting/masters/salesman_entry_rules.h"
#include "foundation/date_value.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;
class QWidget;

namespace kelm {

class TDBGetDate;
class TDBGetNumber;
class TDBLineGrid;
class TTblSalesman;

class TSelectorSalesman : public TMasterSelector {
  Q_OBJECT
 public:
  explicit TSelectorSalesman(QWidget* parent = nullptr);

  TTblSalesman& Table();

  // The window's buttons: a salesman beside the one in the list, or under him.
  void NewRecord() override { NewTreeRecord(false); }
  void NewSubSalesman() { NewTreeRecord(true); }
  // Posts the salesman being typed (a new child first empties his father's
  // commission settings, in the same transaction); false when refused.
  bool ApplyChanges() override;
  void CancelChanges() override;
  // The account's flag switches between chart and auxiliary; the account empties.
  void SwitchAccountKind(int flagField);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void RecordChanged(int fieldNo) override;
  void UpdateControls() override;

 private:
  QWidget* BuildMainPage();
  QWidget* BuildPropertiesPage();
  QWidget* BuildPenaltiesPage();
  QWidget* BuildAuxiliariesPage();
  void BuildDiscontinuation();
  // The penalty scale as accepted so far, from the record.
  void LoadPenalties();
  void UpdateAccountButtons();
  void RefreshAuxiliaries();
  void DiscontinuedClicked(bool ticked);
  void WarnOfCommission();
  TpDate LastTransactionDate();

  bool accountsChanged_ = false;
  bool commissionWarningDue_ = false;
  TPenaltyScale penalties_;

  TDBLineGrid* grid_ = nullptr;
  QWidget* propertiesPage_ = nullptr;
  QWidget* penaltiesPage_ = nullptr;
  QWidget* auxiliariesPage_ = nullptr;
  std::array<QToolButton*, 3> accountButtons_{};
  std::array<TDBGetString*, 3> accountEditors_{};
  std::array<TDBGetNumber*, 5> delays_{};
  std::array<TDBGetNumber*, 5> rates_{};
  QTableWidget* auxiliaries_ = nullptr;
  QCheckBox* discontinued_ = nullptr;
  TDBGetDate* discontinuedOn_ = nullptr;
  QPushButton* newSubButton_ = nullptr;
};

}  // namespace kelm
