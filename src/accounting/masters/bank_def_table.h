#pragma once
// TTblBankDef ("BankDef"): the banks the company deals with and their
// branches, a directory tree whose fathers are banks and whose terminal
// records are branches. A branch keeps the account in which cheques drawn
// on it wait until they are deposited, rejected or destroyed (a chart or an
// auxiliary account, as ISAUXIL says), the label templates of those voucher
// lines, the public bank and branch codes, and the salary transfer file
// format that the bank accepts with the company codes that format needs.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "accounting/masters/bank_code_sets.h"
#include "accounting/masters/mobile_export_model.h"
#include "accounting/masters/stored_field_value.h"
#include "data/comp_tree_table.h"

namespace pugi {
class xml_node;
}

namespace kelm {

class TTblBankDef : public TpCompTreeTable {
  KELM_TABLE_CLASS(TTblBankDef, TpCompTreeTable)

 public:
  enum : int {
    NAME = kTreeFieldCount, BANKEXPORTFORMAT, CHEQUEACCT, ISAUXIL, COMMENTS, CHQRECEIVEDLABEL, CHQENDORSEDLABEL,
    CHQDESTROYLABEL, AGENCYCODE, PAYMENTMODE, ORDERINGPARTY, SWIFTCODE, CODEEMETTEUR, COMPANYCODE,
    COMPANYACCOUNTNB, COMPANYNARRITIVE, CIFNUMBER, SENDERCODE, PUBLICBANKCODE, PUBLICAGENCYCODE,
    MINISTRYOFLABORCODE, BANKCODE, AGREEMENTNBR, LABEL, PAYMENTREF, DETAILPAY
  };
  static constexpr int kCodeSize = 16;
  static constexpr std::string_view kAutoCreatedName = "< auto-created by KELM >";
  static constexpr std::string_view kReceivedLabel = "Chq <BANKFROM> #<CHQNBR> received from <MAINCODE>";
  static constexpr std::string_view kEndorsedLabel = "Chq <BANKFROM> #<CHQNBR> endorsed to <MAINCODE>";
  static constexpr std::string_view kDestroyedLabel = "Chq <BANKFROM> #<CHQNBR> destroyed";
  // The chart account that existing banks receive when the cheque account
  // is added to their table.
  static constexpr std::string_view kDefaultChequeChart = "512";

  TBankExportFormat GetBankExportFormat() { return static_cast<TBankExportFormat>(FldRdOptionTag(BANKEXPORTFORMAT)); }
  void SetBankExportFormat(TBankExportFormat value) { FldWrOptionTag(BANKEXPORTFORMAT, value); }
  // The index "CHEQUEACCT" limited to one cheque account.
  void SetOrderByChequeAccount(std::string_view aAccount);
  // Whether any bank of the company keeps that account as its cheque account.
  static bool IsChartUsedHere(std::string_view aChartAct, const CompanyContext* aCompany);
  // Cash documents already name the current bank (companies keeping the
  // chart and auxiliary journals only).
  bool IsBankDefXacted();
  // The "BANK" elements of the terminal banks (with "CODE" and "NAME") under
  // the export node, when the company's model exports banking accounts;
  // false when the operator stopped (what was written stays).
  bool ExportMobileBackOfficeToExternalApps(pugi::xml_node aExportTable, const TExportProgress& aUserOdometerAbort,
                                            bool aUseOldFormatTags) override;

  bool MayHaveSubItems(std::string& reason) override;
  bool CertifyRecord() override;

 protected:
  TTblBankDef() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineIndexes() override;
  void PropertiesInheritanceCollect(int scope) override;
  void PropertiesInheritanceRestore(int scope) override;
  void FillAutoCreatedName() override;

 private:
  // What a new branch takes of its bank, collected on the bank.
  std::vector<std::pair<int, TStoredFieldValue>> inherited_;
};

}  // namespace kelm
