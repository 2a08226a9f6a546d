#pragma once
// TTblCustomAct: what the two account trees of a company share, the chart of
// accounts and the auxiliary accounts. One row is one node of the tree: a
// father (a grouping node) or a terminal account. The row holds the name,
// the per-group read rights (GRPREADACCESS: "F" full, "I" identity hidden,
// "B" balance hidden, "X" both, one character per operator group at the
// position the group's code "01" to "24" names), the currency restriction,
// the stored totals in base (USD fields) and local (LBP fields)
// counter-values, and the statement and document-print options, most of
// which a row may take from its father (the _SAMEAS flags).
//
// The per-currency totals live in the partner table (TTblCustomCur). The
// stored totals change only through the posting primitives, which belong
// beside this class (account_posting.*), certification's netting of dual
// openings, and the rebuild. Balances at a date are the balance queries'.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/account_posting.h"
#include "accounting/currency_types.h"
#include "app/core/record_group_access.h"
#include "data/auxiliary_code_sets.h"
#include "data/comp_tree_table.h"
#include "data/document_code_sets.h"

namespace kelm {

class TTblCustomCur;

// How the balance of the account is printed at the bottom of documents.
struct TPrtActBalanceRcd {
  TPrtActBalance PrtActBalance = pbNoBal;
  TPrtActBalanceHow PrtActBalanceHow = pbActSummary;
  bool PrtActBalanceDB = false;
  bool PrtActBalanceCR = false;
  bool PrtActBalanceZero = false;
  std::string PrtActBalanceCur;
  bool ApplyInReceipt = false;
  bool ApplyInPayment = false;
  bool ApplyInDebitNote = false;
  bool ApplyInCreditNote = false;
  bool ApplyInExpenseNote = false;
  bool ApplyInInvoice = false;
  bool ApplyInPurchase = false;
};

// The options a new child takes from its father (and the restriction and
// access a father takes back from its last child).
struct TCustomAccountOptions {
  bool StmtPrtActCode = true;
  bool TalkClassy = false;
  bool StmtPageBreak = false;
  bool StmtPrevZero = false;
  bool StmtDBCRtot = false;
  bool StmtRecapUnpaidInv = false;
  bool StmtRecapBrothBal = false;
  TTransactIdentif StmtTransIdentif = tiOurRef;
  bool PrtAccountID = true;
  bool RcptPmntBalDB = false;
  bool RcptPmntBalCR = false;
  bool RcptPmntBalZo = false;
  std::string RcptPmntBalCur;
  bool PrtBalInReceipt = false;
  bool PrtBalInPayment = false;
  bool PrtBalInDbNte = false;
  bool PrtBalInCrNte = false;
  bool PrtBalInExpNte = false;
  bool PrtBalInInv = false;
  bool PrtBalInPch = false;
  std::string GroupAccess;
  std::string CurrRestrict;
  TPrtActBalance PrtActBalance = pbNoBal;
  TPrtActBalanceHow PrtActBalanceHow = pbActSummary;
  bool PrtValDateDbCrNte = false;
};

// The key edges of an account's range in the journal lines.
struct TJournalRangeEdges {
  std::vector<TpKey> low;
  std::vector<TpKey> high;
};

class TTblCustomAct : public TpCompTreeTable, public TRecordReadAccessTable {
  KELM_ABSTRACT_TABLE_CLASS(TTblCustomAct, TpCompTreeTable)

 public:
  enum : int {
    NAME = kTreeFieldCount, GRPREADACCESS, RESTRICT, COMMENTS,
    OPDBUSD, OPCRUSD, OPDBLBP, OPCRLBP, TXDBUSD, TXCRUSD, TXDBLBP, TXCRLBP,
    STMPRVZERO, STMPRVZERO_SAMEAS, STMDBCRTOT, STMDBCRTOT_SAMEAS, STMTRANSIDENTIF, STMTRANSIDTF_SAMEAS,
    TALKCLASSY, TALKCLASSY_SAMEAS, STMPAGEBRK, STMPAGEBRK_SAMEAS, STMREUNPAY, STMREUNPAY_SAMEAS,
    STMREBROTH, STMREBROTH_SAMEAS, STMTPRTACTCODE, STMTPRTACTCODE_SAMEAS,
    RCPMBALDB, RCPMBALCR, RCPMBALZO, RCPMBALCUR, PRTACTBALANCE, PRTACTBALANCE_SAMEAS, PRTACTBALANCEHOW,
    PRTACTBALINRECEIPT, PRTACTBALINPAYMENT, PRTACTBALINDEBITNOTE, PRTACTBALINCREDITNOTE, PRTACTBALINEXPENSENOTE,
    PRTACTBALININVOICE, PRTACTBALINPURCHASE, PRTACCOUNTID, PRTACCOUNTID_SAMEAS, SECONDDESCRIPTION,
    PRTVALDATEDBCRNTE, PRTVALDATEDBCRNTE_SAMEAS, DEFAULTCCENTER, DFLTCCENTERSOURCE,
    kCustomActFieldCount
  };
  static constexpr int kGroupAccessWidth = 24;
  static constexpr int kRestrictWidth = 39;
  // The cost-centre tree and its templates are not there yet: the default
  // cost centre is a code of the wider of the two.
  static constexpr int kCostCenterCodeWidth = 16;
  static constexpr std::string_view kAutoCreatedName = "< auto-created by KELM >";

  ~TTblCustomAct() override;

  // ==== The row =====================================================================

  std::string GetActName() { return FldRdString(NAME); }
  virtual void SetActName(std::string_view value) { FldWrString(NAME, value); }
  // Without children (the chart adds its own condition).
  virtual bool IsTerminalAccount() { return !GetTreeHasChild(); }
  // The chart's "grouped" state (auxiliary accounts hang on it); never an auxiliary.
  virtual bool IsGroupingAccount() { return false; }
  // Whether the base and local difference-of-exchange state is up to date.
  virtual bool GetIsDChUSDOk();
  virtual bool GetIsDChLbpOk();
  // The calculated balance fields (-1 here; the concrete tables give theirs).
  virtual int GetUSDBalanceFldIndexNo() const { return -1; }
  virtual int GetLBPBalanceFldIndexNo() const { return -1; }
  // Puts the journal lines in the order of this account's balance and gives
  // the edges of the account's range.
  virtual void OrderJournalForActBalance(TpCustomTable& journalLines, TJournalRangeEdges& edges) = 0;

  // Credit minus debit of opening and transactions.
  TAmount GetUSDbal();
  TAmount GetLBPbal();
  // inUSD and inLBP only (the balances, or the openings as credit - |debit|).
  TAmountPack GetBalancesPack();
  TAmountPack GetOpeningBalances();
  // The balance the account will have by that date: its stored base and
  // local balances plus what the scheduler will post on it and the cheques
  // valued before the date, over its terminal accounts (the auxiliaries of a
  // grouping account included). inCUR stays 0 (account_cash_forecast.cpp).
  TAmountPack GetAccountForecast(TpDate aTillDate);
  bool HasZeroOpeningBalances();
  bool HasZeroMovement();

  // Padded on the right with "F" to 24 characters.
  std::string GetGrpReadAccess();
  void SetGrpReadAccess(std::string_view value);
  TTransactIdentif GetTransIdtf() { return static_cast<TTransactIdentif>(FldRdOptionTag(STMTRANSIDENTIF)); }
  void SetTransIdtf(TTransactIdentif value) { FldWrOptionTag(STMTRANSIDENTIF, value); }
  TPrtActBalance GetPrtActBalance() { return static_cast<TPrtActBalance>(FldRdOptionTag(PRTACTBALANCE)); }
  void SetPrtActBalance(TPrtActBalance value) { FldWrOptionTag(PRTACTBALANCE, value); }
  TPrtActBalanceHow GetPrtActBalanceHow() { return static_cast<TPrtActBalanceHow>(FldRdOptionTag(PRTACTBALANCEHOW)); }
  void SetPrtActBalanceHow(TPrtActBalanceHow value) { FldWrOptionTag(PRTACTBALANCEHOW, value); }
  TDfltCCSource GetDfltCCenterSource() { return static_cast<TDfltCCSource>(FldRdOptionTag(DFLTCCENTERSOURCE)); }
  void SetDfltCCenterSource(TDfltCCSource value) { FldWrOptionTag(DFLTCCENTERSOURCE, value); }

  // Primary order ranged on one account, or from one code to another.
  void SetOrderByCode(std::string_view aCode);
  void SetOrderByCode(std::string_view aFromCode, std::string_view aToCode);

  // ==== Options that follow the father ================================================
  // Each starts from the current row's account in the public instance and
  // climbs while the option's _SAMEAS flag is set and a father is named; the
  // public instance is left on the row reached. An unknown account answers
  // the option's initial value.

  bool GetIsPrevZero();
  bool GetIsDBCRTot();
  TTransactIdentif GetIdentif();
  bool GetIsClassy();
  bool GetIsPageBreak();
  // False at once in a company without invoicing.
  bool GetIsStmReUnPay();
  bool GetIsStmReBroth();
  bool GetPrintAccountCodeOnStmt();
  bool GetPrtAccountID();
  bool GetPrtValDateDbCrNte();
  // Fields 32 to 36 and 38 to 45 of the row reached through
  // PRTACTBALANCE_SAMEAS, walked on a private instance.
  TPrtActBalanceRcd GetPrintActBalance();

  // ==== Read rights of operator groups =================================================
  // The group defaults to the current operator's. A group code that is not a
  // number from 1 to 24 hides identity and balance; a missing character, or
  // one outside "FIBX", reads as full access.

  int ReadGrpReadAccess(std::string_view groupCode) override;
  // Writes only a change (logged first when the installation logs access
  // right changes); a group code that is not a number within the string
  // leaves the row unchanged. The caller posts.
  void WriteGrpReadAccess(std::string_view groupCode, int level) override;
  // Both true without a system object.
  bool HasRightToSeeIdentity(std::string_view aOperGrp = {});
  bool HasRightToSeeBalance(std::string_view aOperGrp = {});
  bool IsRecordRestricted(std::string_view operatorGroup = {}) override { return !HasRightToSeeIdentity(operatorGroup); }
  // An SQL condition keeping the accounts whose balance the group may see:
  // the same answer as HasRightToSeeBalance, row by row. `aSQLTableID` is
  // the alias of the account table in the statement (may be empty).
  static std::string SQLRightToSeeBalance(std::string_view aSQLTableID, std::string_view aOperGrp = {});

  // ==== Currency restriction ============================================================

  // RESTRICT cut at blanks, commas and semicolons.
  std::vector<std::string> GetCurrencyRestrictions();
  // True with no restriction, or when the currency is one of its codes.
  bool IsMovementInCurrencyAllowed(std::string_view aCurrency);
  bool CurrencyIsValid2Xact(std::string_view aCurrency);
  // The currencies in which the account has per-currency rows, each once.
  std::vector<std::string> GetXactedCurrencies();

  // ==== Posting (account_posting.cpp) ===================================================
  // Debits are negative, credits positive; a take-back that would leave a
  // total negative raises the out-of-step message and writes nothing (the
  // netted openings of a terminal account take the opposite line instead).

  // Applies the two counter-values to the transaction totals, lets the
  // concrete class adjust the row (AdjustAfterPosting) and saves it.
  virtual void PostAmounts(TPostingMode aPostingMode, TAmount aAmountUSD, TAmount aAmountLBP, bool aMustResetDChOk);
  // Applies them to the opening totals, then nets the openings; not saved.
  void PostAmountsToOpening(TPostingMode aPostingMode, TAmount aAmountUSD, TAmount aAmountLBP);
  // A posted line moved into the opening (pmPostToAccounts) or back out of
  // it: the opening step, then the transaction step in the other mode; saved.
  void MoveAmountsToOpening(TPostingMode aPostingMode, TAmount aAmountUSD, TAmount aAmountLBP);
  // On a terminal account, nets each opening debit against its credit; no message.
  void CheckOpeningDuality();
  // Zeroes the opening and transaction totals of every row, in one statement.
  virtual void ClearAllBalances();
  // Zeroes the four opening totals of the current row (not saved).
  void ClearOpeningBalances();
  // Every row's balance becomes its opening, its transactions zero.
  void BalancesToOpenDate();

  // ==== Companion instances, in the same company, made on first use ====================

  // A second instance of this concrete class.
  TTblCustomAct& GetCustActTable();
  // An instance of the partner per-currency table.
  TTblCustomCur& GetCustCurTable();

  // ==== Life cycle =====================================================================

  bool CertifyRecord() override;

 protected:
  TTblCustomAct();

  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineCalcFields() override;
  void DoOnNewRecord() override;
  // Refuses "has non-zero Opening Balances" when the openings do not net to
  // zero; the tree decides otherwise.
  bool MayDeleteCurrentRecord(std::string& reason) override;
  void PropertiesInheritanceCollect(int scope) override;
  void PropertiesInheritanceRestore(int scope) override;
  void PropertiesDefaultRestore() override;
  void FillAutoCreatedName() override;
  // What a concrete account changes on its row once amounts were posted to
  // it or taken back, before the row is saved (nothing here).
  virtual void AdjustAfterPosting(TPostingMode aPostingMode, bool aMustResetDChOk) {
    (void)aPostingMode, (void)aMustResetDChOk;
  }
  // NAME's roles: the chart's NAME also describes the record and goes to the back office.
  virtual TFieldRoles NameFieldRoles() const { return TFieldRoles{frExportable}; }

  TCustomAccountOptions FOptsSave;
  bool FRecNotFound = false;

  // The public instance on the row reached from the current row's account
  // by following `sameAsField`; null when the account is unknown.
  TTblCustomAct* ResolveSameAs(int sameAsField);
  bool ResolvedBoolean(int field, int sameAsField, bool initial);

 private:
  void CertifyOpeningPair(int debitField, int creditField, const std::string& currency);
  void CertifyCurrencyRowsWithinRestriction();

  std::unique_ptr<TTblCustomAct> FTblCustAct;
  std::unique_ptr<TTblCustomCur> FTblCustCur;
  int usdBalanceField_ = -1;
  int lbpBalanceField_ = -1;
};

// The group's read right in an access string (0 full ... 3 both hidden).
int ReadAccessLevelAt(std::string_view access, std::string_view groupCode);

// Nets a pair of opening totals holding both a debit and a credit: the
// larger side keeps the difference, the other becomes 0. False, writing
// nothing, when a side is zero.
bool NetOpeningPair(TpCustomTable& table, int debitField, int creditField);

}  // namespace kelm
