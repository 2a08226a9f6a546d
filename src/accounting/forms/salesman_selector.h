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

#include "accounting/masters/salesman_entry_rules.h"
#include "data/custom_table_types.h"
#include "foundation/date_value.h"
#include "ui/form_child.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QWidget;

namespace kelm {

class TDBGetDate;
class TDBGetNumber;
class TDBGetString;
class TDBLineGrid;
class TpDataSource;
class TTblSalesman;

class TSelectorSalesman : public TpFormChild {
  Q_OBJECT
 public:
  explicit TSelectorSalesman(QWidget* parent = nullptr);
  ~TSelectorSalesman() override;

  TTblSalesman& Table() { return *table_; }

  // The window's buttons.
  void NewSalesman();
  // A salesman under the one in the list.
  void NewSubSalesman();
  // Posts the salesman being typed (a new child first empties his father's
  // commission settings, in the same transaction); false when refused.
  bool ApplyChanges();
  void CancelChanges();
  void DeleteSalesman();
  // The account's flag switches between chart and auxiliary; the account empties.
  void SwitchAccountKind(int flagField);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  QWidget* BuildPropertiesPage();
  QWidget* BuildPenaltiesPage();
  QWidget* BuildAuxiliariesPage();
  void FieldChanged(int fieldNo);
  void ShowRecord();
  // The penalty scale as accepted so far, from the record.
  void LoadPenalties();
  void UpdateButtons();
  void UpdateAccountButtons();
  void RefreshAuxiliaries();
  void DiscontinuedClicked(bool ticked);
  void WarnOfCommission();
  void TellRecord();
  TpDate LastTransactionDate();

  std::unique_ptr<TTblSalesman> table_;
  TpDataSource* source_ = nullptr;
  bool built_ = false;
  bool accountsChanged_ = false;
  bool commissionWarningDue_ = false;
  TPenaltyScale penalties_;
  TableState shownState_ = TableState::Browse;

  TDBLineGrid* grid_ = nullptr;
  TDBGetString* code_ = nullptr;
  QTabWidget* pages_ = nullptr;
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
  QPushButton* newButton_ = nullptr;
  QPushButton* newSubButton_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QPushButton* applyButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

}  // namespace kelm
