#pragma once
// TTblBankAct ("BankAct"): the accounts that the company itself holds at
// banks, a directory tree whose fathers group accounts. A terminal account
// names the bank branch holding it, its currency, the ledger account that
// mirrors it and the expense accounts of deposit commissions and rejected
// cheques (each a chart or an auxiliary account, as its flag says), the
// label templates of the voucher lines of its cheques, the number of the
// next cheque to issue, how its cheques are issued and the two printing
// layouts of its cheques. A father may share its account number and its
// cheque numbering with its direct children.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "accounting/masters/bank_code_sets.h"
#include "accounting/masters/stored_field_value.h"
#include "data/comp_tree_table.h"

namespace kelm {

// The cheque numbering of an account, its own or its father's.
struct TBankFatherSpecification {
  std::string SeqNumber;    // the next cheque number
  std::string BankAccount;  // the account number at the bank
};

class TTblBankAct : public TpCompTreeTable {
  KELM_TABLE_CLASS(TTblBankAct, TpCompTreeTable)

 public:
  enum : int {
    NAME = kTreeFieldCount, ACCOUNTNBR, BANKDEF, ISAUXIL, ACCOUNT, CURRENCY, ISAUXILEXPDEPOSACT, EXPDEPOSACT,
    ISAUXILEXPOTHERACT, EXPOTHERACT, ISSUEMODE, NEXTCHQNBR, COMMENTS, EXPDEPLABEL, EXPDEP2NDLABEL, EXPOTHERLABEL,
    EXPOTHER2NDLABEL, CHQDEPOSITLABEL, CHQDEPBKDEFLABEL, CHQREJECTLABEL, CHQREJBKDEFLABEL, CHQISSUEDLABELCR,
    PRTBNKINFONPPCHQ, DAYSVALUEDATE, CHQDEPOSITEXP, CHQREJECTEDEXP, PRTCHQWITHDATE, PRINTCHQNO, INFOFILLEDUSINGPR,
    FOOTERSPECIALDSGN, OVERFLOWAMNTSPACING, CHILDHAVEFATHERSEQ, COMMVALDATEASCHQDATE, PRTCURRENCYONCHQ,
    CONSDLINESOFSAMEVALDATE, REMOVECOMMFROMMAINAMNT, SAMEDPSTTRGTNOCOMM, SKIPVALUEDATEONTHURSDAY,
    SKIPVALUEDATEONFRIDAY, SKIPVALUEDATEONSATURDAY, SKIPVALUEDATEONSUNDAY, PREPRINTEDSPECIALDSGN, INDENTVALUE
  };
  static constexpr int kCodeSize = 16;
  static constexpr int kChequeNumberWidth = 10;
  static constexpr std::string_view kAutoCreatedName = "< auto-created by KELM >";
  // The number a new or duplicated account starts at.
  static std::string DefaultChequeNumber() { return std::string(kChequeNumberWidth - 1, '0') + "1"; }

  TChequeIssueMode GetChequeIssueMode() { return static_cast<TChequeIssueMode>(FldRdOptionTag(ISSUEMODE)); }
  void SetChequeIssueMode(TChequeIssueMode value) { FldWrOptionTag(ISSUEMODE, value); }

  // ==== Cheque numbering ==================================================================

  // Whether cheque number `a` comes before `b`: numbers of digits compare
  // as numbers ("99" before "100"), other numbers as text.
  static bool ChequeNumberBefore(std::string_view a, std::string_view b);
  // The numbering of the current account: its father's when the father
  // shares it, else its own.
  TBankFatherSpecification GetFatherBankSeqNumber();
  // Stores the non-empty values: in a sharing father (posted at once), else
  // in the current record, which is left in edit for the caller to post.
  void SetFatherBankSeqNumber(std::string_view aSeqNumber, std::string_view aBankAccount);
  // A posted cheque of that number on the current account: when it is not
  // before the next number, the next number becomes the one after it. The
  // stored number is read and written in one transaction (inside the
  // caller's posting transaction) and written only if no other station
  // changed it meanwhile, so it only rises. Answers the next number stored.
  std::string AdvanceChequeNumbering(std::string_view aChequeNumber);
  // Takes the next cheque number of the current account for a new cheque
  // and stores the one after it, under the same check: two stations never
  // take one number.
  std::string IssueNextChequeNumber();

  // ==== The record ========================================================================

  // Documents refer to the current account.
  bool IsBankActXacted();
  // Fills the record being inserted with every field of account `aAsBankAct`
  // (nothing when it does not exist), then gives it the new code (a single
  // space when none is given), the starting number and no currency.
  void DuplicateBankAct(std::string_view aAsBankAct, std::string_view aNewBankActCode);
  // A second instance of the same company, for reading other accounts
  // without moving this one.
  TTblBankAct& GetTableBankAct();

  bool MayHaveSubItems(std::string& reason) override;
  bool CertifyRecord() override;
  ~TTblBankAct() override;

 protected:
  TTblBankAct() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DoBeforeEdit() override;
  void DoBeforePost() override;
  void PropertiesInheritanceCollect(int scope) override;
  void PropertiesInheritanceRestore(int scope) override;
  void FillAutoCreatedName() override;

 private:
  // The code of the record that holds the current account's numbering.
  std::string NumberingHolder();
  // The stored next number of an account, read in the database; nothing
  // when the account is not there.
  std::optional<std::string> StoredNextNumber(const std::string& code);
  // Writes `next` when the stored number is still `seen`; false otherwise.
  bool StoreNextNumberIfUnchanged(const std::string& code, const std::string& seen, const std::string& next);
  // Runs `choose` (told the stored number, answering the number to store or
  // nothing) until its answer is stored unchanged by others.
  std::string ChangeNextNumber(const std::function<std::optional<std::string>(const std::string&)>& choose,
                               std::string* taken);

  std::unique_ptr<TTblBankAct> FTblBankAct;
  std::vector<std::pair<int, TStoredFieldValue>> inherited_;
  std::string numberAtEdit_;  // the next number when the record went into edit
};

}  // namespace kelm
