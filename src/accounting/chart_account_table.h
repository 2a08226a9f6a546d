#pragma once
// TTblChartAct ("ChartAct"): the chart of accounts of a company, a chart tree
// (a child's code begins with its father's). Besides the account base it
// says whether a terminal account is transacted directly (MAYXACT) or carries
// auxiliary accounts (MAYGROUP), its difference-of-exchange mode, its
// end-of-period closing step, its role, its usual sides, an alias code and
// the cost-centre imposition. The two flags give a terminal account four
// states: both set, fresh; MAYXACT only, transacted; MAYGROUP only, grouping;
// neither, inactive. A father has both cleared.
//
// In a Lebanese installation a new account takes its role, mode and closing
// step from the beginning of its code; elsewhere it is extra-accounting,
// without difference of exchange and without closing step.
#include <string>
#include <string_view>
#include <vector>

#include "accounting/account_code_sets.h"
#include "accounting/custom_account_table.h"

namespace kelm {

class TTblChartAct : public TTblCustomAct {
  KELM_TABLE_CLASS(TTblChartAct, TTblCustomAct)

 public:
  enum : int {
    ALIASCODE = kCustomActFieldCount, MAYXACT, MAYGROUP, TYPDIFCHG, ACTSTEP, ACTROLE, USUALXACT, USUALBAL,
    DCHUSDOK, DCHLBPOK, IMPOSECCENTERUSAGE, IMPOSECCENTERUSAGE_SAMEAS,
    kChartActFieldCount,
    USDBALANCE = kChartActFieldCount, LBPBALANCE
  };
  static constexpr int kCodeSize = 8;

  // ==== States of the current account ==================================================

  bool GetIsXactable() { return !GetTreeHasChild() && FldRdBoolean(MAYXACT); }
  bool GetIsGroupable() { return !GetTreeHasChild() && FldRdBoolean(MAYGROUP); }
  bool GetIsXacted() { return GetIsXactable() && !FldRdBoolean(MAYGROUP); }
  bool GetIsGrouped() { return GetIsGroupable() && !FldRdBoolean(MAYXACT); }
  bool IsTerminalAccount() override { return GetIsXactable(); }
  bool IsGroupingAccount() override { return GetIsGrouped(); }
  bool GetIsDChUSDOk() override { return FldRdBoolean(DCHUSDOK); }
  bool GetIsDChLbpOk() override { return FldRdBoolean(DCHLBPOK); }
  int GetUSDBalanceFldIndexNo() const override { return USDBALANCE; }
  int GetLBPBalanceFldIndexNo() const override { return LBPBALANCE; }
  // The journal lines on their index "Chart", ranged on this account's code.
  void OrderJournalForActBalance(TpCustomTable& journalLines, TJournalRangeEdges& edges) override;

  TChartDifChgMode GetTypDifChg() { return static_cast<TChartDifChgMode>(FldRdOptionTag(TYPDIFCHG)); }
  void SetTypDifChg(TChartDifChgMode value) { FldWrOptionTag(TYPDIFCHG, value); }
  TChartAcctRole GetAcctRole() { return static_cast<TChartAcctRole>(FldRdOptionTag(ACTROLE)); }
  void SetAcctRole(TChartAcctRole value) { FldWrOptionTag(ACTROLE, value); }
  TChartUsualXacted GetUsualXact() { return static_cast<TChartUsualXacted>(FldRdOptionTag(USUALXACT)); }
  void SetUsualXact(TChartUsualXacted value) { FldWrOptionTag(USUALXACT, value); }
  TChartUsualBalance GetUsualBal() { return static_cast<TChartUsualBalance>(FldRdOptionTag(USUALBAL)); }
  void SetUsualBal(TChartUsualBalance value) { FldWrOptionTag(USUALBAL, value); }

  // ==== Orders ===========================================================================

  void SetOrderTransactable();
  void SetOrderGroupable();
  void SetOrderByclosingStep(std::string_view aStep);
  void SetOrderGroupingAct();
  void SetOrderByAlias();
  void SetOrderByName();
  void SetOrderByName(bool aHasChild);

  // ==== Finding accounts ===================================================================

  // From the nearest code, forward to the first transactable account that
  // the typed code begins, else backward to one whose code begins the typed
  // code; a mismatch is logged. True with the code and name of the account.
  bool LocateTransactable(std::string& aCode, std::string& aName);
  // The same on the company's shared chart; empty when nothing fits.
  static std::string CheckTransactable(std::string_view aCode, std::string& aName, const CompanyContext* company);
  static std::string CheckTransactable(std::string_view aCode, const CompanyContext* company);
  // A typed code as a chart code: an existing code stays, an alias gives its
  // account's code, anything else stays as typed.
  static std::string AliasToKELMCode(const CompanyContext* company, std::string_view aTypedCode);
  // The account's alias, or the code itself when it has none or is unknown.
  static std::string AliasCode(std::string_view aCode, const CompanyContext* company);
  // IMPOSECCENTERUSAGE of the account reached through the _SAMEAS flags.
  bool GetImposeCCenterUsage();

  // ==== Usage of a code ====================================================================

  bool IsChartUsedInAuxil(std::string_view aCode);
  bool IsChartUsedInBankDef(std::string_view aCode);
  bool IsChartUsedInBankAct(std::string_view aCode);
  bool IsChartUsedInActInterface(std::string_view aCode);
  // The step code of the first closing step that uses it; false when none.
  bool IsChartUsedInActInterfaceClosingSteps(std::string_view aCode, std::string& aStep);
  // False when the interface or a bank uses it; otherwise, for a transacted
  // account, whether auxiliaries use it; otherwise true.
  bool IsChartUsedInTables(std::string_view aCode);
  // MAYGROUP := IsChartUsedInTables, MAYXACT := not IsChartUsedInAuxil; the caller posts.
  void SetOnOffChartAccountMayGroupMayXact();

  // ==== Certification from the journal and the auxiliaries ==================================
  // The current account as the account of a journal line, or as the grouping
  // account of an auxiliary account; the findings are reported on the
  // certification of `lines` (the table being certified). Flags are repaired
  // and posted here.

  void CertifyRecordXacted(TpCustomTable& lines);
  void CertifyRecordGrouping(TpCustomTable& lines);

  // ==== Bulk assignment (chart_account_passes.cpp) ==========================================
  // One transaction each; an account of the list that does not exist
  // refuses the whole assignment. An account with any stored total marks the
  // company as needing an accounting rebuild. The changes of mode are logged
  // ("SCHART") once committed.

  void AssignNewClosingStepToAccounts(const std::vector<std::string>& aCodes, std::string_view aStep);
  void AssignNewDOEToAccounts(const std::vector<std::string>& aCodes, TChartDifChgMode aMode);
  // Any of the eight account-level totals is not zero.
  bool HasAnyStoredTotal();

  // ==== Posting and rebuild (chart_posting.cpp, chart_rebuild_passes.cpp) ===================
  // None of them commits: the journal's posting and the accounting rebuild
  // run them inside their own transaction. Posting to an account also
  // re-derives its right to group auxiliaries (and, when the company awaits
  // an accounting rebuild and the caller asks, its difference-of-exchange
  // flags).

  // A journal line's counter-values on the current account (PostAmounts).
  void PostJrnlXaction(TPostingMode aPostingMode, bool aMustResetDChOk, TAmount aAmountUSD, TAmount aAmountLBP) {
    PostAmounts(aPostingMode, aAmountUSD, aAmountLBP, aMustResetDChOk);
  }
  // A posted line moved into the opening or back out of it (MoveAmountsToOpening).
  void PostOrUnpostJrnlXactionToOpening(TPostingMode aPostingMode, TAmount aAmountUSD, TAmount aAmountLBP) {
    MoveAmountsToOpening(aPostingMode, aAmountUSD, aAmountLBP);
  }
  // Every total zero, both difference-of-exchange flags set, and each
  // account's MAYXACT and MAYGROUP set exactly when it has no children.
  void ClearAllBalances() override;
  // Counts the accounts in code order for the odometer, clearing all
  // balances once when the first is let through; always true.
  bool ZeroingBalances(const TRecordScanOdometerAbort& aOdometer);
  // Adds every currency ledger into its account (cleared before): the
  // transaction totals, and the openings, netted to one side except on a
  // grouping account. False when the odometer stopped it (the work done is kept).
  bool RebuildConsolidatedTerminalAccounts(const TRecordScanOdometerAbort& aOdometer);
  // Adds the eight totals of every account into its father, children before
  // fathers (descending code order), so each father holds its subtree.
  bool RebuildFatherAccountsFirstPass(const TRecordScanOdometerAbort& aOdometer);

  // ==== Defaults by code (Lebanese installations) =========================================

  TChartDifChgMode DefaultDiffOfExchangeHandling(TChartDifChgMode aDefault);
  TChartAcctRole DefaultAccountingRole();
  std::string DefaultEndOfPeriodProcess();
  static TChartDifChgMode DefaultDiffOfExchangeHandlingFor(std::string_view aCode, TChartDifChgMode aDefault);
  static TChartAcctRole DefaultAccountingRoleFor(std::string_view aCode);
  // The step by the code alone (no interface, not a father).
  static std::string DefaultEndOfPeriodStepFor(std::string_view aCode);

  // ==== Tree and life cycle ================================================================

  void SetTreeHasChild(bool value) override;
  bool MayHaveSubItems(std::string& reason) override;
  bool CertifyRecord() override;

 protected:
  TTblChartAct() { SetTreeType(TreeTypeChart); }

  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineIndexes() override;
  TFieldRoles NameFieldRoles() const override { return TFieldRoles{frMainDescription, frExportable, frExportToBackOff}; }
  void AfterInsertPost() override;
  // MAYGROUP after a posting, and the difference-of-exchange flags when asked.
  void AdjustAfterPosting(TPostingMode aPostingMode, bool aMustResetDChOk) override;
  bool MayDeleteCurrentRecord(std::string& reason) override;
  void PropertiesInheritanceCollect(int scope) override;
  void PropertiesInheritanceRestore(int scope) override;

 private:
  struct TChartActOptions {
    TChartDifChgMode TypDifChg = doeNoProcess;
    std::string ActStep;
    TChartAcctRole ActRole = arExtraAccount;
    TChartUsualXacted UsualXact = ubANYxact;
    TChartUsualBalance UsualBal = ubANYbal;
    std::string Comments;
  };
  bool InLebanon() const;
  TChartActOptions FChartOptsSave;
};

}  // namespace kelm
