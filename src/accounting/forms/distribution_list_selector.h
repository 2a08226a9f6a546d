#pragma once
// The distribution lists window: the company's lists on "General"; the
// accounts of the current list with their shares on "Members ", added,
// changed and deleted one at a time (the list's other controls wait while a
// member is being edited); and on "Defaults" the counter-account, label and
// share details the voucher wizard proposes. "D&uplicate" starts a new list
// named like the current one that takes its members when saved.
#include <memory>
#include <string>

#include "data/custom_table_types.h"
#include "ui/form_child.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace kelm {

class TDBGetCodeSelect;
class TDBGetNumber;
class TDBGetString;
class TDBLineGrid;
class TpDataSource;
class TpDBMemo;
class TTblAuxilAct;
class TTblChartAct;
class TTblDistList;
class TTblDistMember;

class TFSelectorDistList : public TpFormChild {
  Q_OBJECT
 public:
  explicit TFSelectorDistList(QWidget* parent = nullptr);
  ~TFSelectorDistList() override;

  TTblDistList& Lists() { return *lists_; }
  TTblDistMember& Members() { return *members_; }
  bool EditingMember() const { return editingMember_; }

  // The list's buttons.
  void NewList();
  bool ApplyChanges();
  void CancelChanges();
  void DeleteList();
  void DuplicateList();
  // The members' buttons.
  void AddMember();
  void ModifyMember();
  bool ApplyMember();
  void CancelMember();
  void DeleteMember();
  // Flips the kind of the member's account (emptied) or of the default account.
  void SwitchMemberKind();
  void SwitchDefaultKind();

 private:
  void BuildControls();
  QWidget* BuildGeneralPage();
  QWidget* BuildMembersPage();
  QWidget* BuildDefaultsPage();
  void ListChanged(int fieldNo);
  void ShowMembersOfList();
  void UpdateControls();
  void TellList();
  void TellMember();

  std::unique_ptr<TTblDistList> lists_;
  std::unique_ptr<TTblDistMember> members_;
  std::unique_ptr<TTblChartAct> chart_;
  std::unique_ptr<TTblAuxilAct> auxiliaries_;
  TpDataSource* listSource_ = nullptr;
  TpDataSource* memberSource_ = nullptr;
  TpDataSource* chartSource_ = nullptr;
  TpDataSource* auxilSource_ = nullptr;
  bool built_ = false;
  bool editingMember_ = false;
  TableState shownState_ = TableState::Browse;
  std::string shownList_;
  std::string duplicateFrom_;  // the list a new list takes its members from

  TDBGetString* code_ = nullptr;
  TDBGetString* name_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QWidget* membersPage_ = nullptr;
  TDBLineGrid* listGrid_ = nullptr;
  TDBLineGrid* memberGrid_ = nullptr;
  QToolButton* memberKind_ = nullptr;
  TDBGetCodeSelect* memberAccount_ = nullptr;
  TDBGetNumber* share_ = nullptr;
  QLabel* commentCaption_ = nullptr;
  TpDBMemo* comment_ = nullptr;
  QPushButton* addMember_ = nullptr;
  QPushButton* modifyMember_ = nullptr;
  QPushButton* deleteMember_ = nullptr;
  QPushButton* cancelMember_ = nullptr;
  QPushButton* applyMember_ = nullptr;
  QLabel* defaultsNote_ = nullptr;
  QToolButton* defaultKind_ = nullptr;
  TDBGetCodeSelect* defaultAccount_ = nullptr;
  QPushButton* newButton_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QPushButton* duplicateButton_ = nullptr;
  QPushButton* applyButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

}  // namespace kelm
