#pragma once
// TTblJrnlDoc ("JrnlDoc"): the headers of a company's accounting vouchers.
// Every module that touches the ledger ends in one header here and its lines
// in TTblJrnlLin. Besides the common document fields a voucher keeps its
// description, the module it comes from, whether all its lines are matched,
// its back-office author, its journal type and whether its cost-centre
// shares are given once for the whole voucher. The module decides how the
// voucher is numbered and under which scope its legal number counts.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/journal/journal_types.h"
#include "data/xact_document_table.h"
#include "foundation/amount.h"

namespace kelm {

class TTblAuxilAct;
class TTblAuxilCur;
class TTblChartAct;
class TTblChartCur;
class TTblCostCenterAct;
class TTblCostCenterJrl;
class TTblJrnlLin;

class TTblJrnlDoc : public TpXactTblDoc {
  KELM_TABLE_CLASS(TTblJrnlDoc, TpXactTblDoc)

 public:
  enum : int { DESCRIP = kXactDocFieldCount, LINKMODULE, OKMATCH, BOFFAUTHOR, JRNLTYPE, CCGLOBALINPUT };
  // The single document type of vouchers.
  enum TJrnlDocType : int { jdtJournalVoucher };
  static constexpr int kJournalTypeCodeWidth = 8;
  static constexpr std::string_view kStandardJournalType = "STANDARD";

  ~TTblJrnlDoc() override;

  // ---- The current voucher
  TJrlModule GetModule() { return static_cast<TJrlModule>(FldRdOptionTag(LINKMODULE)); }
  void SetModule(TJrlModule module) { FldWrOptionTag(LINKMODULE, module); }
  int GetDocType() { return static_cast<int>(FldRdOptionTag(DOCTYPE)); }
  void SetDocType(int docType) { FldWrOptionTag(DOCTYPE, docType); }
  // DESCRIP.
  std::string GetDocDescription() override { return FldRdString(DESCRIP); }
  std::string GetDocTypeOptionChars() const override { return "0"; }
  std::vector<std::string> GetDocTypeOptionString() const override { return {"Journal Voucher"}; }
  std::vector<std::string> GetDocSubTypeOptionString() const override { return {}; }

  // ---- Numbering hooks
  // System vouchers take no our reference, and a legal number only when the
  // company numbers them; the others are numbered "JV".
  TpXactNumberingOptions GetNumberingOptions(int docType, int subType, TJrlModule generatingModule) override;
  bool DocumentAcceptsOurRef() override;
  bool CheckForScopingInfo() override;
  // The scope under which the voucher's legal number is counted (SCOPEINFO).
  std::string GetScopingInfoValue() override;

  // ---- Orders
  // Vouchers have no sub-types: the orders by type and sub-type are those by type.
  void SetOrderRangeBranchDocTypeAndSubTypeInputDateOurRef(std::string_view branch, int docType,
                                                           int subType) override;
  void SetOrderRangeDocTypeAndSubTypeOurRefInputDate(int docType, int subType) override;
  void SetOrderRangeDocAndSubTypeBrchScopeLegalNumber(int docType, int subType) override;
  void SetOrderRangeDocAndSubTypeBrchScopeLegalNumber(int docType, int subType, std::string_view scopeInfo,
                                                      std::string_view branch) override;
  void SetOrderRangeLegalNumberInputDateBySubType(int docType, int subType) override;
  // Vouchers not matched yet, by input date.
  void SetOrderNoMatching();
  void SetOrderRangeLinkModule(TJrlModule module);

  // ---- Services
  // The input date of the last voucher by input date; empty without vouchers.
  TpDate LastVoucherDate();

  // ---- Companion tables of the same company, made on first use
  TTblJrnlLin& GetJournalLinTable();
  TTblAuxilAct& GetTableAuxilAct();
  TTblCostCenterJrl& GetCostCenterJrnl();
  TTblCostCenterAct& GetTblCostCenterAct();

  // The tables the change of the opening date works on, opened for its use
  // alone and kept by this instance: the journal, the chart and auxiliary
  // accounts with their currency rows, the cost centres and their journal.
  // Raises, holding none of them, when one is in use elsewhere.
  void CreateNeededFiles();
  bool HoldsNeededFiles() const { return FTblCCenterJrl != nullptr; }
  std::unique_ptr<TTblJrnlDoc> FTblJrnlDoc;
  std::unique_ptr<TTblJrnlLin> FTblJrnlLin;
  std::unique_ptr<TTblChartAct> FTblChartAct;
  std::unique_ptr<TTblChartCur> FTblChartCur;
  std::unique_ptr<TTblAuxilAct> FTblAuxilAct;
  std::unique_ptr<TTblAuxilCur> FTblAuxilCur;
  std::unique_ptr<TTblCostCenterAct> FTblCCenter;
  std::unique_ptr<TTblCostCenterJrl> FTblCCenterJrl;

  // The voucher's credit total before and after a re-save, and its input
  // date before it (posting fills them; the voucher buffer logs them).
  TAmount FVoucherPrevTotal;
  TAmount FVoucherNewTotal;
  TpDate FVoucherPrevDate = 0;

 protected:
  // Out of line: the companion tables are declared incomplete here.
  TTblJrnlDoc();
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineIndexes() override;
  void AjustmentToDoOnExtraFldCreation() override;
  // A hand-made voucher's automatic your reference follows the last hand-made voucher's.
  void YourRefNumberingCondition(TJrlModule generatingModule, std::string& condition,
                                 std::vector<db::DbValue>& values) override;
  // At login: a last voucher dated after today asks whether to go on.
  bool CheckCurrentDateAndLastXactionDate(TpTableRegister& reg) const override;

 private:
  // The scope by journal type: the type's leading character, with the fiscal
  // year when legal numbers restart yearly.
  std::string ScopeByJournalType();

  std::unique_ptr<TTblJrnlLin> FJournalLinTable;
  std::unique_ptr<TTblAuxilAct> FTableAuxilAct;
  std::unique_ptr<TTblCostCenterJrl> FCostCenterJrnl;
  std::unique_ptr<TTblCostCenterAct> FCostCenterAct;
};

}  // namespace kelm
