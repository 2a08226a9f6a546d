#pragma once
// TTblActInterface ("ActIntrf"): the accounting interface of a company, a
// small table that ties fixed accounting roles to chart accounts. Records
// "01" to "99" are the end-of-period closing steps, each with the debit and
// credit account its step closes into (the account of one step is closed by
// the next step); "00" is the no-closing record; "$R" and "$U" hold the
// accounts that receive realized and unrealized differences of exchange.
//
// A new table gets ten records whose accounts are the transactable chart
// accounts found for fixed codes, or empty. A chart account used by any
// record may not group auxiliary accounts: the table re-derives the flags of
// the accounts it takes or releases each time a record is posted or deleted.
#include <string>
#include <string_view>
#include <vector>

#include "app/core/company_neighbours.h"
#include "data/company_table.h"

namespace kelm {

enum TDifExchgType { doeRealized, doeUnrealized };

// The accounts of an interface record are the company's `TDBCRinterface`.
class TTblActInterface : public TpCompanyTable {
  KELM_TABLE_CLASS(TTblActInterface, TpCompanyTable)

 public:
  enum : int { CODE, NAME, DBACCOUNT, CRACCOUNT };
  static constexpr int kCodeSize = 2;
  static constexpr std::string_view kNoClosing = "00";
  static constexpr std::string_view kFirstStep = "01";
  static constexpr std::string_view kLastPossibleStep = "99";
  static constexpr std::string_view kRealized = "$R";
  static constexpr std::string_view kUnrealized = "$U";

  // ==== Ranges on the primary index ======================================================
  void SetAllStepsRange();     // "01" to "99"
  void SetWithNoStepsRange();  // "00" to "99"
  void SetDoERange();          // "$R" to "$U"

  // ==== Closing steps ====================================================================
  // The highest step "01" to "99" present; empty when there is none.
  std::string LastClosingStep();
  // Appends (unposted) the step after the last one of the current range;
  // false with the reason when the last one is "99". The caller fills and posts.
  bool AppendNewStep(std::string& reason);
  // Deletes "00" to "99" and writes the seven default steps and "00", in one transaction.
  void ResetDefaultSteps();

  // ==== Difference of exchange ===========================================================
  // Writes (appending when missing) the record of the kind with the checked accounts.
  void SetDoErecord(TDifExchgType kind, const TDBCRinterface& accounts);
  // The kind's checked accounts; a missing record recreates both defaults.
  void GetDoErecord(TDifExchgType kind, TDBCRinterface& accounts);
  // Deletes "$R" and "$U" and writes them again with their defaults, in one transaction.
  void ResetDefaultDoE();

  // ==== Usage of chart codes (through the company's table) ===============================
  static bool IsChartUsedHere(std::string_view chartCode, const CompanyContext& company);
  // The first step "01" to "99" that has the code as debit or credit account; empty when none.
  static std::string ClosingStepOfAccount(std::string_view chartCode, const CompanyContext& company);
  static std::string LastClosingStepOf(const CompanyContext& company);

  static std::string_view DoECode(TDifExchgType kind) { return kind == doeRealized ? kRealized : kUnrealized; }

  bool AllowNonAlphaNumericAsFirstCharacterInPrimayIndex() const override { return true; }
  bool CertifyRecord() override;

 protected:
  TTblActInterface() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void NewTableInitialValues() override;
  void DoBeforePost() override;
  void AfterInsertPost() override;
  void DoBeforeDelete() override;
  void DoAfterDelete() override;

 private:
  // Whether a record other than `ownCode` has the code as debit or credit account.
  bool UsedByOtherRecords(std::string_view chartCode, std::string_view ownCode);
  // Re-derives the flags of the chart accounts, the record `ownCode` holding
  // `debit` and `credit` (whether it is written yet or not).
  void RederiveChartAccounts(const std::vector<std::string>& codes, std::string_view ownCode, std::string_view debit,
                             std::string_view credit);
  // The stored debit and credit accounts of the record with this code.
  void RememberStoredAccounts(std::string_view code);
  template <class Work>
  void InOneTransaction(Work&& work);

  std::string FDBaccount, FCRaccount;
  std::string FDeletedCode;
};

}  // namespace kelm
