#pragma once
// TTblCustomCur: one row per account and currency in which the account was
// moved, with the opening and transaction debit and credit totals in the
// currency itself (CUR fields), as base (USD) and as local (LBP)
// counter-values. The account row (TTblCustomAct) holds the same totals
// summed over its currencies, in base and local only. A row appears when
// posting first moves the account in a currency (GetChartCur and its
// auxiliary twin) and goes when unposting empties it; the posting
// primitives that change the totals belong beside this class
// (account_posting.*), the balances at a date to the balance queries.
#include <memory>
#include <string>
#include <string_view>

#include "accounting/currency_types.h"
#include "accounting/custom_account_table.h"
#include "data/company_table.h"

namespace kelm {

class TTblCustomCur : public TpCompanyTable {
  KELM_ABSTRACT_TABLE_CLASS(TTblCustomCur, TpCompanyTable)

 public:
  enum : int {
    CODE, CURRENCY,
    OPDBCUR, OPCRCUR, OPDBUSD, OPCRUSD, OPDBLBP, OPCRLBP,
    TXDBCUR, TXCRCUR, TXDBUSD, TXCRUSD, TXDBLBP, TXCRLBP,
    kCustomCurFieldCount
  };

  ~TTblCustomCur() override;

  // The calculated balance fields (-1 here; the concrete tables give theirs).
  virtual int GetUSDBalanceFldIndexNo() const { return -1; }
  virtual int GetLBPBalanceFldIndexNo() const { return -1; }
  virtual int GetCurBalanceFldIndexNo() const { return -1; }
  // Puts the journal lines in the order of this row's balance (account,
  // currency, input date) and gives the edges of the row's range.
  virtual void OrderJournalForActBalance(TpCustomTable& journalLines, TJournalRangeEdges& edges) = 0;

  // Credit minus debit of opening and transactions.
  TAmount GetCURbal();
  TAmount GetUSDbal();
  TAmount GetLBPbal();
  TAmountPack GetBalancesPack();
  // Credit - |debit| of the openings (a debit opening is negative).
  TAmountPack GetOpeningBalances();
  bool HasZeroOpeningBalances();
  bool HasZeroMovement();

  // ==== Posting (account_posting.cpp) ===================================================
  // As for the account row, over the currency amount and the two
  // counter-values. A take-back that leaves all twelve totals zero deletes
  // the row (a later posting in the currency creates it again).

  // Applies the amounts to the transaction totals and saves the row.
  virtual void PostAmounts(TPostingMode aPostingMode, TAmount aAmountCUR, TAmount aAmountUSD, TAmount aAmountLBP);
  // Applies them to the opening totals, then nets the openings; not saved.
  void PostAmountsToOpening(TPostingMode aPostingMode, TAmount aAmountCUR, TAmount aAmountUSD, TAmount aAmountLBP);
  // The opening step, then the transaction step in the other mode; saved,
  // or deleted when empty after both steps (never between them).
  void MoveAmountsToOpening(TPostingMode aPostingMode, TAmount aAmountCUR, TAmount aAmountUSD, TAmount aAmountLBP);
  // On a row of a terminal account, nets each opening debit against its credit.
  void CheckOpeningDuality();
  virtual void ClearAllBalances();
  // Zeroes the six opening totals of the current row (not saved).
  virtual void ClearOpeningBalances();
  void BalancesToOpenDate();
  // All twelve totals zero.
  bool HasZeroTotals() { return HasZeroOpeningBalances() && HasZeroMovement(); }

  // Primary order: the account's rows in all currencies, or the accounts from one code to another.
  void SetOrderByCode(std::string_view aCode);
  void SetOrderByCode(std::string_view aFromCode, std::string_view aToCode);

  // The shared public instance of the account table on this row's account;
  // null when it is missing, or, when asked, the run-time error "%s [%s], its
  // %s not found".
  TTblCustomAct* GetPublicMasterAct(bool aRaiseIfNotFound);
  // The account's own answer; false when the account is missing.
  bool IsTerminalAccount();
  // The account's balance right; true when the account is missing or there
  // is no system object.
  bool HasRightToSeeBalance(std::string_view aOperGrp = {});

  // Companions in the same company, made on first use.
  TTblCustomAct& GetCustActTable();
  TTblCustomAct& GetCustActTable4Rights();
  TTblCustomCur& GetCustCurTable();

  bool CertifyRecord() override;

 protected:
  TTblCustomCur();

  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineCalcFields() override;

 private:
  TTblCustomAct* NewAccountInstance();
  void CertifyOpeningPair(int debitField, int creditField, const std::string& currency);

  std::unique_ptr<TTblCustomAct> FTblCustAct;
  std::unique_ptr<TTblCustomAct> FTblCustAct4Rights;
  std::unique_ptr<TTblCustomCur> FTblCustCur;
};

}  // namespace kelm
