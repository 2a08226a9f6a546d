#pragma once
// The branches window: the company's branches in a list, each with its code,
// name, tag and rank; a branch is added, renamed, given another tag or
// deleted here, and any of them can be made the branch the operator works
// in (asked first, logged, and refused while other windows are open). A tag
// another branch carries is warned of at once and refused on Apply; a tag
// changed under existing vouchers is warned of and logged once stored. The
// main window's notice says when the operator works outside his usual branch.
#include <memory>
#include <string>

#include "data/custom_table_types.h"
#include "ui/form_child.h"

class QLabel;
class QPushButton;

namespace kelm {

class TDBGetString;
class TDBLineGrid;
class TpDataSource;
class TTblBranch;

class TSelectorBranch : public TpFormChild {
  Q_OBJECT
 public:
  explicit TSelectorBranch(QWidget* parent = nullptr);
  ~TSelectorBranch() override;

  TTblBranch& Table() { return *table_; }

  // The window's buttons.
  void NewBranch();
  // Posts the branch being typed; false (with the reason shown) when refused.
  bool ApplyChanges();
  void CancelChanges();
  void DeleteBranch();
  // "make current" and a double click in the list: after the operator's yes,
  // the branch in the list becomes the company's current branch and the
  // operator's last branch in it.
  void MakeCurrentBranch();
  // Whether the branch in the list is the company's current branch.
  bool BranchIsCurrent();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  // A field of the record changed (-1: another record; -2: an editor was left).
  void FieldChanged(int fieldNo);
  void WarnOfSharedTag();
  // The tag editor was left: a tag changed under existing vouchers is warned of.
  void TagEditorLeft();
  void CodeEditorLeft();
  void UpdateButtons();
  void ShowCurrentBranch();
  // The main window's notice of a branch other than the operator's usual one.
  void UpdateBranchNotice();
  void TellRecord();

  std::unique_ptr<TTblBranch> table_;
  TpDataSource* source_ = nullptr;
  bool built_ = false;
  TableState shownState_ = TableState::Browse;
  std::string warnedTag_;    // the tag last checked, or the record's own
  std::string previousTag_;  // the tag of the record when it became current
  bool tagChanged_ = false;  // changed under existing vouchers: logged once stored
  std::string warnedCode_;   // a code of the wrong length already said
  bool switchPending_ = false;  // a double click reaches the list through its parts

  QLabel* band_ = nullptr;
  TDBGetString* code_ = nullptr;
  TDBGetString* name_ = nullptr;
  TDBGetString* tag_ = nullptr;
  TDBLineGrid* grid_ = nullptr;
  QLabel* current_ = nullptr;
  QPushButton* newButton_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QPushButton* makeCurrentButton_ = nullptr;
  QPushButton* applyButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

}  // namespace kelm
