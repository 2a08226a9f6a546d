#pragma once
// The banks window: the tree of banks and their branches with their public
// codes and comments; on a branch, the salary transfer format with the
// company codes that format needs (the editors follow the chosen format),
// and, when the company keeps the chart and auxiliary journals, the account
// in which cheques drawn on the branch wait, with the labels of their
// voucher lines. A bank that documents use takes no new branch; changing
// the cheque account of such a bank is warned of after the change.
#include <string>
#include <vector>

#include "accounting/forms/master_selector.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace kelm {

class TDBGetOptionTag;
class TDBLineGrid;
class TTblBankDef;

class TSelectorBankDef : public TMasterSelector {
  Q_OBJECT
 public:
  explicit TSelectorBankDef(QWidget* parent = nullptr);

  TTblBankDef& Table();

  // "new bank" begins a bank beside the current one.
  void NewRecord() override { NewTreeRecord(false); }
  // "new branch" begins a branch under the current bank, its code begun.
  void NewBranch() { NewTreeRecord(true, true); }
  bool ApplyChanges() override;
  // Flips the cheque account between chart and auxiliary and empties it.
  void SwitchChequeAccountKind();

 protected:
  void RecordChanged(int fieldNo) override;
  void UpdateControls() override;

 private:
  // One editor of the "Properties" page, shown by the formats that use its field.
  struct FormatEditor {
    int field;
    QLabel* label;
    TDBGetString* editor;
  };
  void BuildControls();
  // Back to the plain editors, then the chosen format's captions, lengths and input modes.
  void ArrangeFormatEditors();

  std::string accountAtEdit_;  // the cheque account before the edit

  TDBGetString* ministryCode_ = nullptr;
  QLabel* ministryLabel_ = nullptr;
  TDBGetOptionTag* format_ = nullptr;
  std::vector<FormatEditor> formatEditors_;
  QLabel* headerFields_ = nullptr;
  QLabel* detailFields_ = nullptr;
  TDBGetString* chequeAccount_ = nullptr;
  QToolButton* accountKind_ = nullptr;
  TDBLineGrid* grid_ = nullptr;
  QPushButton* newChildButton_ = nullptr;
};

}  // namespace kelm
