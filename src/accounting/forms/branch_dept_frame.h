#pragma once
// The branch-department posting frame: where the operator gives, for one
// stock department and the branch chosen in it, the accounts every stock
// event posts to (each a chart or an auxiliary account, switched by the
// button on its left) and the labels of the voucher lines. A page tree leads
// through one page of accounts and one sample voucher per event; a page
// cannot be left while a required account or label on it is empty. The host
// (the stock department form) positions the frame and applies or cancels;
// an applied change of an account is logged once stored. Accounts kept on
// the department record itself are the stock department form's.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QWidget>

#include "accounting/masters/branch_dept_change_log.h"

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kelm {

class TDBGetString;
class TpDataSource;
class TTblBranchDept;

class TFrameInterfaceBranchDept : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kPageCount = 11;

  explicit TFrameInterfaceBranchDept(QWidget* parent = nullptr);
  ~TFrameInterfaceBranchDept() override;

  TTblBranchDept& Table() { return *table_; }
  // Shows the record of the branch and the department (the table stays where
  // it was when the pair has none); the host calls it on every refresh.
  void PrepareBranchDeptInterface(const std::string& aBranch, const std::string& aDepartment);
  // Whether the page may be left: every required, shown control on it is filled.
  bool CheckEnabledNextpage(int pageIndex);
  int ActivePage() const;
  // The page of a top-level node of the tree.
  static int GetParentPageIndex(int nodeIndex);

  // The host's buttons: the record is stored in one transaction and its
  // changed accounts logged; false when refused (the reason shown).
  bool ApplyChanges();
  void CancelChanges();

  // The buttons and the tree.
  void InterfaceNextPageBtnClick();
  void InterfacePrevPageBtnClick();

 private:
  struct Picker;
  struct Check;
  void BuildTree();
  void BuildPages();
  void MirrorRepeatedField(TDBGetString* editor, int field);
  void ActivatePage(int page);
  void TreeChanged(QTreeWidgetItem* item);
  void SwitchClicked(int field, TDBGetString* picker);
  void UpdateIsAuxilSpeedButton();
  void UpdateDeptInterfaceVisibility();
  void UpDateNexPrevButton();
  void UpdateHilightLabel();
  void RefreshDisplays();
  void KeepAccounts();
  std::vector<TKeptAccount> CurrentAccounts();
  bool Editing() const;

  std::unique_ptr<TTblBranchDept> table_;
  TpDataSource* source_ = nullptr;
  std::string department_;
  bool hasStock_ = false, hasProduction_ = false, hasSalesmen_ = false, subjectToVat_ = false;
  bool periodical_ = false;
  bool multiBranch_ = false;
  bool built_ = false;
  std::vector<TKeptAccount> kept_;

  QComboBox* getBranch_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* prev_ = nullptr;
  QLabel* hilightLabel_ = nullptr;
  QLabel* sameLabel_ = nullptr;
  QLabel* productionNote_ = nullptr;
  QLabel* pageMessage_ = nullptr;
  std::map<int, QTreeWidgetItem*> nodeOfPage_;
  // The account pickers with their switches, the label editors, the
  // read-only account displays of the samples and the rows shown by condition.
  std::vector<std::unique_ptr<Picker>> pickers_;
  std::vector<std::unique_ptr<Check>> checks_;
  std::vector<std::pair<QLabel*, int>> displays_;
  std::vector<std::pair<QWidget*, int>> conditionalRows_;
  std::vector<QWidget*> branchControls_;
  std::set<int> editedFields_;
};

}  // namespace kelm
