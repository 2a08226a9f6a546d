#pragma once
// The journal types window: the company's types in a list (the default one
// on a coloured row), the name and leading character of legal numbers of
// the current type, "set as default"; with the auto-copy module and more
// than one company, the page of the company that receives copies of the
// type's vouchers; with the branch exchange and more than one branch, the
// page of the other branches the type's vouchers are exported to.
#include <memory>
#include <string>

#include "accounting/forms/master_selector.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;
class QTableWidgetItem;

namespace kelm {

class TTblJournalType;

class TSelectorJournalType : public TMasterSelector {
  Q_OBJECT
 public:
  explicit TSelectorJournalType(QWidget* parent = nullptr);
  ~TSelectorJournalType() override;

  TTblJournalType& Types();
  // Asks, then makes the current type the company's only default one.
  void SetAsDefault();

  // The row colour of the default type when it is not the selected row.
  static constexpr unsigned kDefaultRowColor = 0xE8FEFE;

 protected:
  void RecordShown() override;
  void UpdateControls() override;
  void RecordApplied() override;

 private:
  void BuildAutoCopyPage();
  void BuildBranchPage();
  void ShowAutoCopy();
  void ShowBranches();
  void AutoCopyTicked(bool ticked);
  void TargetChosen(int index);
  void BranchFlagClicked(QTableWidgetItem* item);
  // Into edit for a change made outside the editors; the window follows.
  void ChangeField(int fieldNo);
  void NoteReachedRecord();

  QPushButton* defaultButton_ = nullptr;
  QWidget* autoCopyPage_ = nullptr;
  QCheckBox* hasAutoCopy_ = nullptr;
  QLabel* targetLabel_ = nullptr;
  QComboBox* target_ = nullptr;
  QLabel* targetWarning_ = nullptr;
  QWidget* branchPage_ = nullptr;
  QLabel* branchTitle_ = nullptr;
  QTableWidget* branches_ = nullptr;
  bool filling_ = false;
  bool inBranchClick_ = false;
  bool branchPageShown_ = false;
  // The type reached and its auto-copy flag then, for the event of a change.
  std::string reachedCode_;
  bool reachedAutoCopy_ = false;
};

}  // namespace kelm
