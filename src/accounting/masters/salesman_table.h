#pragma once
// TTblSalesman ("Salesman"): the people who sell on the company's behalf, a
// directory tree whose fathers group salesmen and whose terminal records are
// the salesmen. A salesman keeps how his commission is computed and paid,
// the three accounts (chart or auxiliary, as his flags say) through which
// commissions and penalties are posted with the labels of those lines, a
// scale of five penalty steps that reduce the commission of an invoice
// cashed late, his discontinuation date and a default warehouse. The records
// travel between branches (one export flag per branch rank) and to mobile
// devices.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/export_needed_flags.h"
#include "accounting/masters/mobile_export_model.h"
#include "accounting/masters/salesman_code_sets.h"
#include "data/comp_tree_table.h"
#include "data/shared_enumerations.h"
#include "foundation/amount.h"

namespace pugi {
class xml_node;
}

namespace kelm {

class TTblSalesman : public TpCompTreeTable {
  KELM_TABLE_CLASS(TTblSalesman, TpCompTreeTable)

 public:
  enum : int {
    NAME = kTreeFieldCount, ISCOMMAUXIL, COMMACT, ISDUEAUXIL, DUEACT, ISPENALITYAUXIL, PENALITYACT, GRADE,
    COMMMETHOD, COMMPCT, CASHINGMETHOD,
    PENALITYDELAY1, PENALITYCOMM1, PENALITYDELAY2, PENALITYCOMM2, PENALITYDELAY3, PENALITYCOMM3,
    PENALITYDELAY4, PENALITYCOMM4, PENALITYDELAY5, PENALITYCOMM5,
    COMMISSIONDUELBL, COMMISSIONPENALITYLBL, EXPORTNEEDED, DISCONTDATE, DEFAULTWAREHOUSE
  };
  static constexpr int kCodeSize = 16;
  static constexpr int kPenaltySteps = 5;
  // The warehouses are not there yet: their codes have the framework's width.
  static constexpr int kWarehouseWidth = 8;
  static constexpr std::string_view kCommissionDueLabel = "Commission due to be paid";
  static constexpr std::string_view kPenaltyLabel = "Penalty on commission";

  // ==== Class operation ===================================================================

  // The default warehouse of the salesman, through the company's shared
  // instance; empty when he is not found.
  static std::string GetDefaultWhse(std::string_view aSalesman, const CompanyContext* company);

  // The master of an account field: the auxiliary accounts when its flag is
  // set, else the chart.
  static const TpTableClass* AccountClassFor(bool auxiliary);

  // ==== The record ========================================================================

  // Seeks the salesman on this instance. With a date: discontinued on or
  // after his discontinuation date; with 0: discontinued at all. False for
  // an unknown code.
  bool IsDiscontinued(std::string_view aSalesman, TpDate aDate);
  TSalesmanCommMethod GetCommMethod() { return static_cast<TSalesmanCommMethod>(FldRdOptionTag(COMMMETHOD)); }
  void SetCommMethod(TSalesmanCommMethod value) { FldWrOptionTag(COMMMETHOD, value); }
  TCommCashingMethod GetCommCashingMethod() { return static_cast<TCommCashingMethod>(FldRdOptionTag(CASHINGMETHOD)); }
  void SetCommCashingMethod(TCommCashingMethod value) { FldWrOptionTag(CASHINGMETHOD, value); }
  // Padded on the right with "T", cut to 36.
  std::string GetExportNeeded() { return PaddedExportFlags(FldRdString(EXPORTNEEDED)); }
  void SetExportNeeded(std::string_view value) { FldWrString(EXPORTNEEDED, PaddedExportFlags(value)); }
  // The percent of the commission deducted for an invoice cashed that many
  // days late: the rate of the highest active step whose delay is exceeded.
  TAmount GetPenalityPct(int aDaysLate);
  // The primary order restricted to the codes from first to last.
  void SetOrderBySalesman(std::string_view aFirst, std::string_view aLast);

  // ==== Branch exchange ====================================================================

  // The flag at the rank of the branch; an unknown branch reads as exported.
  TExportNeededFlag GetBranchExportFlag(std::string_view aBranch);
  void SetBranchExportFlag(std::string_view aBranch, TExportNeededFlag aFlag);
  // Still to go to the branch; an unknown branch: not exportable.
  bool IsRecordExportable(std::string_view aDestinationBranch);
  void StampRecordAsHasBeenExported(std::string_view aDestinationBranch);
  void StampRecordAsExportableToOtherBranches() override;

  // The salesmen of a branch file, as the branch import hands over the lines
  // of this table's section (the first is the section's own opening line).
  // Each record block runs from its "<RECORD CODE=...>" line to a line that
  // is exactly "</RECORD>" and is read with an XML parser; a block with any
  // error adds its messages to `errors` and changes nothing, the others are
  // stored. One transaction: when `abort` (told the line number) asks to
  // stop, nothing is stored and the answer is false. `results` gets the
  // number of salesmen imported.
  using TImportAbort = std::function<bool(int lineNo)>;
  bool ImportData(const std::vector<std::string>& lines, const TImportAbort& abort, std::vector<std::string>& errors,
                  std::vector<std::string>& results);

  // The salesmen of the previous product generation, from the file
  // "SalMan.Dbf" of the old data folder, read through a working copy that is
  // deleted afterwards. PrepareForKELM1Import answers the number of old
  // records (0 without the file). ImportFromKelm1 stores them all in one
  // transaction, the table emptied first with hdDeleteKELM2Data; on a code
  // already here the present salesman stays (hdAddandOnDupliKeepKelm2) or
  // takes the old values (hdAddandOnDupliKeepKelm1). A stop (the progress
  // told the running count) or any error stores nothing and answers false,
  // the errors in `errors`.
  static int64_t PrepareForKELM1Import(const std::filesystem::path& aOldFolder);
  bool ImportFromKelm1(const std::filesystem::path& aOldFolder, const TExportProgress& aUserOdometerAbort,
                       THowToHandleImportedData aImportMode, std::vector<std::string>& errors);

  // The "SALESMAN" elements of the terminal records (with "CODE", "NAME",
  // "AUXILACT" and "ACTIVE") under the export node, unless the company's
  // model leaves salesmen out; false when the operator stopped.
  bool ExportMobileBackOfficeToExternalApps(pugi::xml_node aExportTable, const TExportProgress& aUserOdometerAbort,
                                            bool aUseOldFormatTags);

  // ==== Tree and certification =============================================================

  bool MayHaveSubItems(std::string& reason) override;
  bool AllowEmptySlaveInCertainConditions() override;
  bool CertifyRecord() override;

 protected:
  TTblSalesman() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DoOnNewRecord() override;
  void AfterInsertPost() override;
  void DoAfterDelete() override;

 private:
  int BranchRank(std::string_view aBranch);
  // One record block: the code from its first line, then its fields.
  bool ImportSalesmaInfoFromXMLFile(const std::vector<std::string>& block, std::vector<std::string>& errors);
  // The check of one imported account; a message added to `errors` when it fails.
  void CheckImportedAccount(int flagField, int accountField, std::string_view what, std::vector<std::string>& errors);
  void SetCompanyHasSalesmen(bool has);
};

}  // namespace kelm
