#include "accounting/auxiliary/aux_category_table.h"

#include <array>
#include <functional>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/branch_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/currency_table.h"
#include "data/export_needed_flags.h"
#include "app/core/company.h"
#include "app/core/kelm_user_options.h"
#include "data/engine/sql_dialect.h"
#include "data/query.h"
#include "data/table_register.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/strings.h"

namespace kelm {
namespace {

constexpr std::string_view kVATApplicationTexts[] = {
    "subject to VAT",
    "exempted from VAT, printed as \"VAT exempt\"",
    "exempted from VAT, printed as \"VAT 0% = 0\"",
    "exempted from VAT, not printed",
};

// The leading character of legal numbers that every company starts with.
constexpr std::string_view kStandardLeadingChr = "0";

TpCompany* AsCompany(const CompanyContext* company) {
  return const_cast<TpCompany*>(dynamic_cast<const TpCompany*>(company));
}

// Field initialisers: most act only when a restructure adds the field.
TpFieldValueProc OnFieldAdd(std::function<void(TpCustomTable&, int)> write) {
  return [write = std::move(write)](TpCustomTable& table, int no, TpFieldValueScope scope) {
    if (scope == fvsRestructFieldAdd) write(table, no);
  };
}
TpFieldValueProc UnlessResize(std::function<void(TpCustomTable&, int)> write) {
  return [write = std::move(write)](TpCustomTable& table, int no, TpFieldValueScope scope) {
    if (scope != fvsRestructFieldResize) write(table, no);
  };
}
TpFieldValueProc InitOptionOnAdd(int option) {
  return OnFieldAdd([option](TpCustomTable& t, int no) { t.FldWrOptionTag(no, option); });
}
TpFieldValueProc InitIntegerOnAdd(int64_t value) {
  return OnFieldAdd([value](TpCustomTable& t, int no) { t.FldWrInteger(no, value); });
}

}  // namespace

const TOptionTagSet& OptionTags(TVATApplication) {
  static constexpr TOptionTagSet set{"VEPN", kVATApplicationTexts};
  return set;
}

// ==== Declaration =============================================================================

void TTblAuxCategory::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "AuxCat";
  props.Description = "auxiliary accounts categories";
  props.ObjNameSingular = "category";
  props.ObjNamePlural = "categories";
  props.Persistence = TblPrsUserData;
  props.OptionsNeeded = TUserOptionSet{HasAccounting, HasFixedAssets, HasInvoicing, HasGovBudgeting};
  props.DefaultBrowsingForm = "TSelectorAuxCategory";
}

void TTblAuxCategory::DefineField(int fieldNo, const CompanyContext* company) {
  inherited::DefineField(fieldNo, company);
  const TFieldRoles credit{frExportable, frExportToBackOff, frOnValueModifStampToExptToBch};
  const TFieldRoles terms{frExportable, frOnValueModifStampToExptToBch};
  switch (fieldNo) {
    case NAME: DefFldString("NAME", 50, TFieldRoles{frMainDescription}); break;
    case ANALYTIC: DefFldBoolean("ANALYTIC"); break;
    case PRICELIST: DefFldString("PRICELIST", kPriceListWidth); break;
    case NICKNAME: DefFldString("NICKNAME", 50, TFieldRoles{frTextNonEmpty}); break;
    case CHARTACT:
      DefFldStrRelated("CHARTACT", TTblChartAct::StaticClass(), {}, TRelationOptions{roAllowEmptySlaveInTreeFather},
                       rfReportFailure);
      break;
    case VATEXEMPT: DefFldBoolean("VATEXEMPT"); break;
    case HASAUTOCOPY: DefFldBoolean("HASAUTOCOPY"); break;
    case TARGETCOMPANY: DefFldString("TARGETCOMPANY", 8); break;
    case SALESPRICEFROMTARGET: DefFldBoolean("SALESPRICEFROMTARGET"); break;
    case PURCHASEPRICEFROMTARGET: DefFldBoolean("PURCHASEPRICEFROMTARGET"); break;
    // InitFieldVATApplication: the former flag decides.
    case VATAPPLICATION:
      DefFldOptionTag("VATAPPLICATION", OptionTagSetOf<TVATApplication>(), {}, OnFieldAdd([](TpCustomTable& t, int no) {
                        t.FldWrOptionTag(no, t.FldRdBoolean(VATEXEMPT) ? vaExemptPrintedAsExempt : vaSubjectToVat);
                      }));
      break;
    // InitFieldLeadingChr.
    case LEADINGCHR:
      DefFldString("LEADINGCHR", 1, {},
                   UnlessResize([](TpCustomTable& t, int no) { t.FldWrString(no, kStandardLeadingChr); }));
      break;
    // InitFieldCopySalesmanToTarget.
    case COPYSALESMANTOTARGET:
      DefFldBoolean("COPYSALESMANTOTARGET", {}, UnlessResize([](TpCustomTable& t, int no) { t.FldWrBoolean(no, true); }));
      break;
    case SALESMANINFOFROMTARGET: DefFldBoolean("SALESMANINFOFROMTARGET"); break;
    case PRINTALLOCATED: DefFldBoolean("PRINTALLOCATED"); break;
    case PRINTALLOCATEDPCHS: DefFldBoolean("PRINTALLOCATEDPCHS"); break;
    case ISEXPORTEDTOBRANCH: DefFldString("ISEXPORTEDTOBRANCH", kBranchFlagPositions); break;
    case HASCREDIT: DefFldBoolean("HASCREDIT", credit); break;
    case CREDITMAX: DefFldAmount("CREDITMAX", 2, fariPosZero, credit); break;
    case CREDITCUR: DefFldStrRelated("CREDITCUR", TTblCurrency::StaticClass(), credit, {}, rfAllowFailure); break;
    case PTERMKIND:
      DefFldOptionTag("PTERMKIND", OptionTagSetOf<TPaymentTermsKind>(), terms, InitOptionOnAdd(ptImmediate));
      break;
    case PTERMWAIT: DefFldInt16("PTERMWAIT", -32767, 32767, terms, InitIntegerOnAdd(0)); break;
    case PTERMDAYOFWEEK:
      DefFldOptionTag("PTERMDAYOFWEEK", OptionTagSetOf<TDayOfWeek>(), terms, InitOptionOnAdd(dwMonday));
      break;
    case QUOTVALIDITYKIND:
      DefFldOptionTag("QUOTVALIDITYKIND", OptionTagSetOf<TPaymentTermsKind>(), terms, InitOptionOnAdd(ptImmediate));
      break;
    case QUOTVALIDITYDAYOFWEEK:
      DefFldOptionTag("QUOTVALIDITYDAYOFWEEK", OptionTagSetOf<TDayOfWeek>(), terms, InitOptionOnAdd(dwMonday));
      break;
    case QUOTVALIDITYWAIT: DefFldInt16("QUOTVALIDITYWAIT", -32767, 32767, terms, InitIntegerOnAdd(0)); break;
    case PCHPTERMKIND:
      DefFldOptionTag("PCHPTERMKIND", OptionTagSetOf<TPaymentTermsKind>(), terms, InitOptionOnAdd(ptImmediate));
      break;
    case PCHPTERMWAIT: DefFldInt16("PCHPTERMWAIT", -32767, 32767, terms, InitIntegerOnAdd(0)); break;
    case PCHPTERMDAYOFWEEK:
      DefFldOptionTag("PCHPTERMDAYOFWEEK", OptionTagSetOf<TDayOfWeek>(), terms, InitOptionOnAdd(dwMonday));
      break;
    case PTERMSYNC: DefFldInt16("PTERMSYNC", 1, 32767, terms, InitIntegerOnAdd(1)); break;
    case QUOTVALIDITYSYNC: DefFldInt16("QUOTVALIDITYSYNC", -32767, 32767, terms, InitIntegerOnAdd(0)); break;
    case PCHPTERMSYNC: DefFldInt16("PCHPTERMSYNC", -32767, 32767, terms, InitIntegerOnAdd(0)); break;
    case ISLATEPAYMGRACEPERIOD: DefFldBoolean("ISLATEPAYMGRACEPERIOD", terms); break;
    case LATEPAYMGRACEPERIOD: DefFldInt16("LATEPAYMGRACEPERIOD", 1, 9999, terms); break;
    case THRESHOLDAMTFORGRACE: DefFldAmount("THRESHOLDAMTFORGRACE", 2, fariPosZeroNeg); break;
    case WARNPARTIALCASHING: DefFldBoolean("WARNPARTIALCASHING"); break;
    default: break;
  }
}

// ==== The standard category ===================================================================

void TTblAuxCategory::GetDefaultValues() {
  FldWrBoolean(ANALYTIC, false);
  SetVATApplication(vaSubjectToVat);
  FldWrBoolean(HASAUTOCOPY, false);
  FldWrBoolean(SALESPRICEFROMTARGET, false);
  FldWrBoolean(PURCHASEPRICEFROMTARGET, false);
  FldWrBoolean(SALESMANINFOFROMTARGET, false);
  FldWrBoolean(COPYSALESMANTOTARGET, true);
  FldWrString(TARGETCOMPANY, "");
}

void TTblAuxCategory::EnsureStandardCategory() {
  SetOrderPrimary();
  if (SeekExact({TpKey(kStandardCategory)})) return;
  Insert();
  FldWrString(CODE, kStandardCategory);
  FldWrString(NAME, kStandardCategoryName);
  GetDefaultValues();
  Post();
}

void TTblAuxCategory::NewTableInitialValues() { EnsureStandardCategory(); }

void TTblAuxCategory::CreateDefaultRecord() { EnsureStandardCategory(); }

void TTblAuxCategory::SessionInitAfterLogin(TpTableRegister& reg, bool currentOperAccessCompany) const {
  inherited::SessionInitAfterLogin(reg, currentOperAccessCompany);
  if (TpCompany* company = AsCompany(reg.FCompany())) CheckIfMulipleLeadingChrAreApplied(reg.System(), *company);
  static_cast<TTblAuxCategory&>(reg.GetPublicTable()).EnsureStandardCategory();
}

bool TTblAuxCategory::MayDeleteCurrentRecord(std::string& reason) {
  if (FldRdString(CODE) == kStandardCategory) {
    reason = XFormat("you cannot delete the standard auxiliary category");
    return false;
  }
  return inherited::MayDeleteCurrentRecord(reason);
}

bool TTblAuxCategory::MayHaveSubItems(std::string& reason) {
  // The standard category stays a leaf: auxiliaries are filed under it.
  if (FldRdString(CODE) == kStandardCategory) {
    reason.clear();
    return false;
  }
  return inherited::MayHaveSubItems(reason);
}

bool TTblAuxCategory::AllowChangePrimaryCodeValue(std::string_view newCode, std::string_view oldCode,
                                                  std::string& whyNotMessage, bool& autocopyWarningEnabled) {
  if (!inherited::AllowChangePrimaryCodeValue(newCode, oldCode, whyNotMessage, autocopyWarningEnabled)) return false;
  if (oldCode == kStandardCategory) {
    whyNotMessage = XFormat("you cannot change the code of the standard auxiliary category");
    return false;
  }
  return true;
}

// ==== New records and posts ===================================================================

TpCompany* TTblAuxCategory::OwnCompany() const { return AsCompany(GetCompany()); }

void TTblAuxCategory::DoOnNewRecord() {
  inherited::DoOnNewRecord();
  const TpCompany* company = OwnCompany();
  if ((company && company->InTheScopeofDataImport()) || IsCertifying()) return;
  FldWrString(ISEXPORTEDTOBRANCH, IsExportedToBranchTemplate(efToBeExported));
}

void TTblAuxCategory::DoBeforePost() {
  inherited::DoBeforePost();
  // The record being posted counts with the stored ones.
  TpCompany* company = OwnCompany();
  if (!company || company->HasMultipleLeadingChr) return;
  if (FldRdString(LEADINGCHR) != kStandardLeadingChr)
    company->HasMultipleLeadingChr = true;
  else
    CheckIfMulipleLeadingChrAreApplied(System(), *company);
}

void TTblAuxCategory::CheckIfMulipleLeadingChrAreApplied(TableSystem& system, TpCompany& company) {
  if (company.HasMultipleLeadingChr) return;
  auto categories = CreateCompany<TTblAuxCategory>(system, company);
  categories->SetOrderSelection();
  for (categories->First(); categories->HasRecord(); categories->Next()) {
    if (categories->FldRdString(LEADINGCHR) != kStandardLeadingChr) {
      company.HasMultipleLeadingChr = true;
      return;
    }
    if (categories->Eof() || categories->IsLastRecord()) break;
  }
}

// ==== Inheritance along the tree ==============================================================

void TTblAuxCategory::PropertiesInheritanceCollect(int scope) {
  inherited::PropertiesInheritanceCollect(scope);
  if (scope != 2 && scope != 3 && scope != 7) return;
  TInheritedSettings& s = FInherited;
  s.Analytic = FldRdBoolean(ANALYTIC);
  s.VATApplication = GetVATApplication();
  s.HasAutoCopy = FldRdBoolean(HASAUTOCOPY);
  s.SalesPriceFromTarget = FldRdBoolean(SALESPRICEFROMTARGET);
  s.CopySalesmanToTarget = FldRdBoolean(COPYSALESMANTOTARGET);
  s.SalesmanInfoFromTarget = FldRdBoolean(SALESMANINFOFROMTARGET);
  s.PurchasePriceFromTarget = FldRdBoolean(PURCHASEPRICEFROMTARGET);
  s.PriceList = FldRdString(PRICELIST);
  s.Nickname = FldRdString(NICKNAME);
  s.ChartAct = FldRdString(CHARTACT);
  s.TargetCompany = FldRdString(TARGETCOMPANY);
  s.TermsKind = GetTermsKind();
  s.QuotValidityKind = GetQuotValidityKind();
  s.PchTermsKind = GetPchTermsKind();
  s.DoWeek = GetDoWeek();
  s.QuotValidityDoWeek = GetDoQuotValidityWeek();
  s.PchDoWeek = GetPchDoWeek();
  s.TermsSync = FldRdInteger(PTERMSYNC);
  s.TermsWait = FldRdInteger(PTERMWAIT);
  s.QuotValiditySync = FldRdInteger(QUOTVALIDITYSYNC);
  s.QuotValidityWait = FldRdInteger(QUOTVALIDITYWAIT);
  s.PchTermsSync = FldRdInteger(PCHPTERMSYNC);
  s.PchTermsWait = FldRdInteger(PCHPTERMWAIT);
  s.CreditMax = FldRdAmount(CREDITMAX);
  s.CreditCur = FldRdString(CREDITCUR);
  s.HasCredit = FldRdBoolean(HASCREDIT);
}

void TTblAuxCategory::PropertiesInheritanceRestore(int scope) {
  inherited::PropertiesInheritanceRestore(scope);
  if (scope != 2 && scope != 3 && scope != 7) return;
  const TInheritedSettings& s = FInherited;
  FldWrBoolean(ANALYTIC, s.Analytic);
  SetVATApplication(s.VATApplication);
  FldWrBoolean(HASAUTOCOPY, s.HasAutoCopy);
  FldWrBoolean(SALESPRICEFROMTARGET, s.SalesPriceFromTarget);
  FldWrBoolean(COPYSALESMANTOTARGET, s.CopySalesmanToTarget);
  FldWrBoolean(SALESMANINFOFROMTARGET, s.SalesmanInfoFromTarget);
  FldWrBoolean(PURCHASEPRICEFROMTARGET, s.PurchasePriceFromTarget);
  FldWrString(PRICELIST, s.PriceList);
  FldWrString(NICKNAME, s.Nickname);
  FldWrString(CHARTACT, s.ChartAct);
  FldWrString(TARGETCOMPANY, s.TargetCompany);
  SetTermsKind(s.TermsKind);
  SetQuotValidityKind(s.QuotValidityKind);
  SetPchTermsKind(s.PchTermsKind);
  SetDoWeek(s.DoWeek);
  SetDoQuotValidityWeek(s.QuotValidityDoWeek);
  SetPchDoWeek(s.PchDoWeek);
  FldWrInteger(PTERMSYNC, s.TermsSync);
  FldWrInteger(PTERMWAIT, s.TermsWait);
  FldWrInteger(QUOTVALIDITYSYNC, s.QuotValiditySync);
  FldWrInteger(QUOTVALIDITYWAIT, s.QuotValidityWait);
  FldWrInteger(PCHPTERMSYNC, s.PchTermsSync);
  FldWrInteger(PCHPTERMWAIT, s.PchTermsWait);
  FldWrAmount(CREDITMAX, s.CreditMax);
  FldWrString(CREDITCUR, s.CreditCur);
  FldWrBoolean(HASCREDIT, s.HasCredit);
}

void TTblAuxCategory::PropertiesDefaultRestore() {
  inherited::PropertiesDefaultRestore();
  GetDefaultValues();
}

void TTblAuxCategory::FillAutoCreatedName() { FldWrString(NAME, kAutoCreatedName); }

// ==== Branch export flags =====================================================================

std::string TTblAuxCategory::GetIsExportedToBranch() { return PaddedExportFlags(FldRdString(ISEXPORTEDTOBRANCH)); }

void TTblAuxCategory::SetIsExporedToBranch(std::string_view value) {
  FldWrString(ISEXPORTEDTOBRANCH, PaddedExportFlags(value));
}

int TTblAuxCategory::ExportFlagCharToOptionTag(char aFlag) { return ExportFlagCharToRight(aFlag); }

std::string TTblAuxCategory::IsExportedToBranchTemplate(int aFlag) {
  return ExportNeededTemplate(aFlag == efToBeExported ? efToBeExported : efExported);
}

int TTblAuxCategory::GetIsExportedToBranchFlag(std::string_view aBranchCode) {
  try {
    const int rank = TTblBranch::RankOfBranch(aBranchCode, *GetCompany());
    if (rank <= 0) return efToBeExported;
    return ExportFlagAtRank(FldRdString(ISEXPORTEDTOBRANCH), rank);
  } catch (const std::exception&) {
    return efToBeExported;
  }
}

void TTblAuxCategory::SetIsExportedToBranchFlag(std::string_view aBranchCode, int aFlag) {
  try {
    const int rank = TTblBranch::RankOfBranch(aBranchCode, *GetCompany());
    if (rank <= 0) return;
    SetIsExporedToBranch(WithExportFlagAtRank(FldRdString(ISEXPORTEDTOBRANCH), rank,
                                              aFlag == efToBeExported ? efToBeExported : efExported));
  } catch (const std::exception&) {
  }
}

// ==== Terms ===================================================================================

TInvoicePaymentTerms TTblAuxCategory::TermsOf(int kindField, int waitField, int syncField, int dayField) {
  auto& categories = PublicTable(GetCompany());
  categories.SetOrderPrimary();
  const std::string code = FldRdString(CODE);
  if (code.empty() || !categories.SeekExact({TpKey(code)})) return TInvoicePaymentTerms{};
  return TInvoicePaymentTerms{static_cast<TPaymentTermsKind>(categories.FldRdOptionTag(kindField)),
                              static_cast<int>(categories.FldRdInteger(waitField)),
                              static_cast<int>(categories.FldRdInteger(syncField)),
                              static_cast<TDayOfWeek>(categories.FldRdOptionTag(dayField))};
}

TInvoicePaymentTerms TTblAuxCategory::GetInvPayTerms() {
  return TermsOf(PTERMKIND, PTERMWAIT, PTERMSYNC, PTERMDAYOFWEEK);
}
TInvoicePaymentTerms TTblAuxCategory::GetPchPayTerms() {
  return TermsOf(PCHPTERMKIND, PCHPTERMWAIT, PCHPTERMSYNC, PCHPTERMDAYOFWEEK);
}
TInvoicePaymentTerms TTblAuxCategory::GetQuotValidity() {
  return TermsOf(QUOTVALIDITYKIND, QUOTVALIDITYWAIT, QUOTVALIDITYSYNC, QUOTVALIDITYDAYOFWEEK);
}

std::string TTblAuxCategory::GetSalesPaymentTermAsText() { return PaymentTermsAsText(GetInvPayTerms(), true); }
std::string TTblAuxCategory::GetPurchasePaymentTermAsText() { return PaymentTermsAsText(GetPchPayTerms(), false); }
std::string TTblAuxCategory::GetQuotValidityAsText() { return PaymentTermsAsText(GetQuotValidity(), false); }

// ==== Orders and auto-copy ====================================================================

void TTblAuxCategory::SetOrderByCode(std::string_view aFromCode, std::string_view aToCode) {
  SetOrderIndexRange("PRIMARY", {TpKey(aFromCode)}, {TpKey(aToCode)});
}

void TTblAuxCategory::AdjustAutocopySettings(std::string_view aCategoryCode, bool aHasAutoCopy,
                                             std::string_view aTargetCompany, bool aSalesPriceFromTarget,
                                             bool aPurchasePriceFromTarget, bool aCopySalesmanToTarget,
                                             bool aSalesmanInfoFromTarget) {
  SetOrderPrimary();
  if (aCategoryCode.empty() || !SeekExact({TpKey(aCategoryCode)}))
    throw TpExceptionRuntime(Format("AdjustAutocopySettings: category %s not found", {aCategoryCode}));
  FldWrBoolean(HASAUTOCOPY, aHasAutoCopy);
  FldWrString(TARGETCOMPANY, aTargetCompany);
  FldWrBoolean(SALESPRICEFROMTARGET, aSalesPriceFromTarget);
  FldWrBoolean(PURCHASEPRICEFROMTARGET, aPurchasePriceFromTarget);
  FldWrBoolean(COPYSALESMANTOTARGET, aCopySalesmanToTarget);
  FldWrBoolean(SALESMANINFOFROMTARGET, aSalesmanInfoFromTarget);
  Post();
}

bool TTblAuxCategory::AnyAuxCatgTypeHasAutocopy() {
  TpQuery query(System(), "AuxCatAnyAutocopy");
  query.Add("select " + db::QuoteIdentifier("HASAUTOCOPY") + " from " + SQLTableName() + " where " +
            db::QuoteIdentifier("HASAUTOCOPY") + " = ?");
  query.SetParams({int64_t{1}});
  query.Open();
  return !query.Eof();
}

// ==== Certification ===========================================================================

void TTblAuxCategory::BeforeCertifyTable() {
  inherited::BeforeCertifyTable();
  TTblAuxilAct::PublicTable(GetCompany()).SetOrderByCategory();
}

bool TTblAuxCategory::CertifyRecord() {
  if (!inherited::CertifyRecord()) return false;
  const std::string code = FldRdString(CODE);
  if (FldRdString(LEADINGCHR).empty()) {
    FldWrString(LEADINGCHR, kStandardLeadingChr);
    Post();
    CertifyError("no leading character defined, default value was set", csCorrected);
  }
  if (FldRdString(NICKNAME).empty()) {
    FldWrString(NICKNAME, code);
    Post();
    CertifyError("no nickname defined, nickname set as category code", csCorrected);
  }
  if (GetTreeHasChild()) return true;
  if (FldRdString(CHARTACT).empty()) {
    // The grouping account of the first terminal auxiliary filed under it.
    TTblAuxilAct& auxiliaries = TTblAuxilAct::PublicTable(GetCompany());
    auxiliaries.SetOrderByCategory(code);
    if (auxiliaries.HasRecords()) {
      const std::string chart = auxiliaries.FldRdString(TTblAuxilAct::CHARTACT);
      const std::string auxiliary = auxiliaries.FldRdString(TTblAuxilAct::CODE);
      FldWrString(CHARTACT, chart);
      Post();
      CertifyError("no chartact defined (set to %s, chartact of %s, first auxil. using this category)",
                   {chart, auxiliary}, csCorrected);
    } else {
      CertifyError("no chartact defined", csWarning);
    }
    auxiliaries.SetOrderByCategory();
  }
  if (!FldRdBoolean(HASAUTOCOPY)) return true;
  const std::string target = FldRdString(TARGETCOMPANY);
  if (target.empty()) {
    FldWrBoolean(HASAUTOCOPY, false);
    Post();
    CertifyError("no target company specified for autocopy (autocopy is now set to False)", csCorrected);
    return true;
  }
  if (CompanyHasOption(HasAutoCopy)) {
    bool exists = false;
    for (const CompanyContext* company : System().Companies()) exists |= company->CodeUpper() == UpperStr(target);
    if (!exists) CertifyError("target company [%s] specified for autocopy does not exist", {target}, csError);
  } else {
    CertifyError("Company does not have Autocopy option and yet a target company [%s] is specified", {target},
                 csWarning);
  }
  if (target == GetCompany()->CodeUpper()) {
    FldWrBoolean(HASAUTOCOPY, false);
    FldWrString(TARGETCOMPANY, "");
    Post();
    CertifyError("target company for autocopy is the same as source company (autocopy is now set to False)",
                 csCorrected);
  }
  return true;
}

}  // namespace kelm
