#pragma once
// TTblTaxGrps ("TaxGrps"): the VAT classes a company gives its stock items,
// fixed-asset items and documents. A group holds its VAT and customs rates
// and, for each of the nine events that carry VAT (purchase, import VAT paid
// to the authorities, sale, credit and debit notes, returns on sales and on
// purchases, fixed-asset acquisition and disposal), the account that takes
// the VAT (chart or auxiliary, as its flag says) and the label of the line.
// "STANDARD" always exists; at most one group is the company's default, and
// only the default may be proposed for new stock items.
#include <memory>
#include <string>
#include <string_view>

#include "accounting/masters/taxation_group_code_sets.h"
#include "data/company_table.h"
#include "foundation/amount.h"

namespace kelm {

class TTblChartAct;

class TTblTaxGrps : public TpCompanyTable {
  KELM_TABLE_CLASS(TTblTaxGrps, TpCompanyTable)

 public:
  enum : int {
    CODE, NAME, VALIDSINCE, CUSTOMSRATE, VATPCT, CUSTINTLCODE, EXTRAPARAMETER,
    VATIN_ACT, VATIN_ISAUX, VATIN_LBL,
    VATINCR_ACT, VATINCR_ISAUX, VATINCR_LBL,
    VATOUT_ACT, VATOUT_ISAUX, VATOUT_LBL,
    DBCRVATIN_ACT, DBCRVATIN_ISAUX, DBCRVATIN_LBL,
    DBCRVATOUT_ACT, DBCRVATOUT_ISAUX, DBCRVATOUT_LBL,
    ISDEFAULTTAXGRP,
    VATONRTNSALES_ACT, VATONRTNSALES_ISAUX, VATONRTNSALES_LBL,
    VATONPCHRTN_ACT, VATONPCHRTN_ISAUX, VATONPCHRTN_LBL,
    VATINACQUI_ACT, VATINACQUI_ISAUX, VATINACQUI_LBL,
    VATINDISPO_ACT, VATINDISPO_ISAUX, VATINDISPO_LBL,
    PROPOSEDTAXGRP, APPLICABLEONITMTYPE
  };
  static constexpr int kCodeSize = 8;
  static constexpr std::string_view kStandardCode = "STANDARD";
  static constexpr std::string_view kStandardName = "Standard taxation group";
  // The chart number under which the default VAT accounts are looked for.
  static constexpr std::string_view kVatChartNumber = "442";
  static constexpr std::string_view kPurchaseLabel = "Purchase <OURREF>, Value-Added Tax debit";
  static constexpr std::string_view kImportLabel = "Purchase <OURREF>, Value-Added Tax credit";
  static constexpr std::string_view kSaleLabel = "Invoice <OURREF>, Value-Added Tax";
  static constexpr std::string_view kCreditNoteLabel = "Vat on credit note <OURREF>";
  static constexpr std::string_view kDebitNoteLabel = "Vat on debit note <OURREF>";
  static constexpr std::string_view kAcquisitionLabel = "Acquisition <OURREF>, Value-Added Tax debit";
  static constexpr std::string_view kDisposalLabel = "Disposal <OURREF>, Value-Added Tax";

  // One event's fields: the account, its auxiliary flag, the label.
  struct TVatTriple {
    int account, isAuxil, label;
  };
  static constexpr TVatTriple kPurchase{VATIN_ACT, VATIN_ISAUX, VATIN_LBL};
  static constexpr TVatTriple kImport{VATINCR_ACT, VATINCR_ISAUX, VATINCR_LBL};
  static constexpr TVatTriple kSale{VATOUT_ACT, VATOUT_ISAUX, VATOUT_LBL};
  static constexpr TVatTriple kCreditNote{DBCRVATIN_ACT, DBCRVATIN_ISAUX, DBCRVATIN_LBL};
  static constexpr TVatTriple kDebitNote{DBCRVATOUT_ACT, DBCRVATOUT_ISAUX, DBCRVATOUT_LBL};
  static constexpr TVatTriple kSalesReturn{VATONRTNSALES_ACT, VATONRTNSALES_ISAUX, VATONRTNSALES_LBL};
  static constexpr TVatTriple kPurchaseReturn{VATONPCHRTN_ACT, VATONPCHRTN_ISAUX, VATONPCHRTN_LBL};
  static constexpr TVatTriple kAcquisition{VATINACQUI_ACT, VATINACQUI_ISAUX, VATINACQUI_LBL};
  static constexpr TVatTriple kDisposal{VATINDISPO_ACT, VATINDISPO_ISAUX, VATINDISPO_LBL};
  static constexpr TVatTriple kTriples[] = {kPurchase,   kImport,      kSale,           kCreditNote, kDebitNote,
                                            kSalesReturn, kPurchaseReturn, kAcquisition, kDisposal};

  // ==== Class operations ==================================================================

  // The customs rate of the group, through the company's shared instance; 0
  // for an unknown code.
  static TAmount GetCustomRate(std::string_view aCode, const CompanyContext* company);
  // The first group in code order proposed for new items; none: empty when
  // allowed, else "STANDARD".
  static std::string GetProposedTaxGrp(const CompanyContext* company, bool aAllowEmpty);
  // The first default group in code order; empty when none is.
  static std::string GetDefaultTaxGrp(const CompanyContext* company);
  // The master of an account field: nothing when the company applies no
  // VAT, else the auxiliary accounts when the flag is set, else the chart.
  static const TpTableClass* AccountClassFor(const CompanyContext* company, bool auxiliary);

  // ==== The groups =========================================================================

  // Makes that group the only default one, in one transaction that no other
  // session's change of default can interleave with: every other group
  // loses its default and its proposal. False when no group has the code.
  bool SetTaxGrpAsDefaultOne(std::string_view aCode);
  TExtraParam GetExtraParam() { return static_cast<TExtraParam>(FldRdOptionTag(EXTRAPARAMETER)); }
  void SetExtraParam(TExtraParam value) { FldWrOptionTag(EXTRAPARAMETER, value); }
  TItemType GetApplicableOnItmType() { return static_cast<TItemType>(FldRdOptionTag(APPLICABLEONITMTYPE)); }
  void SetApplicableOnItmType(TItemType value) { FldWrOptionTag(APPLICABLEONITMTYPE, value); }
  void SetOrderByTaxation(std::string_view aFirst, std::string_view aLast);
  void SetOrderByName();
  void SetOrderByName(std::string_view aInitials);
  void SetOrderByName(std::string_view aFirstInitials, std::string_view aLastInitials);
  // The default VAT account for a chart number (see chart_nearest_account.h).
  std::string GetNearestChartCode(std::string_view aCode);
  TTblChartAct& GetTblChartAct();

  // The purchase, purchase-return, sale, sales-return and import accounts
  // take movements in the local currency: an account of the table its flag
  // names whose currency restriction leaves the local currency out is
  // refused. Empty when the account of the field is accepted, else the message.
  std::string StockAccountCurrencyRefusal(int accountField);
  static bool IsStockAccountField(int accountField);

  // ==== Life cycle and certification ==========================================================

  void CreateDefaultRecord() override;
  bool AllowChangePrimaryCodeValue(std::string_view newCode, std::string_view oldCode, std::string& whyNotMessage,
                                   bool& autocopyWarningEnabled) override;
  // A change of default goes through the same transaction as
  // SetTaxGrpAsDefaultOne; a proposal without the default is dropped.
  void Post() override;
  void BeforeCertifyTable() override;
  void AfterCertifyTable() override;
  bool CertifyRecord() override;
  // Empty accounts are repaired by the record's own certification.
  bool AllowEmptySlaveInCertainConditions() override { return true; }
  ~TTblTaxGrps() override;

 protected:
  TTblTaxGrps() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineIndexes() override;
  void NewTableInitialValues() override;
  void SessionInitAfterLogin(TpTableRegister& reg, bool currentOperAccessCompany) const override;
  void DoOnNewRecord() override;
  void DoBeforePost() override;
  bool MayDeleteCurrentRecord(std::string& reason) override;

 private:
  void EnsureStandardGroup();
  // Writes the default account, a cleared flag and the label of an event.
  void WriteDefaultTriple(const TVatTriple& triple, std::string_view label);
  void CopyTriple(const TVatTriple& from, const TVatTriple& to);
  // Clears the default and the proposal of every group but `aCode` by one
  // statement; with `setIt`, `aCode` becomes the default too.
  void ClearOtherDefaults(std::string_view aCode, bool setIt);

  bool defaultCodeSeen_ = false;
  std::unique_ptr<TTblChartAct> chart_;
};

}  // namespace kelm
