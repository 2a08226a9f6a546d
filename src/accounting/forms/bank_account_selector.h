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

#include "accounting/forms/master_selector.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

namespace kelm {

class TDBGetNumber;
class TDBGetOptionTag;
class TDBLineGrid;
class TTblBankAct;
class TTblBankDef;

class TSelectorBankAct : public TMasterSelector {
  Q_OBJECT
 public:
  explicit TSelectorBankAct(QWidget* parent = nullptr);
  ~TSelectorBankAct() override;

  TTblBankAct& Table();

  void NewRecord() override;
  void NewSubAccount();
  bool ApplyChanges() override;
  void CancelChanges() override;
  void Duplicate();
  // Flips the kind of an account field (its flag field given) and empties it;
  // an existing account then warns of the rebuild after the accept.
  void SwitchAccountKind(int flagField);
  // Opens the designer on the layout of the account's issue mode, when that
  // layout is not empty.
  void DesignChequeLayout();

 protected:
  void RecordChanged(int fieldNo) override;
  void UpdateControls() override;

 private:
  QWidget* BuildMainPage(QWidget* parent);
  QWidget* BuildAccountingPage(QWidget* parent);
  // The controls that follow the record: issue mode, father or terminal,
  // currency lock, bank note, numbering, commission settings, buttons.
  void ShowRecord();
  void ShowNumbering();
  void ShowCommission();
  void ShowAccountKinds();
  // The commission choice into the record when accepting.
  void StoreCommissionChoice();

  struct VoucherLine {
    QLabel* account;
    QLabel* debit;
    QLabel* credit;
    int accountField, debitField, creditField;
  };

  std::unique_ptr<TTblBankDef> banks_;
  bool settingRadios_ = false;
  bool accountsChanged_ = false;
  std::string accountsAtEdit_[3];

  TDBLineGrid* grid_ = nullptr;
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
  QPushButton* newChildButton_ = nullptr;
  QPushButton* duplicateButton_ = nullptr;
};

}  // namespace kelm
