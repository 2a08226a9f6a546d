#pragma once
// TTblAuxCategory ("AuxCat"): the categories of auxiliary accounts, a
// directory tree of the company. A leaf category says how its auxiliaries
// are normally handled: the chart account grouping them, the word they are
// known by, their price list, how VAT applies, the leading character of
// their documents' legal numbers, credit and late-payment grace, the terms
// of sales, purchases and quotations, the automatic copy of their
// transactions into a target company, and the branches the category goes to
// (ISEXPORTEDTOBRANCH: "T" exported, "o" not, at each branch's rank).
//
// Every company has "STANDARD", which is neither deleted nor renamed. A new
// sub-category copies its father's settings; a father left without children
// takes back those of its last child.
#include <memory>
#include <string>
#include <string_view>

#include "accounting/auxiliary/invoice_payment_terms.h"
#include "accounting/masters/mobile_export_model.h"
#include "data/comp_tree_table.h"
#include "foundation/amount.h"

namespace pugi {
class xml_node;
}

namespace kelm {

class TpCompany;

// How VAT applies to the auxiliaries of a category.
enum TVATApplication : uint8_t {
  vaSubjectToVat,           // V
  vaExemptPrintedAsExempt,  // E
  vaExemptPrintedAsZero,    // P
  vaExemptNotPrinted,       // N
};
const TOptionTagSet& OptionTags(TVATApplication);

class TTblAuxCategory : public TpCompTreeTable {
  KELM_TABLE_CLASS(TTblAuxCategory, TpCompTreeTable)

 public:
  enum : int {
    NAME = kTreeFieldCount, ANALYTIC, PRICELIST, NICKNAME, CHARTACT, VATEXEMPT, HASAUTOCOPY, TARGETCOMPANY,
    SALESPRICEFROMTARGET, PURCHASEPRICEFROMTARGET, VATAPPLICATION, LEADINGCHR, COPYSALESMANTOTARGET,
    SALESMANINFOFROMTARGET, PRINTALLOCATED, PRINTALLOCATEDPCHS, ISEXPORTEDTOBRANCH, HASCREDIT, CREDITMAX, CREDITCUR,
    PTERMKIND, PTERMWAIT, PTERMDAYOFWEEK, QUOTVALIDITYKIND, QUOTVALIDITYDAYOFWEEK, QUOTVALIDITYWAIT, PCHPTERMKIND,
    PCHPTERMWAIT, PCHPTERMDAYOFWEEK, PTERMSYNC, QUOTVALIDITYSYNC, PCHPTERMSYNC, ISLATEPAYMGRACEPERIOD,
    LATEPAYMGRACEPERIOD, THRESHOLDAMTFORGRACE, WARNPARTIALCASHING,
    kAuxCategoryFieldCount
  };
  static constexpr std::string_view kStandardCategory = "STANDARD";
  static constexpr std::string_view kStandardCategoryName = "Standard auxiliary category";
  static constexpr std::string_view kAutoCreatedName = "< auto-created by KELM >";
  // No price lists yet: the price list is a code of their width.
  static constexpr int kPriceListWidth = 8;

  // ==== Typed access to the current record ===========================================

  TVATApplication GetVATApplication() { return static_cast<TVATApplication>(FldRdOptionTag(VATAPPLICATION)); }
  void SetVATApplication(TVATApplication value) { FldWrOptionTag(VATAPPLICATION, value); }
  TPaymentTermsKind GetTermsKind() { return static_cast<TPaymentTermsKind>(FldRdOptionTag(PTERMKIND)); }
  void SetTermsKind(TPaymentTermsKind value) { FldWrOptionTag(PTERMKIND, value); }
  TDayOfWeek GetDoWeek() { return static_cast<TDayOfWeek>(FldRdOptionTag(PTERMDAYOFWEEK)); }
  void SetDoWeek(TDayOfWeek value) { FldWrOptionTag(PTERMDAYOFWEEK, value); }
  TPaymentTermsKind GetQuotValidityKind() {
    return static_cast<TPaymentTermsKind>(FldRdOptionTag(QUOTVALIDITYKIND));
  }
  void SetQuotValidityKind(TPaymentTermsKind value) { FldWrOptionTag(QUOTVALIDITYKIND, value); }
  TDayOfWeek GetDoQuotValidityWeek() { return static_cast<TDayOfWeek>(FldRdOptionTag(QUOTVALIDITYDAYOFWEEK)); }
  void SetDoQuotValidityWeek(TDayOfWeek value) { FldWrOptionTag(QUOTVALIDITYDAYOFWEEK, value); }
  TPaymentTermsKind GetPchTermsKind() { return static_cast<TPaymentTermsKind>(FldRdOptionTag(PCHPTERMKIND)); }
  void SetPchTermsKind(TPaymentTermsKind value) { FldWrOptionTag(PCHPTERMKIND, value); }
  TDayOfWeek GetPchDoWeek() { return static_cast<TDayOfWeek>(FldRdOptionTag(PCHPTERMDAYOFWEEK)); }
  void SetPchDoWeek(TDayOfWeek value) { FldWrOptionTag(PCHPTERMDAYOFWEEK, value); }

  // ==== Branch export flags ===========================================================

  // Always 36 characters: padded with "T", cut to 36.
  std::string GetIsExportedToBranch();
  void SetIsExporedToBranch(std::string_view value);
  // 0 exported, 1 not, at the rank of the branch in the company's branch
  // table; a branch not found (or a failed read) gives 0.
  int GetIsExportedToBranchFlag(std::string_view aBranchCode);
  // Writes "T" (0) or "o" (1) at the branch's rank; a branch not found, or a
  // failure, leaves the field as it was.
  void SetIsExportedToBranchFlag(std::string_view aBranchCode, int aFlag);
  // "T" is 0, anything else 1.
  static int ExportFlagCharToOptionTag(char aFlag);
  // 36 times the flag's character.
  static std::string IsExportedToBranchTemplate(int aFlag);

  // ==== Terms ===========================================================================
  // The current record's code looked up in the company's public table; all
  // members zero when the category is not found.

  TInvoicePaymentTerms GetInvPayTerms();
  TInvoicePaymentTerms GetPchPayTerms();
  TInvoicePaymentTerms GetQuotValidity();
  // The sales text names the month of "[y] of [x]"; the others give its number.
  std::string GetSalesPaymentTermAsText();
  std::string GetPurchasePaymentTermAsText();
  std::string GetQuotValidityAsText();

  // ==== Orders, auto-copy, leading characters ============================================

  // Primary order between the two codes, both included.
  void SetOrderByCode(std::string_view aFromCode, std::string_view aToCode);
  // Writes the auto-copy settings of a category and posts; a missing
  // category raises "AdjustAutocopySettings: category %s not found".
  void AdjustAutocopySettings(std::string_view aCategoryCode, bool aHasAutoCopy, std::string_view aTargetCompany,
                              bool aSalesPriceFromTarget, bool aPurchasePriceFromTarget, bool aCopySalesmanToTarget,
                              bool aSalesmanInfoFromTarget);
  // Whether any category of the current company copies its transactions.
  bool AnyAuxCatgTypeHasAutocopy();
  // Sets the company's multiple-leading-character flag when one category has
  // a leading character other than "0"; a flag already set stays set.
  static void CheckIfMulipleLeadingChrAreApplied(TableSystem& system, TpCompany& company);
  // The defaults of a new root category.
  void GetDefaultValues();

  // ==== Life cycle =======================================================================

  bool AllowChangePrimaryCodeValue(std::string_view newCode, std::string_view oldCode, std::string& whyNotMessage,
                                   bool& autocopyWarningEnabled) override;
  bool MayHaveSubItems(std::string& reason) override;
  void CreateDefaultRecord() override;
  void BeforeCertifyTable() override;
  bool CertifyRecord() override;

  // The "CATEGORY" elements of the terminal categories (with "CODE" and
  // "NAME") under the export node, unless the company's mobile model leaves
  // them out; false when the operator stopped.
  bool ExportMobileBackOfficeToExternalApps(pugi::xml_node aExportTable, const TExportProgress& aUserOdometerAbort,
                                            bool aUseOldFormatTags) override;

 protected:
  TTblAuxCategory() = default;

  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void SessionInitAfterLogin(TpTableRegister& reg, bool currentOperAccessCompany) const override;
  void NewTableInitialValues() override;
  void DoOnNewRecord() override;
  void DoBeforePost() override;
  bool MayDeleteCurrentRecord(std::string& reason) override;
  void PropertiesInheritanceCollect(int scope) override;
  void PropertiesInheritanceRestore(int scope) override;
  void PropertiesDefaultRestore() override;
  void FillAutoCreatedName() override;

 private:
  // The settings a sub-category takes from its father.
  struct TInheritedSettings {
    bool Analytic = false;
    TVATApplication VATApplication = vaSubjectToVat;
    bool HasAutoCopy = false;
    bool SalesPriceFromTarget = false;
    bool CopySalesmanToTarget = true;
    bool SalesmanInfoFromTarget = false;
    bool PurchasePriceFromTarget = false;
    std::string PriceList;
    std::string Nickname;
    std::string ChartAct;
    std::string TargetCompany;
    TPaymentTermsKind TermsKind = ptImmediate;
    TPaymentTermsKind QuotValidityKind = ptImmediate;
    TPaymentTermsKind PchTermsKind = ptImmediate;
    TDayOfWeek DoWeek = dwMonday;
    TDayOfWeek QuotValidityDoWeek = dwMonday;
    TDayOfWeek PchDoWeek = dwMonday;
    int64_t TermsSync = 0;
    int64_t TermsWait = 0;
    int64_t QuotValiditySync = 0;
    int64_t QuotValidityWait = 0;
    int64_t PchTermsSync = 0;
    int64_t PchTermsWait = 0;
    TAmount CreditMax;
    std::string CreditCur;
    bool HasCredit = false;
  };
  // Appends "STANDARD" with its defaults when it is missing.
  void EnsureStandardCategory();
  TInvoicePaymentTerms TermsOf(int kindField, int waitField, int syncField, int dayField);
  // The company when it is the application's company object (null in tools
  // that run on a bare company context).
  TpCompany* OwnCompany() const;

  TInheritedSettings FInherited;
};

}  // namespace kelm
