#pragma once
// The bank accounts window ("our bank accounts definition"): the tree of the
// company's accounts; on an account its bank, currency, account number and
// cheque numbering (or its father's, when the father shares it), how its
// cheques are issued with the printing options of that mode, and the design
// of its two cheque layouts; on a second page the ledger and expense
// accounts with the labels of the vouchers that cheque issue, deposit and
// rejection produce, the value-date and commission settings. A father only
// groups: it shows its numbering settings alone. An account is duplicated
// as a sibling that restarts its numbering and has no currency.
#include <memory>
#include <string>
#include <vector>

#include "data/custom_table_types.h"
#include "ui/form_child.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace kelm {

class TDBGetNumber;
class TDBGetOptionTag;
class TDBGetString;
class TDBLineGrid;
class TpDBCheckBox;
class TpDataSource;
class TTblBankAct;
class TTblBankDef;

class TSelectorBankAct : public TpFormChild {
  Q_OBJECT
 public:
  explicit TSelectorBankAct(QWidget* parent = nullptr);
  ~TSelectorBankAct() override;

  TTblBankAct& Table() { return *table_; }

  void NewAccount();
  void NewSubAccount();
  bool ApplyChanges();
  void CancelChanges();
  void DeleteAccount();
  void Duplicate();
  // Flips the kind of an account field (its flag field given) and empties it;
  // an existing account then warns of the rebuild after the accept.
  void SwitchAccountKind(int flagField);
  // Opens the designer on the layout of the account's issue mode, when that
  // layout is not empty.
  void DesignChequeLayout();

 private:
  void BuildControls();
  QWidget* BuildMainPage(QWidget* parent);
  QWidget* BuildAccountingPage(QWidget* parent);
  void FieldChanged(int fieldNo);
  // The controls that follow the record: issue mode, father or terminal,
  // currency lock, bank note, numbering, commission settings, buttons.
  void ShowRecord();
  void ShowNumbering();
  void ShowCommission();
  void ShowAccountKinds();
  void UpdateButtons();
  void TellRecord();
  // The commission choice into the record when accepting.
  void StoreCommissionChoice();

  struct VoucherLine {
    QLabel* account;
    QLabel* debit;
    QLabel* credit;
    int accountField, debitField, creditField;
  };

  std::unique_ptr<TTblBankAct> table_;
  std::unique_ptr<TTblBankDef> banks_;
  TpDataSource* source_ = nullptr;
  bool built_ = false;
  bool settingRadios_ = false;
  bool accountsChanged_ = false;
  std::string accountsAtEdit_[3];
  TableState shownState_ = TableState::Browse;

  QTabWidget* pages_ = nullptr;
  TDBLineGrid* grid_ = nullptr;
  TDBGetString* code_ = nullptr;
  QLabel* bankLabel_ = nullptr;
  TDBGetString* bank_ = nullptr;
  QLabel* currencyLabel_ = nullptr;
  TDBGetString* currency_ = nullptr;
  QLabel* accountNumberLabel_ = nullptr;
  TDBGetString* accountNumber_ = nullptr;
  QLabel* nextNumberLabel_ = nullptr;
  TDBGetString* nextNumber_ = nullptr;
  TpDBCheckBox* fatherNumbering_ = nullptr;
  QLabel* issueModeLabel_ = nullptr;
  TDBGetOptionTag* issueMode_ = nullptr;
  QGroupBox* properties_ = nullptr;
  TpDBCheckBox* printBankInfo_ = nullptr;
  TpDBCheckBox* printNumber_ = nullptr;
  TpDBCheckBox* printCurrency_ = nullptr;
  TpDBCheckBox* filledByPrinter_ = nullptr;
  QWidget* layoutPanel_ = nullptr;
  QPushButton* designButton_ = nullptr;
  QToolButton* kindButtons_[3] = {};
  TDBGetString* accountEditors_[3] = {};
  std::vector<VoucherLine> voucherLines_;
  QLabel* depositNote_ = nullptr;
  QLabel* rejectNote_ = nullptr;
  TDBGetNumber* commission_ = nullptr;
  TDBGetNumber* valueDays_ = nullptr;
  TpDBCheckBox* sameBank_ = nullptr;
  TpDBCheckBox* commissionInMain_ = nullptr;
  QGroupBox* commissionDate_ = nullptr;
  QRadioButton* sameAsDeposit_ = nullptr;
  QRadioButton* sameAsCheque_ = nullptr;
  QPushButton* newButton_ = nullptr;
  QPushButton* newChildButton_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QPushButton* duplicateButton_ = nullptr;
  QPushButton* applyButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

}  // namespace kelm
