#pragma once
// TTblAuxilAct ("AuxilAct"): the third parties of a company (customers,
// suppliers, any party with a running account) as a directory tree of
// accounts over the account base. A terminal account is grouped under a
// chart account (CHARTACT), belongs to a category and a zone, and carries
// the commercial options of sales, purchases, printing and receivables;
// most options exist twice, the value and a _SAMEAS flag that makes the
// account take its father's value. The per-currency totals live in the
// partner table "AuxilCur" (TTblAuxilCur).
//
// The code is 16 characters wide, 20 when a company of the installation
// keeps a government budget (its codes are longer).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/auxiliary/auxiliary_administrative_info.h"
#include "accounting/auxiliary/auxiliary_option_tags.h"
#include "accounting/auxiliary/auxiliary_options.h"
#include "accounting/auxiliary/payment_term_dates.h"
#include "accounting/custom_account_table.h"
#include "data/export_needed_flags.h"
#include "accounting/masters/mobile_export_model.h"
#include "data/auxiliary_code_sets.h"
#include "foundation/dates.h"

namespace pugi {
class xml_node;
}

namespace kelm {

struct TAutoCopyInfo;
class TTblAuxCategory;
class TTblAuxGroups;
class TTblChartAct;
enum TVATApplication : uint8_t;

class TTblAuxilAct : public TTblCustomAct {
  KELM_TABLE_CLASS(TTblAuxilAct, TTblCustomAct)

 public:
  enum : int {
    ADDRESS = kCustomActFieldCount, ADDRESS2, ADDRESS_SAMEAS, CATEGORY, CHARTACT, ZONE, ROUTERANK, HASXACTION,
    DCHUSDOK, DCHLBPOK, HASCREDIT, CREDITMAX, CREDITCUR, SALPRCCAT, SALPRCCAT_SAMEAS, SALPRCMODE,
    SALPRCMODE_SAMEAS, SALPRCPARM, SALPRCPARM_SAMEAS, PTERMKIND, PTERMKIND_SAMEAS, PTERMWAIT, PTERMSYNC,
    PTERMDAYOFWEEK, SALPRTINV, SALPRTINV_SAMEAS, SALPRTDLY, SALPRTDLY_SAMEAS, SALVCHLBL, SALVCHLBL_SAMEAS,
    INVSALEMAN, INVSALEMAN_SAMEAS, INVITMCODE, INVITMCODE_SAMEAS, INVITMCAT, INVITMCAT_SAMEAS, INVDISCFMT,
    INVDISCFMT_SAMEAS, INVDISCOUNT, INVDISCOUNT_SAMEAS, INVVALDATE, INVVALDATE_SAMEAS, INVREUNPAY,
    INVREUNPAY_SAMEAS, INVRERCPTS, INVRERCPTS_SAMEAS, INVREBROTH, INVREBROTH_SAMEAS, CLIENTORDPRC,
    CLIENTORDPRC_SAMEAS, SUPORDPRC, SUPORDPRC_SAMEAS, SUPORDITMCODE, SUPORDITMCODE_SAMEAS, ISADMINISTRATIVE,
    PRICELIST, PRICELIST_SAMEAS, PRICELISTPERCATG, PRICELISTPERCATG_SAMEAS, USELASTPRICE, USELASTPRICE_SAMEAS,
    PRICENOTOLDERTHANDAYS, INCLUDEPOSTDATEDCHQ, BALANCECOMPUTE_SAMEAS, CHQPOSTDATEDUNTIL, DESCTOPRINTONXACTION,
    DESCTOPRTONXACTION_SAMEAS, PCHDISCOUNT, PCHDISCOUNT_SAMEAS, PRINTPREVIOUSBALANCE, DEFAULTSALESMAN,
    SALESMAN_SAMEAS, ADMINSTRATIVENAME, PRTCODEONSTKXACT, PRTCODEONSTKXACT_SAMEAS, PRTDLVITMCATALOG,
    PRTDLVITMCATALOG_SAMEAS, UPRICEDISCOUNTED, UPRICEDISCOUNTED_SAMEAS, INCLPENDDELVINBAL, SMARTNAME,
    EXPORTNEEDED, UNPAIDINVAMNTINBASE, PCHPTERMKIND, PCHPTERMKIND_SAMEAS, PCHPTERMWAIT, PCHPTERMSYNC,
    PCHPTERMDAYOFWEEK, NAME_FRMT_TOPRINT, ADDRESSMEMO, CHARGEONCHQRJC, ITMCATLGPROFORMA, ITMCATLGPROFORMA_SAMEAS,
    ITMCATLGCLIORDER, ITMCATLGCLIORDER_SAMEAS, ITMCATLGSUPORDER, ITMCATLGSUPORDER_SAMEAS, UNPAIDPCHAMNTINBASE,
    WARNINGMESSAGE, SUPPLIERLEADTIME, SUPPLIERLEADTIME_SAMEAS, SUPPLIERLEADTIMEKIND, PRTVALDATEPCHORDS,
    PRTVALDATEPCHORDS_SAMEAS, ITMIMGINV, ITMIMGINV_SAMEAS, ITMIMGPROFORMA, ITMIMGPROFORMA_SAMEAS, ITMIMGCLIORDER,
    ITMIMGCLIORDER_SAMEAS, ITMIMGSUPORDER, ITMIMGSUPORDER_SAMEAS, ITMIMGDLV, ITMIMGDLV_SAMEAS, INVSALESMAN,
    ISLATEPAYMGRACEPERIOD, LATEPAYMGRACEPERIOD, CONTACTID, OVERRIDEADDRESS, UNPAIDINVAMNTINLOCAL,
    UNPAIDPCHAMNTINLOCAL, THRESHOLDAMTFORGRACE, QUOTVALIDITYKIND, QUOTVALIDITYKIND_SAMEAS, QUOTVALIDITYWAIT,
    QUOTVALIDITYSYNC, QUOTVALIDITYDAYOFWEEK, ATTACHLINK, UNPAIDACQUIAMNTINLOCAL, UNPAIDACQUIAMNTINBASE,
    ITMCATLGPURCHASE, ITMCATLGPURCHASE_SAMEAS, ITMCATLGRECEPTION, ITMCATLGRECEPTION_SAMEAS, ALIASCODE, DISCONTDATE,
    MINISTRYOFFINANCENBR, MINOFFINANCENBR_SAMEAS, VATACCOUNT, VATACCOUNTSRVITM,
    kAuxilActFieldCount,
    USDBALANCE = kAuxilActFieldCount, LBPBALANCE, INVBALTOALOCATE, PCHBALTOALOCATE, SMARTERNAME, ACQUIBALTOALOCATE
  };
  static constexpr int kCodeSize = 16;
  static constexpr int kGovBudgetingCodeSize = 20;
  static constexpr int kSmarterNameWidth = 53;
  // The fields of the masters not built in this library yet: plain codes of their width.
  static constexpr int kPriceListWidth = 8;
  static constexpr int kSalesmanWidth = 16;
  // A contact identifier that names no contact.
  static constexpr std::string_view kNoContact = "00000000";

  // The code width: wider when any company of the current system keeps a
  // government budget.
  static int CodeSize();

  ~TTblAuxilAct() override;

  // ==== Option tags of the current row =================================================

  TAuxPricingMode GetSalPrcMode() { return static_cast<TAuxPricingMode>(FldRdOptionTag(SALPRCMODE)); }
  void SetSalPrcMode(TAuxPricingMode value) { FldWrOptionTag(SALPRCMODE, value); }
  TPaymentTermsKind GetTermsKind() { return static_cast<TPaymentTermsKind>(FldRdOptionTag(PTERMKIND)); }
  void SetTermsKind(TPaymentTermsKind value) { FldWrOptionTag(PTERMKIND, value); }
  TDayOfWeek GetDoWeek() { return static_cast<TDayOfWeek>(FldRdOptionTag(PTERMDAYOFWEEK)); }
  void SetDoWeek(TDayOfWeek value) { FldWrOptionTag(PTERMDAYOFWEEK, value); }
  TActVchLabelGen GetVchLabel() { return static_cast<TActVchLabelGen>(FldRdOptionTag(SALVCHLBL)); }
  void SetVchLabel(TActVchLabelGen value) { FldWrOptionTag(SALVCHLBL, value); }
  TInvItemCode GetInvItemCode() { return static_cast<TInvItemCode>(FldRdOptionTag(INVITMCODE)); }
  void SetInvItemCode(TInvItemCode value) { FldWrOptionTag(INVITMCODE, value); }
  TDiscountPrtFmt GetDiscPrtFmt() { return static_cast<TDiscountPrtFmt>(FldRdOptionTag(INVDISCFMT)); }
  void SetDiscPrtFmt(TDiscountPrtFmt value) { FldWrOptionTag(INVDISCFMT, value); }
  TSupItemCode GetSupItemCode() { return static_cast<TSupItemCode>(FldRdOptionTag(SUPORDITMCODE)); }
  void SetSupItemCode(TSupItemCode value) { FldWrOptionTag(SUPORDITMCODE, value); }
  TChqPostdatedUntil GetChqPostdatedUntil() {
    return static_cast<TChqPostdatedUntil>(FldRdOptionTag(CHQPOSTDATEDUNTIL));
  }
  void SetChqPostdatedUntil(TChqPostdatedUntil value) { FldWrOptionTag(CHQPOSTDATEDUNTIL, value); }
  TItemDescriptionToPrintOnXaction GetDescriptionToPrintOnXaction() {
    return static_cast<TItemDescriptionToPrintOnXaction>(FldRdOptionTag(DESCTOPRINTONXACTION));
  }
  void SetDescriptionToPrintOnXaction(TItemDescriptionToPrintOnXaction value) {
    FldWrOptionTag(DESCTOPRINTONXACTION, value);
  }
  TPaymentTermsKind GetPchTermsKind() { return static_cast<TPaymentTermsKind>(FldRdOptionTag(PCHPTERMKIND)); }
  void SetPchTermsKind(TPaymentTermsKind value) { FldWrOptionTag(PCHPTERMKIND, value); }
  TDayOfWeek GetPchDoWeek() { return static_cast<TDayOfWeek>(FldRdOptionTag(PCHPTERMDAYOFWEEK)); }
  void SetPchDoWeek(TDayOfWeek value) { FldWrOptionTag(PCHPTERMDAYOFWEEK, value); }
  TAuxNameFrmtToPrint GetNameFrmtToPrint() {
    return static_cast<TAuxNameFrmtToPrint>(FldRdOptionTag(NAME_FRMT_TOPRINT));
  }
  void SetNameFrmtToPrint(TAuxNameFrmtToPrint value) { FldWrOptionTag(NAME_FRMT_TOPRINT, value); }
  // The unit of the supplier lead time.
  TTimePeriodKind GetSupplierLeadTime() { return static_cast<TTimePeriodKind>(FldRdOptionTag(SUPPLIERLEADTIMEKIND)); }
  void SetSupplierLeadTime(TTimePeriodKind value) { FldWrOptionTag(SUPPLIERLEADTIMEKIND, value); }
  TInvSalesman GetInvSalesman() { return static_cast<TInvSalesman>(FldRdOptionTag(INVSALESMAN)); }
  void SetInvSalesman(TInvSalesman value) { FldWrOptionTag(INVSALESMAN, value); }
  TPaymentTermsKind GetQuotValidityKind() {
    return static_cast<TPaymentTermsKind>(FldRdOptionTag(QUOTVALIDITYKIND));
  }
  void SetQuotValidityKind(TPaymentTermsKind value) { FldWrOptionTag(QUOTVALIDITYKIND, value); }
  TDayOfWeek GetDoQuotValidityWeek() { return static_cast<TDayOfWeek>(FldRdOptionTag(QUOTVALIDITYDAYOFWEEK)); }
  void SetDoQuotValidityWeek(TDayOfWeek value) { FldWrOptionTag(QUOTVALIDITYDAYOFWEEK, value); }

  bool GetIsAdministrative() { return FldRdBoolean(ISADMINISTRATIVE); }
  // Also remembers whether the written value differs from the stored one.
  void SetIsAdministrative(bool value);
  bool IsAdminChanged() const { return FIsAdminChanged; }
  // The branch export flags as read and written: padded with "T" to 36.
  std::string GetExportNeeded();
  void SetExportNeeded(std::string_view value);
  // ---- One branch's flag (auxiliary_branch_flags.cpp); errors are absorbed.
  // The flag at the branch's rank; a missing branch rewrites the padded
  // flags, a rank outside 1..36 changes nothing.
  void SetBranchExportFlag(std::string_view aBranch, TExportNeededFlag aFlag);
  // True (exported) for a missing branch, false for a rank outside 1..36.
  bool GetBranchExportFlag(std::string_view aBranch);
  void StampRecordAsHasBeenExported(std::string_view aBranch) { SetBranchExportFlag(aBranch, efExported); }
  // Whether the account goes to the branch: a terminal account when its
  // category does, a father when a terminal account below it does. Moves
  // this instance to the account.
  bool IsAuxilExportableToBranch(std::string_view aCode, std::string_view aBranch);

  // ==== The administrative account and printed names (auxiliary_administrative.cpp) ======
  // The administrative account of an account is the nearest administrative
  // one above it; walks go through the clone and stop at a missing father.

  bool HasAdministrativeFather();
  // Empty when no account above is administrative.
  std::string GetAdministrativeFather();
  std::string GetSmartName();
  // "<Restricted>" without the identity right; else the smart name cut to 53.
  std::string GetSmarterName();
  // Cached per account code; the cache is dropped on post and on delete.
  TAuxilAdministrativeInfo GetAdministrativeInfo();
  // Also remembers whether the name written differs from the stored one.
  void SetActName(std::string_view value) override;
  bool IsNameChanged() const { return FNameChanged; }
  // After a save of the current (posted) account: its stored names, and the
  // children's status and names when it is a father; one transaction.
  void UpdateAdministrativeAccounts(bool aIsAdministrative, bool aStatusChanged, bool aNameChanged);
  // The administrative name into every account below the root (one transaction).
  void PropagateAdminNameDownTheTree(std::string_view aRootCode, std::string_view aAdminName);
  std::string GetAuxNameToPrintGeneral();
  std::string GetAuxNameToPrintOnXaction();
  // NAME_FRMT_TOPRINT: no administrative or smart name for an account that is
  // its own administrative account.
  void EnableAuxilNameToPrtOptions(std::vector<bool>& enabled);
  // The printed name of that account in the company's public table, or
  // "< no such auxiliary account >".
  static std::string RecordDescriptionFor(std::string_view code, const CompanyContext* company);

  // ==== Life cycle (auxiliary_life_cycle.cpp) ===========================================
  // A save stores the record and its cascades in one transaction: a father's
  // new default salesman goes to every account below it that follows its
  // father, a new tax number to the direct sub-accounts that follow theirs
  // (fiscal regions that print it). The change log ("AUXCHNG", when
  // FLogEventOnChangesofProps) is written once the transaction is committed.
  void Post() override;
  // Not under a discontinued account, nor under a terminal account with
  // transactions; otherwise as the tree allows.
  bool MayHaveSubItems(std::string& reason) override;
  // The warning message, trimmed, when it holds more than blanks.
  bool RecordHasSomethingToWarnAbout(std::string& text);
  // The account has a discontinuation date (the system's first date, the
  // value of an account never discontinued, does not count).
  bool IsDiscontinued() { return FldRdDate(DISCONTDATE) > SystemMinDate(); }

  // ==== Duplication (auxiliary_duplication.cpp) ========================================

  // Copies the source account under the new code, name and address: into the
  // record the caller put in edit or insert, or, from the front office, into
  // a new root record posted at once (nothing when the code is taken). As a
  // child the copy goes under the source; otherwise it keeps the source's
  // father. The copy has no transactions, no children, no tax number, no
  // second description or comments, and goes to every branch. False, nothing
  // done, when the source is missing.
  bool DuplicateAuxil(bool aFromFrontOffice, std::string_view aSourceCode, bool aAsChild, std::string_view aNewCode,
                      std::string_view aNewName, std::string_view aNewAddress);

  // ==== A new account's code by its category (auxiliary_code_by_category.cpp) ============

  // The code proposed for a new account of the category: the code after the
  // tree root of the category's last terminal account, or the category's
  // code with "-" for "." cut to 8 and "-0001"; the first free code from
  // there. Both empty for an unknown category; a warning when every code
  // tried is taken.
  void CreateNewAuxilByCategory(std::string_view aCategory, std::string& aNewCode, std::string& aWarning);

  // ==== Orders and ranges ================================================================
  // "Terminal" is an account without children.

  // By contact identifier.
  void SetOrderByCategoryId();
  void SetOrderByName();
  // Names from one prefix to another.
  void SetOrderByName(std::string_view aFromName, std::string_view aToName);
  void SetOrderByZone();
  void SetOrderByZone(std::string_view aZone);
  void SetOrderByZone(std::string_view aFromZone, std::string_view aToZone);
  // The code range holds within one zone only: with two different zones the
  // zone range alone applies (ranges bound one index field, not a pair).
  void SetOrderByZone(std::string_view aFromZone, std::string_view aToZone, std::string_view aFromCode,
                      std::string_view aToCode);
  bool SetRangeByZone(std::string_view aZone);
  void SetOrderByCategory();
  void SetOrderByCategory(std::string_view aCategory);
  void SetOrderByCategory(std::string_view aFromCategory, std::string_view aToCategory);
  bool SetRangeByCategory(std::string_view aCategory);
  void SetOrderByChartAct();
  void SetOrderByChartAct(std::string_view aChartAct);
  void SetOrderByAdministrative();
  // Fathers (true) or terminal accounts (false) by smart name.
  void SetOrderBySmartName(bool aHasChild);
  void SetOrderBySmartName();
  void SetOrderBySmartName(std::string_view aFromName, std::string_view aToName);

  // Whether the father account the row stands on has a terminal account
  // below it whose zone lies between the two codes (either order, bounds
  // included), or has no zone when `aAcceptNoZone`. Walks the company's
  // public instance forward from the account.
  bool IsAuxilInZoneRange(std::string_view aFromZone, std::string_view aToZone, bool aAcceptNoZone);

  // ==== Options taken from the father (auxiliary_inherited_options.cpp) ==================
  // Each locates the current row's account in the company's public instance
  // and climbs while the option's _SAMEAS flag is set and the father named
  // exists (a missing father ends the climb where it is); the public
  // instance is left on the account reached. An unknown account answers the
  // default stated.

  TAmount GetInvDiscount();   // 0
  TAmount GetPchDiscount();   // 0
  // All three: an immediate term of 0 and 0 on Monday.
  TInvoicePaymentTerms GetInvPayTerms();
  TInvoicePaymentTerms GetPchPayTerms();
  TInvoicePaymentTerms GetQuotValidity();
  TInvItemCode GetInvPrintItemCode();                       // icOurCode
  TActVchLabelGen GetActLabelForInv();                      // avlStandard
  TSupItemCode GetSupPrintItemCode();                       // scOurCode
  bool GetPrtCodeOnStkXact();                               // true
  TUseLastPriceInfo GetUseLastPrice();                      // not used
  TInvSalesman GetInvPrintSalesman();                       // isSalesmanName
  bool GetPrintValueDateOnPchSupOrder();                    // false, as every print flag below
  bool GetInvPrintCatalog();
  bool GetPrchPrintCatalog();
  bool GetRcptionPrintCatalog();
  bool GetProformaPrintItemCatalog();
  bool GetCliOrderPrintItemCatalog();
  bool GetSupOrderPrintItemCatalog();
  bool GetDlvPrintCatalog();
  bool GetProformaPrintItemImage();
  bool GetCliOrderPrintItemImage();
  bool GetSupOrderPrintItemImage();
  bool GetInvPrintItemImage();
  bool GetDlvPrintItemImage();
  bool GetInvPrintReUnpay();
  bool GetInvPrintReRcpts();
  bool GetPrintSalInv();
  bool GetSalPrtDly();
  bool GetUseUnitPriceDiscounted();
  bool GetInvPrintValueDate();
  bool GetPrintClientOrderPrices();
  bool GetPrintSupOrderPrices();
  bool GetPrintPreviousBal();
  TDiscountPrtFmt GetInvDiscFmt();                          // dpBoth
  TItemDescriptionToPrintOnXaction GetItemDescKindToPrintOnInvoice();  // dpMainDesc
  bool GetInclPostDatedChq();                               // true
  TChqPostdatedUntil GetChequePostdatedUntil();             // cpIssueDate
  // True for an unknown account; false at once in a company without invoicing.
  bool GetInclPendDelvInBal();
  std::string GetDefaultSalesman();                         // empty
  // Empty for an unknown account and when the operator may not see the
  // account's identity; the linked contact's address when the account reached
  // lets it override its own, else its address memo.
  std::string GetAddress();
  // A terminal account that takes its price list from its category.
  bool GetPriceListPerCatg();
  // The category's price list when the account takes it from there and the
  // category names one; otherwise the account's own, through its fathers.
  std::string GetAuxilPriceList();

  // ==== Options taken from the category (auxiliary_category_options.cpp) ===============
  // The current row's category in the company's public category table; the
  // answers stated when it is not there.

  bool GetPrintAlocateInfoOnRcptPmnt();  // false
  bool GetPrintAlocateInfoOnPmnt();      // false
  TVATApplication GetHasVATApplied();    // vaExemptNotPrinted
  // HasAutoCopy false, and the rest of `aInfo` untouched, without category.
  void GetAuxiliaryAutoCopyInfo(TAutoCopyInfo& aInfo);
  // The leading character of the legal numbers of that account's documents;
  // "0" when the account or its category is missing.
  static std::string GetCategoryLeadingChar(std::string_view aAuxCode, const CompanyContext* company);

  // Due dates of a document issued on `aDate`, and the terms in words (the
  // sales text names the month of a "day of month" term).
  TpDate GetQuotValidityDueDate(TpDate aDate) { return PaymentTermDueDate(GetQuotValidity(), aDate); }
  TpDate GetSalesPaymentTermDueDate(TpDate aDate) { return PaymentTermDueDate(GetInvPayTerms(), aDate); }
  TpDate GetPurchasePaymentTermDueDate(TpDate aDate) { return PaymentTermDueDate(GetPchPayTerms(), aDate); }
  std::string GetQuotValidityAsText() { return PaymentTermsAsText(GetQuotValidity(), false); }
  std::string GetSalesPaymentTermsAsText() { return PaymentTermsAsText(GetInvPayTerms(), true); }
  std::string GetPurchasePaymentTermsAsText() { return PaymentTermsAsText(GetPchPayTerms(), false); }

  // ==== Services to the other modules (auxiliary_services.cpp) =======================

  // The code itself when it is empty or an account; else the account whose
  // alias it is; else the typed code unchanged.
  static std::string AliasToKELMCode(const CompanyContext* company, std::string_view aTypedCode);
  // The account's alias, or the code when it has none or does not exist.
  static std::string AliasCode(std::string_view aCode, const CompanyContext* company);
  void SetOrderByAlias();
  // Positions this instance on the account (false when it is missing). With
  // a date: discontinued on or before it; with 0: discontinued at all. A
  // discontinuation on or before the system's first date does not count.
  bool IsDiscontinued(std::string_view aCode, TpDate aDate);
  // Every branch receives the edited account again; not while importing or
  // certifying, nor when the edit wrote the flags itself (a new account
  // starts with every branch to receive it).
  void StampRecordAsExportableToOtherBranches() override;
  // The tax number in the fiscal regions that print it, taken up the tree
  // while the account follows its father's; empty elsewhere.
  std::string GetMinistryOfFinanceNbr();
  // Another account holding the same tax number on its own. An empty number
  // is no number: it is never a duplicate.
  bool DuplicateFinancialNbrExist(std::string_view aCode, std::string_view aNumber, std::string& aDuplicateCode);
  // The value of the property for the account, else of its nearest father
  // holding one; empty for an unknown account.
  std::string GetAuxilGroupValue(std::string_view aCode, std::string_view aGroup);
  // The client has an open sales invoice above the account's threshold and
  // later than its grace period (only for accounts that ask for the test).
  bool HasLateUnpaidInvoicesExceedingGracePrd(std::string_view aCode);
  // Auto-copy: the category, grouping account and price list must exist as
  // terminal records in the target company; the messages in `info`.
  bool CertifyRecordForAutoCopy(const CompanyContext* company, const TAcrtObjectOpts& options,
                                std::string& info) override;
  // The copy keeps no zone or VAT account unknown to its company, and no amounts.
  void AdjustSomeFieldsAfterRecordCloning(const TAcrtObjectOpts& options) override;

  // ==== Branch and back-office exchange (auxiliary_branch_import.cpp, auxiliary_back_office_export.cpp)

  // The accounts of a branch file, as the branch import hands over the lines
  // of this table's section (the first is the section's own opening line).
  // Each block runs from its "<RECORD CODE=...>" line to a line that is
  // exactly "</RECORD>" and is read with an XML parser; each account stands
  // alone: it is stored with the VAT accounts it creates, or nothing of it
  // is, its messages in `errors`. A stop (`abort`, told the line number)
  // keeps the accounts stored before it and answers false. `results` gets the
  // number of accounts imported.
  using TImportAbort = std::function<bool(int lineNo)>;
  bool ImportData(const std::vector<std::string>& lines, const TImportAbort& abort, std::vector<std::string>& errors,
                  std::vector<std::string>& results);
  // One account block; true when the account was stored.
  bool ImportAuxilInfoFromXMLFile(const std::vector<std::string>& block, std::vector<std::string>& errors);
  // Still to go to that branch, and allowed there.
  bool IsRecordExportable(std::string_view aDestinationBranch);
  // In the category scope of the company's back-office model.
  bool IsRecordExportableToBackOff();
  // The computed elements of the account's back-office record.
  void ExportBackOfficeExtraInfoToXML(pugi::xml_node aRecord);

  // ==== Mobile export (auxiliary_mobile_export.cpp) =====================================

  // In the category, zone, salesman and route scope of the mobile model.
  bool IsRecordExportableToMobBackOff();
  // One "CLIENT" per terminal account in scope and in use under the section,
  // then the "CLIENTPRICES" section when the model asks for it. False when
  // the operator stopped.
  bool ExportMobileBackOfficeToExternalApps(pugi::xml_node aExportTable, const TExportProgress& aUserOdometerAbort,
                                            bool aUseOldFormatTags);

  // ==== The account base's questions ===================================================

  bool GetIsDChUSDOk() override { return FldRdBoolean(DCHUSDOK); }
  bool GetIsDChLbpOk() override { return FldRdBoolean(DCHLBPOK); }
  int GetUSDBalanceFldIndexNo() const override { return USDBALANCE; }
  int GetLBPBalanceFldIndexNo() const override { return LBPBALANCE; }
  // The journal lines on their index "Auxil", over the account and every
  // account below it.
  void OrderJournalForActBalance(TpCustomTable& journalLines, TJournalRangeEdges& edges) override;

  // ==== Posting and rebuild (auxiliary_posting.cpp, auxiliary_rebuild_passes.cpp) =========
  // None of them commits: the journal's posting and the accounting rebuild
  // run them inside their own transaction. Posting to an account also says
  // whether it has transactions (HASXACTION) and, when the company awaits an
  // accounting rebuild and the caller asks, clears its difference-of-exchange
  // flags. A pass meeting a currency row, a grouping account or a father that
  // does not exist writes it to the error log and goes on.

  // A journal line's counter-values on the current account (PostAmounts).
  void PostJrnlXaction(TPostingMode aPostingMode, bool aMustResetDChOk, TAmount aAmountUSD, TAmount aAmountLBP) {
    PostAmounts(aPostingMode, aAmountUSD, aAmountLBP, aMustResetDChOk);
  }
  // A posted line moved into the opening or back out of it (MoveAmountsToOpening).
  void PostorUnpostJrnlXactionToOpening(TPostingMode aPostingMode, TAmount aAmountUSD, TAmount aAmountLBP) {
    MoveAmountsToOpening(aPostingMode, aAmountUSD, aAmountLBP);
  }
  // Every total zero and both difference-of-exchange flags set, on every account.
  void ClearAllBalances() override;
  // Counts the accounts in code order for the odometer, clearing all
  // balances once when the first is let through; always true.
  bool ZeroingBalances(const TRecordScanOdometerAbort& aOdometer);
  // Adds every currency row into its account (cleared before): the
  // transaction totals, and the openings netted to one side. False when the
  // odometer stopped it (the work done is kept).
  bool RebuildConsolidatedTerminalAccounts(const TRecordScanOdometerAbort& aOdometer);
  // Replaces the currency rows of every grouping chart account named by a
  // terminal account by the sums of its terminal accounts' rows (twelve
  // totals, openings not netted); a row no longer reached is deleted. The
  // odometer counts the accounts; when it stops the pass nothing is written.
  bool RebuildGroupingAccountsOpeningBalances(const TRecordScanOdometerAbort& aOdometer);
  // Adds the eight totals of every account into its father, children before
  // fathers (descending code order), so each father holds its subtree.
  bool RebuildFatherAccountsFirstPass(const TRecordScanOdometerAbort& aOdometer);

  // ==== Certification (auxiliary_certification.cpp) ===================================
  // The record's repairs after the account base's; the route ranks are
  // renumbered per zone once the walk is over.

  void BeforeCertifyTable() override;
  bool CertifyRecord() override;
  void AfterCertifyTable() override;

  // ==== Companions, in the same company, made on first use ===========================

  // A second instance of this table.
  TTblAuxilAct& GetTableAuxilActClone();
  TTblAuxCategory& GetTableAuxCateg();
  TTblAuxGroups& GetTblAuxGroups();

  // Switches a window turns for its own instance.
  bool FPreventAnyChangeInRelatedTables = true;
  bool FLogEventOnChangesofProps = false;

 protected:
  TTblAuxilAct();

  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineCalcFields() override;
  void DefineIndexes() override;
  void DoOnNewRecord() override;
  // Both drop the administrative information cached; a post also gathers
  // the change log of an edited record.
  void DoBeforePost() override;
  // Remembers the values the change log and the cascades compare with.
  void DoBeforeEdit() override;
  // A father left without children and without an administrative account
  // above becomes administrative.
  void DoAfterDelete() override;
  void DoBeforeDelete() override;
  // HASXACTION after a posting, and the difference-of-exchange flags when asked.
  void AdjustAfterPosting(TPostingMode aPostingMode, bool aMustResetDChOk) override;

  // A new child takes its father's options (scope 3), a father left without
  // children its last child's zone, category and grouping account (scope 7).
  void PropertiesInheritanceCollect(int scope) override;
  void PropertiesInheritanceRestore(int scope) override;
  // A new root: the account base's defaults, the price list "STANDARD".
  void PropertiesDefaultRestore() override;
  // A new child: zone, category and grouping account of the first terminal
  // account after its father.
  void PropertiesBrotherCollect() override;

  bool FIsAdminChanged = false;
  bool FNameChanged = false;
  // The values of the record when its edit began (empty for a new record).
  struct TRemembered {
    std::string ChartAct, Salesman, TaxNumber, Category, PriceList, ExportNeeded;
    bool SalesmanSameAs = false, TaxNumberSameAs = false, PriceListPerCatg = false;
    TAmount CreditMax;
  };
  TRemembered FRemembered;
  // The father of the account being deleted.
  std::string FDeletedFather;
  // The change log of the post under way, written after its commit.
  std::vector<std::string> FPendingChangeLog;
  // The information last computed, and the account code it was computed for.
  TAuxilAdministrativeInfo FAdministrativeInfo;
  std::string FAdministrativeInfoFor;
  TAuxOptions FAuxOptions;
  TAuxilInheritedValues FAuxInheritedValues;

 private:
  // Allocation amounts of the calculated fields.
  TAmount InvBalToAllocate();
  TAmount PchBalToAllocate();
  TAmount AcquiBalToAllocate();

  // The public instance on the account reached from the current row's
  // account through `sameAsField`; null when the account is unknown.
  TTblAuxilAct* ReachedBySameAs(int sameAsField);
  bool ResolvedFlag(int field, int sameAsField, bool unknown);
  TInvoicePaymentTerms ResolvedTerms(int kindField, int waitField, int syncField, int dayField);
  // PRICELIST of the account's category; empty when there is none.
  std::string CategoryPriceList();

  // The nearest administrative account above the current row, on the clone
  // (left on it); null when there is none.
  TTblAuxilAct* AdministrativeFatherOnClone();
  // ISADMINISTRATIVE of every child of the father, and the names that follow.
  void UpdateChildrenAdministrative(bool value, const std::string& fatherCode, int depthLeft);
  void PropagateAdminName(const std::string& rootCode, std::string_view adminName, int depthLeft);
  // The codes of the father's children in code order, read on the clone.
  std::vector<std::string> ChildCodes(const std::string& fatherCode);

  void RememberEditValues();
  // The change log of the edit against the remembered values, in order.
  std::vector<std::string> ChangeLogOfEdit();
  // The updates of the sub-accounts a save of this father calls for.
  void RunSaveCascades();

  // The category of the current row in the public category table, or null.
  TTblAuxCategory* PublicCategory();

  // Certification: the checks of a terminal account, of the options, and the
  // route ranks (auxiliary_certification.cpp).
  void CertifyGroupingAccount();
  void CertifyCreditCeiling();
  void CertifyModuleFields();
  void CertifyRouteRanks();
  std::string FAuxCodeBeforeCertif;
  // While CertifyRecord runs.
  bool FCertifyingRecord = false;
  // The company's public chart, held from BeforeCertifyTable.
  TTblChartAct* FCertifyChart = nullptr;

  std::unique_ptr<TTblAuxilAct> FTblAuxilActClone;
  std::unique_ptr<TTblAuxCategory> FTblAuxCateg;
  std::unique_ptr<TTblAuxGroups> FTblAuxGroups;
};

}  // namespace kelm
