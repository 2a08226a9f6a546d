#pragma once
// The banks window: the tree of banks and their branches with their public
// codes and comments; on a branch, the salary transfer format with the
// company codes that format needs (the editors follow the chosen format),
// and, when the company keeps the chart and auxiliary journals, the account
// in which cheques drawn on the branch wait, with the labels of their
// voucher lines. A bank that documents use takes no new branch; changing
// the cheque account of such a bank is warned of after the change.
#include <memory>
#include <string>
#include <vector>

#include "data/custom_table_types.h"
#include "ui/form_child.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace kelm {

class TDBGetOptionTag;
class TDBGetString;
class TDBLineGrid;
class TpDataSource;
class TTblBankDef;

class TSelectorBankDef : public TpFormChild {
  Q_OBJECT
 public:
  explicit TSelectorBankDef(QWidget* parent = nullptr);
  ~TSelectorBankDef() override;

  TTblBankDef& Table() { return *table_; }

  void NewBank();
  void NewBranch();
  bool ApplyChanges();
  void CancelChanges();
  void DeleteBank();
  // Flips the cheque account between chart and auxiliary and empties it.
  void SwitchChequeAccountKind();

 private:
  // One editor of the "Properties" page, shown by the formats that use its field.
  struct FormatEditor {
    int field;
    QLabel* label;
    TDBGetString* editor;
  };
  void BuildControls();
  void FieldChanged(int fieldNo);
  void UpdateButtons();
  void ShowPages();
  // Back to the plain editors, then the chosen format's captions, lengths and input modes.
  void ArrangeFormatEditors();
  void ShowAccountKind();
  void TellRecord();

  std::unique_ptr<TTblBankDef> table_;
  TpDataSource* source_ = nullptr;
  bool built_ = false;
  TableState shownState_ = TableState::Browse;
  std::string accountAtEdit_;  // the cheque account before the edit

  TDBGetString* code_ = nullptr;
  TDBGetString* ministryCode_ = nullptr;
  QLabel* ministryLabel_ = nullptr;
  TDBGetOptionTag* format_ = nullptr;
  std::vector<FormatEditor> formatEditors_;
  QLabel* headerFields_ = nullptr;
  QLabel* detailFields_ = nullptr;
  TDBGetString* chequeAccount_ = nullptr;
  QToolButton* accountKind_ = nullptr;
  QTabWidget* pages_ = nullptr;
  TDBLineGrid* grid_ = nullptr;
  QPushButton* newButton_ = nullptr;
  QPushButton* newChildButton_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QPushButton* applyButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

}  // namespace kelm
