#pragma once
// The purchase expense types window: the tree of types in a list; for a
// terminal type its voucher label, cost category, how it is spread over the
// items and its VAT, and on "Department" its expense accounts, one row per
// stock department, changed one row at a time after "modify" (the type's
// other controls wait meanwhile). "D&uplicate" starts a copy of a terminal
// type under the same father, which takes the source's accounts when saved.
#include <memory>
#include <string>

#include "data/custom_table_types.h"
#include "ui/form_child.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace kelm {

class TDBGetCodeSelect;
class TDBGetString;
class TDBLineGrid;
class TpDataSource;
class TpDBCheckBox;
class TTblAuxilAct;
class TTblChartAct;
class TTblExpensesAct;
class TTblExpensesType;

class TSelectorExpTypes : public TpFormChild {
  Q_OBJECT
 public:
  explicit TSelectorExpTypes(QWidget* parent = nullptr);
  ~TSelectorExpTypes() override;

  TTblExpensesType& Types() { return *types_; }
  TTblExpensesAct& Accounts() { return *accounts_; }
  bool EditingAccounts() const { return editingAccounts_; }

  void NewType();
  bool ApplyChanges();
  void CancelChanges();
  void DeleteType();
  void DuplicateType();
  // The expense accounts' buttons.
  void ModifyAccounts();
  bool ApplyAccounts();
  void CancelAccounts();
  // Clears one side's account and flips its kind ("DB" or "CR").
  void SwitchSide(bool debit);

 private:
  void BuildControls();
  QWidget* BuildMainPage();
  QWidget* BuildDepartmentPage();
  void TypeChanged(int fieldNo);
  void ShowAccountsOfType();
  void UpdateControls();
  void TellType();

  std::unique_ptr<TTblExpensesType> types_;
  std::unique_ptr<TTblExpensesAct> accounts_;
  std::unique_ptr<TTblChartAct> chart_;
  std::unique_ptr<TTblAuxilAct> auxiliaries_;
  TpDataSource* typeSource_ = nullptr;
  TpDataSource* accountSource_ = nullptr;
  TpDataSource* chartSource_ = nullptr;
  TpDataSource* auxilSource_ = nullptr;
  bool built_ = false;
  bool editingAccounts_ = false;
  bool subjectToVAT_ = true;
  TableState shownState_ = TableState::Browse;
  std::string shownType_;

  TDBGetString* code_ = nullptr;
  TDBGetString* name_ = nullptr;
  TDBLineGrid* typeGrid_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QWidget* terminalPanel_ = nullptr;
  TpDBCheckBox* subjectBox_ = nullptr;
  QWidget* vatLabel_ = nullptr;
  QLabel* vatLabelCaption_ = nullptr;
  TDBLineGrid* accountGrid_ = nullptr;
  QToolButton* debitKind_ = nullptr;
  QToolButton* creditKind_ = nullptr;
  TDBGetCodeSelect* debitAccount_ = nullptr;
  TDBGetCodeSelect* creditAccount_ = nullptr;
  QPushButton* modifyAccounts_ = nullptr;
  QPushButton* cancelAccounts_ = nullptr;
  QPushButton* applyAccounts_ = nullptr;
  QPushButton* newButton_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QPushButton* duplicateButton_ = nullptr;
  QPushButton* applyButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

}  // namespace kelm
