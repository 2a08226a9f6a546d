#pragma once
// The distribution lists window: the company's lists on "General"; the
// accounts of the current list with their shares on "Members ", added,
// changed and deleted one at a time (the list's other controls wait while a
// member is being edited); and on "Defaults" the counter-account, label and
// share details the voucher wizard proposes. "D&uplicate" starts a new list
// named like the current one that takes its members when saved.
#include <memory>
#include <string>

#include "accounting/forms/master_selector.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace kelm {

class TDBGetCodeSelect;
class TDBGetNumber;
class TDBLineGrid;
class TpDBMemo;
class TTblDistList;
class TTblDistMember;

class TFSelectorDistList : public TMasterSelector {
  Q_OBJECT
 public:
  explicit TFSelectorDistList(QWidget* parent = nullptr);
  ~TFSelectorDistList() override;

  TTblDistList& Lists();
  TTblDistMember& Members() { return *members_; }
  bool EditingMember() const { return editingMember_; }

  // The list's buttons.
  void NewRecord() override;
  bool ApplyChanges() override;
  void CancelChanges() override;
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

 protected:
  void RecordChanged(int fieldNo) override;
  void UpdateControls() override;
  bool EditingRelated() const override { return editingMember_; }

 private:
  QWidget* BuildGeneralPage();
  QWidget* BuildMembersPage();
  QWidget* BuildDefaultsPage();
  void ShowMembersOfList();
  void TellMember();

  std::unique_ptr<TTblDistMember> members_;
  TpDataSource* memberSource_ = nullptr;
  bool editingMember_ = false;
  std::string shownList_;
  std::string duplicateFrom_;  // the list a new list takes its members from

  TDBGetString* name_ = nullptr;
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
  QPushButton* duplicateButton_ = nullptr;
};

}  // namespace kelm
