#pragma once
// The purchase expense types window: the tree of types in a list; for a
// terminal type its voucher label, cost category, how it is spread over the
// items and its VAT, and on "Department" its expense accounts, one row per
// stock department, changed one row at a time after "modify" (the type's
// other controls wait meanwhile). "D&uplicate" starts a copy of a terminal
// type under the same father, which takes the source's accounts when saved.
#include <memory>
#include <string>

#include "accounting/forms/master_selector.h"

class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace kelm {

class TDBGetCodeSelect;
class TDBLineGrid;
class TpDBCheckBox;
class TTblExpensesAct;
class TTblExpensesType;

class TSelectorExpTypes : public TMasterSelector {
  Q_OBJECT
 public:
  explicit TSelectorExpTypes(QWidget* parent = nullptr);
  ~TSelectorExpTypes() override;

  TTblExpensesType& Types();
  TTblExpensesAct& Accounts() { return *accounts_; }
  bool EditingAccounts() const { return editingAccounts_; }

  void NewRecord() override;
  bool ApplyChanges() override;
  void CancelChanges() override;
  void DeleteRecord() override;
  void DuplicateType();
  // The expense accounts' buttons.
  void ModifyAccounts();
  bool ApplyAccounts();
  void CancelAccounts();
  // Clears one side's account and flips its kind ("DB" or "CR").
  void SwitchSide(bool debit);

 protected:
  void RecordChanged(int fieldNo) override;
  void UpdateControls() override;
  bool EditingRelated() const override { return editingAccounts_; }

 private:
  QWidget* BuildMainPage();
  QWidget* BuildDepartmentPage();
  void ShowAccountsOfType();

  std::unique_ptr<TTblExpensesAct> accounts_;
  TpDataSource* accountSource_ = nullptr;
  bool editingAccounts_ = false;
  bool subjectToVAT_ = true;
  std::string shownType_;

  TDBGetString* name_ = nullptr;
  TDBLineGrid* typeGrid_ = nullptr;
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
  QPushButton* duplicateButton_ = nullptr;
};

}  // namespace kelm
