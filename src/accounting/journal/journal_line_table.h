#pragma once
// TTblJrnlLin ("JrnlLin"): the lines of the accounting vouchers. A line
// posts one amount to a chart account, and to an auxiliary account when it
// names one, in its currency with its base- and local-currency counter-values.
// A debit is stored as negative amounts, a credit as positive ones. Lines
// typed by users are numbered 10, 20, 30 ...; the lines the system generates
// after a user line (differences of exchange, depreciation, closing and
// opening) take the numbers that follow it and are marked ISLINESYSTEM.
// The orders below walk the lines of an account (and of the accounts under
// it), of an account in one currency, by input or by value date.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/journal/journal_types.h"
#include "data/xact_line_table.h"

namespace kelm {

class CompanyContext;
class TTblCostCenterJrl;

class TTblJrnlLin : public TpXactTblLin {
  KELM_TABLE_CLASS(TTblJrnlLin, TpXactTblLin)

 public:
  enum : int {
    ISLINESYSTEM = kXactLinFieldCount, SYSLINETYPE, LIBELLE, CHARTACT, AUXILACT, CURRENCY, AMOUNTCUR, AMOUNTUSD,
    AMOUNTLBP, RATECURUSD, RATELBPUSD, VALUEDATE, RCLDATE, RCLOPER, RCLYURREF, MATCHVCH, MATCHACT, CLOSINGSTEPS,
    CCenterLinkSerialID, XACTIONLINENO
  };
  static constexpr int kLineNumberStep = 10;

  ~TTblJrnlLin() override;

  // ---- The current line
  int GetDocType() { return static_cast<int>(FldRdOptionTag(DOCTYPE)); }
  void SetDocType(int docType) { FldWrOptionTag(DOCTYPE, docType); }
  TJrlSysLineType GetSysLineType() { return static_cast<TJrlSysLineType>(FldRdOptionTag(SYSLINETYPE)); }
  void SetSysLineType(TJrlSysLineType type) { FldWrOptionTag(SYSLINETYPE, type); }
  // ISDEBIT: any of the three amounts is negative.
  bool GetIsLineDebit();
  // RATECURUSD = AMOUNTCUR / AMOUNTUSD and RATELBPUSD = AMOUNTLBP / AMOUNTUSD,
  // to 4 decimals, at most 9999.9999; 0 without a counter-value or numerator.
  void FillRatesFromAmounts();
  // A line takes its value date from its input date when it is appended.
  int AppendXactLine(std::string_view serialID, int lineNumber) override;

  // ---- Orders on the lines typed by users (ISLINESYSTEM false)
  void SetOrderChartUserLines(std::string_view aChartAccount);
  void SetOrderChartCurrUserLines(std::string_view aChartAccount, std::string_view aCurrencyCode);
  void SetOrderChartCurrUserLinesValDate(std::string_view aChartAccount, std::string_view aCurrencyCode);
  void SetOrderAuxilUserLines(std::string_view aAuxilAccount);
  void SetOrderAuxilUserLines(std::string_view aAuxilAccount, std::string_view aChartAccount);
  void SetOrderAuxilCurrUserLines(std::string_view aAuxilAccount, std::string_view aCurrencyCode);
  void SetOrderAuxilCurrUserLinesValDate(std::string_view aAuxilAccount, std::string_view aCurrencyCode);

  // ---- Orders on auxiliary accounts
  void SetOrderAuxil(std::string_view aAuxilAccount);
  void SetOrderAuxil(std::string_view aFromAuxil, std::string_view aToAuxil);
  void SetOrderAuxil(std::string_view aAuxilAccount, TpDate aFromDate, TpDate aToDate);
  void SetOrderAuxilValDate(std::string_view aAuxilAccount);
  void SetOrderAuxilValDate(std::string_view aAuxilAccount, TpDate aFromValDate, TpDate aToValDate);
  void SetOrderAuxilCurr(std::string_view aAuxilAccount);
  void SetOrderAuxilCurr(std::string_view aAuxilAccount, std::string_view aCurrencyCode);
  void SetOrderAuxilCurr(std::string_view aAuxilAccount, std::string_view aCurrencyCode, TpDate aFromDate,
                         TpDate aToDate);
  void SetOrderAuxilCurrValDate(std::string_view aAuxilAccount, std::string_view aCurrencyCode);
  // Account ranges: the account and every account below it. The edges are
  // the lowest and highest codes the range covers.
  void SetRangeFromToOnAuxiliary(std::string_view aAuxil);
  void SetRangeFromToOnAuxiliary(std::string_view aAuxil, std::string& vLowEdge, std::string& vHighEdge);
  void SetRangeFromToOnAuxilCurr(std::string_view aAuxil, std::string_view aCurr);
  void SetRangeFromToOnAuxilCurr(std::string_view aAuxil, std::string_view aCurr, std::string& vLowEdge,
                                 std::string& vHighEdge);
  void SetRangeFromToOnAuxilValDate(std::string_view aAuxil, std::string& vLowEdge, std::string& vHighEdge);
  void SetRangeFromToOnAuxilCurrValDate(std::string_view aAuxil, std::string& vLowEdge, std::string& vHighEdge);

  // ---- Orders on chart accounts
  void SetOrderChart();
  void SetOrderChart(std::string_view aChartAccount);
  void SetOrderChart(std::string_view aFromChartAct, std::string_view aToChartAct);
  void SetRangeOnChart(std::string_view aChartAccount) { SetOrderChart(aChartAccount); }
  void SetRangeOnChart(std::string_view aFromChart, std::string_view aToChart) { SetOrderChart(aFromChart, aToChart); }
  void SetRangeOnChart(std::string_view aChartAccount, TpDate aFromDate, TpDate aToDate);
  void SetOrderChartCurr(std::string_view aChartAccount, std::string_view aCurrencyCode);
  void SetOrderChartCurr(std::string_view aChartAccount, std::string_view aCurrencyCode, TpDate aFromDate,
                         TpDate aToDate);
  void SetOrderChartCurrValDate(std::string_view aChartAccount, std::string_view aCurrencyCode);
  void SetOrderChartValDate(std::string_view aChartAccount);
  void SetOrderChartValDate(std::string_view aChartAccount, TpDate aFromValDate, TpDate aToValDate);
  void SetRangeFromToOnChart(std::string_view aChart);
  void SetRangeFromToOnChart(std::string_view aChart, std::string& vLowEdge, std::string& vHighEdge);
  void SetRangeFromToOnChartCurr(std::string_view aChart, std::string_view aCurr);
  void SetRangeFromToOnChartCurr(std::string_view aChart, std::string_view aCurr, std::string& vLowEdge,
                                 std::string& vHighEdge);
  void SetRangeFromToOnChartValDate(std::string_view aChart, std::string& vLowEdge, std::string& vHighEdge);
  void SetRangeFromToOnChartCurrValDate(std::string_view aChart, std::string& vLowEdge, std::string& vHighEdge);

  // ---- Other orders
  void SetOrderByValueDate();
  void SetRangeOnInputDate(TpDate aFromDate, TpDate aToDate) { SetOrderByInputDate(aFromDate, aToDate); }
  void SetOrderByCCenterLinkSerialID();

  // True when some line of the company posts to the chart account without an
  // auxiliary: the chart account is transacted directly.
  static bool IsChartUsedHere(std::string_view aChartAct, const CompanyContext& aCompany);

  // ---- Companion tables, made on first use
  // A second instance for the lines the system generates while this one walks.
  TTblJrnlLin& GetCloneJournalLine();
  TTblCostCenterJrl& GetCostCenterJrnl();

  // Set by certification when a repair needs the accounts rebuilt.
  bool FForcedAccountingRebuild = false;

 protected:
  // Out of line: the companion tables are declared incomplete here.
  TTblJrnlLin();
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineIndexes() override;
  void AjustmentToDoOnExtraFldCreation() override;
  void DoOnNewRecord() override;
  int FriendlyLineNumber() override { return static_cast<int>(FldRdInteger(LINENO)) / kLineNumberStep; }

 private:
  // A from-to range over an account and the accounts below it on `index`,
  // whose first field is the account; with a currency, the currency is held
  // too when the range is a single account.
  void AccountRange(std::string_view index, std::string_view account, const std::string* currency,
                    std::string& lowEdge, std::string& highEdge);

  std::unique_ptr<TpCustomTable> FCloneJournalLine;
  std::unique_ptr<TTblCostCenterJrl> FCostCenterJrnl;
};

}  // namespace kelm
