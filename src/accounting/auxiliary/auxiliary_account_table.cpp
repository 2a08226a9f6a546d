#include "accounting/auxiliary/auxiliary_account_table.h"

#include <functional>

#include "accounting/auxiliary/aux_category_table.h"
#include "accounting/auxiliary/aux_groups_table.h"
#include "accounting/auxiliary/auxiliary_currency_table.h"
#include "accounting/auxiliary/auxiliary_names.h"
#include "accounting/chart_account_table.h"
#include "accounting/currency_table.h"
#include "data/export_needed_flags.h"
#include "accounting/masters/salesman_table.h"
#include "accounting/masters/zone_table.h"
#include "app/core/company.h"
#include "app/core/company_settings.h"
#include "app/core/kelm_user_options.h"
#include "data/table_system.h"
#include "foundation/amount.h"
#include "foundation/strings.h"

namespace kelm {
namespace {

using Give = std::function<void(TTblAuxilAct&, int)>;

TTblAuxilAct& Aux(TpCustomTable& table) { return static_cast<TTblAuxilAct&>(table); }

// Value procedures by the scopes they act on.
TpFieldValueProc UnlessResized(Give give) {
  return [give](TpCustomTable& table, int fieldNo, TpFieldValueScope scope) {
    if (scope != fvsRestructFieldResize) give(Aux(table), fieldNo);
  };
}
TpFieldValueProc WhenAdded(Give give) {
  return [give](TpCustomTable& table, int fieldNo, TpFieldValueScope scope) {
    if (scope == fvsRestructFieldAdd) give(Aux(table), fieldNo);
  };
}

// Written to a field added to existing rows.
TpFieldValueProc AddedAs(bool value) {
  return WhenAdded([value](TTblAuxilAct& t, int no) { t.FldWrBoolean(no, value); });
}
TpFieldValueProc AddedAsCopyOf(int fromField) {
  return WhenAdded([fromField](TTblAuxilAct& t, int no) { t.FldWrBoolean(no, t.FldRdBoolean(fromField)); });
}
TpFieldValueProc NotAFather() {
  return [](TpCustomTable& t, int no, TpFieldValueScope) { t.FldWrBoolean(no, !t.FldRdBoolean(TTblAuxilAct::TREEHASCHILD)); };
}

const TpCompany* AsCompany(const CompanyContext* company) { return dynamic_cast<const TpCompany*>(company); }

TAmount NotBelowZero(TAmount amount) { return amount > TAmount() ? amount : TAmount(); }

}  // namespace

int TTblAuxilAct::CodeSize() {
  if (const TableSystem* system = TableSystem::Current())
    for (const CompanyContext* company : system->Companies())
      if (company->HasOption(HasGovBudgeting)) return kGovBudgetingCodeSize;
  return kCodeSize;
}

TTblAuxilAct::TTblAuxilAct() = default;

TTblAuxilAct::~TTblAuxilAct() {
  FTblAuxGroups.reset();
  FTblAuxCateg.reset();
  FTblAuxilActClone.reset();
}

// ==== Declaration =============================================================================

void TTblAuxilAct::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "AuxilAct";
  props.Description = "Auxiliary Accounts";
  props.ObjNameSingular = "auxiliary account";
  props.ObjNamePlural = "auxiliary accounts";
  props.MainCodeSize = CodeSize();
  props.Persistence = TblPrsUserData;
  props.PartnerTableClass = &TTblAuxilCur::StaticClass();
  props.DefaultBrowsingForm = "TSelectorAuxiliary";
  props.IncludeInBrchExpImp = true;
  props.IsExportTableToBackOff = true;
}

void TTblAuxilAct::DefineField(int fieldNo, const CompanyContext* company) {
  const int codeSize = CodeSize();
  // The tree fields take the code width of this system: while the table's own
  // register is being made, the declared properties may be another system's.
  switch (fieldNo) {
    case CODE: DefFldString("CODE", codeSize, TFieldRoles{frExportable, frExportToBackOff}); return;
    case TREELEADER: DefFldString("TREELEADER", codeSize - 1, TFieldRoles{frExportable}); return;
    case TREEFATHER: DefFldString("TREEFATHER", codeSize - 1, TFieldRoles{frExportable}); return;
    default: break;
  }
  inherited::DefineField(fieldNo, company);
  const TFieldRoles es{frExportable, frOnValueModifStampToExptToBch};
  const TFieldRoles ebs{frExportable, frExportToBackOff, frOnValueModifStampToExptToBch};
  const TFieldRoles ems{frExportable, frMimeEncodeAtExport, frOnValueModifStampToExptToBch};
  const TFieldRoles stampOnly{frOnValueModifStampToExptToBch};
  auto boolean = [&](const char* name, TpFieldValueProc proc = {}) { DefFldBoolean(name, es, std::move(proc)); };
  auto anySign = [&](const char* name) { DefFldAmount(name, 2, fariPosZeroNeg); };
  auto percent = [&](const char* name, TFieldRoles roles) {
    DefFldAmount(name, 2, true, TAmount(), true, TAmount::FromUnits(100), roles);
  };
  auto selfRelated = [&](const char* name) {
    TpFieldSpecs& s = DefFldStrRelated(name, StaticClass(), es, TRelationOptions{roAllowEmptySlave}, rfClearField);
    s.Size = codeSize;
    s.LargestRelatedSize = codeSize;
  };
  switch (fieldNo) {
    case ADDRESS: DefFldString("ADDRESS", 50, ebs); break;
    case ADDRESS2: DefFldString("ADDRESS2", 50, ebs); break;
    case ADDRESS_SAMEAS: boolean("ADDRESS_SAMEAS"); break;
    case CATEGORY:
      DefFldStrRelated("CATEGORY", TTblAuxCategory::StaticClass(), es,
                       TRelationOptions{roAllowEmptySlaveInTreeFather}, rfAutoAssignMaster);
      break;
    case CHARTACT:
      DefFldStrRelated("CHARTACT", TTblChartAct::StaticClass(), es, TRelationOptions{roAllowEmptySlaveInTreeFather},
                       rfReportFailure);
      break;
    case ZONE:
      DefFldStrRelated("ZONE", TTblZone::StaticClass(), es, TRelationOptions{roAllowEmptySlave}, rfAutoAssignMaster);
      break;
    case ROUTERANK: DefFldInt32("ROUTERANK", -2147483647, 2147483647, es); break;
    case HASXACTION: DefFldBoolean("HASXACTION", stampOnly); break;
    case DCHUSDOK: DefFldBoolean("DCHUSDOK", stampOnly, NotAFather()); break;
    case DCHLBPOK: DefFldBoolean("DCHLBPOK", stampOnly, NotAFather()); break;
    case HASCREDIT: DefFldBoolean("HASCREDIT", ebs); break;
    case CREDITMAX: DefFldAmount("CREDITMAX", 2, fariPosZero, ebs); break;
    case CREDITCUR: DefFldStrRelated("CREDITCUR", TTblCurrency::StaticClass(), ebs, {}, rfAllowFailure); break;
    case SALPRCCAT: boolean("SALPRCCAT"); break;
    case SALPRCCAT_SAMEAS: boolean("SALPRCCAT_SAMEAS"); break;
    case SALPRCMODE: DefFldOptionTag("SALPRCMODE", OptionTagSetOf<TAuxPricingMode>(), es); break;
    case SALPRCMODE_SAMEAS: boolean("SALPRCMODE_SAMEAS"); break;
    case SALPRCPARM: DefFldAmount("SALPRCPARM", 2, fariPosZero, es); break;
    case SALPRCPARM_SAMEAS: boolean("SALPRCPARM_SAMEAS"); break;
    case PTERMKIND: DefFldOptionTag("PTERMKIND", OptionTagSetOf<TPaymentTermsKind>(), es); break;
    case PTERMKIND_SAMEAS: boolean("PTERMKIND_SAMEAS"); break;
    case PTERMWAIT: DefFldInt16("PTERMWAIT", -32767, 32767, es); break;
    // A day of the month: nothing under 1 (the stored width ends the top).
    case PTERMSYNC: DefFldInt16("PTERMSYNC", 1, 32767, es); break;
    case PTERMDAYOFWEEK: DefFldOptionTag("PTERMDAYOFWEEK", OptionTagSetOf<TDayOfWeek>(), es); break;
    case SALPRTINV: boolean("SALPRTINV"); break;
    case SALPRTINV_SAMEAS: boolean("SALPRTINV_SAMEAS"); break;
    case SALPRTDLY: boolean("SALPRTDLY"); break;
    case SALPRTDLY_SAMEAS: boolean("SALPRTDLY_SAMEAS"); break;
    case SALVCHLBL: DefFldOptionTag("SALVCHLBL", OptionTagSetOf<TActVchLabelGen>(), es); break;
    case SALVCHLBL_SAMEAS: boolean("SALVCHLBL_SAMEAS"); break;
    case INVSALEMAN: boolean("INVSALEMAN"); break;
    case INVSALEMAN_SAMEAS: boolean("INVSALEMAN_SAMEAS"); break;
    case INVITMCODE: DefFldOptionTag("INVITMCODE", OptionTagSetOf<TInvItemCode>(), es); break;
    case INVITMCODE_SAMEAS: boolean("INVITMCODE_SAMEAS"); break;
    case INVITMCAT: boolean("INVITMCAT"); break;
    case INVITMCAT_SAMEAS: boolean("INVITMCAT_SAMEAS"); break;
    case INVDISCFMT: DefFldOptionTag("INVDISCFMT", OptionTagSetOf<TDiscountPrtFmt>(), es); break;
    case INVDISCFMT_SAMEAS: boolean("INVDISCFMT_SAMEAS"); break;
    case INVDISCOUNT: percent("INVDISCOUNT", ebs); break;
    case INVDISCOUNT_SAMEAS: boolean("INVDISCOUNT_SAMEAS"); break;
    case INVVALDATE: boolean("INVVALDATE"); break;
    case INVVALDATE_SAMEAS: boolean("INVVALDATE_SAMEAS"); break;
    case INVREUNPAY: boolean("INVREUNPAY"); break;
    case INVREUNPAY_SAMEAS: boolean("INVREUNPAY_SAMEAS"); break;
    case INVRERCPTS: boolean("INVRERCPTS"); break;
    case INVRERCPTS_SAMEAS: boolean("INVRERCPTS_SAMEAS"); break;
    case INVREBROTH: boolean("INVREBROTH"); break;
    case INVREBROTH_SAMEAS: boolean("INVREBROTH_SAMEAS"); break;
    case CLIENTORDPRC: boolean("CLIENTORDPRC", AddedAs(true)); break;
    case CLIENTORDPRC_SAMEAS: boolean("CLIENTORDPRC_SAMEAS"); break;
    case SUPORDPRC: boolean("SUPORDPRC"); break;
    case SUPORDPRC_SAMEAS: boolean("SUPORDPRC_SAMEAS"); break;
    case SUPORDITMCODE: DefFldOptionTag("SUPORDITMCODE", OptionTagSetOf<TSupItemCode>(), es); break;
    case SUPORDITMCODE_SAMEAS: boolean("SUPORDITMCODE_SAMEAS"); break;
    case ISADMINISTRATIVE:
      boolean("ISADMINISTRATIVE", WhenAdded([](TTblAuxilAct& t, int no) { t.FldWrBoolean(no, !t.GetTreeHasChild()); }));
      break;
    // A plain code while there are no price lists (stock is not built).
    case PRICELIST: DefFldString("PRICELIST", kPriceListWidth, es); break;
    case PRICELIST_SAMEAS: boolean("PRICELIST_SAMEAS"); break;
    case PRICELISTPERCATG: boolean("PRICELISTPERCATG"); break;
    case PRICELISTPERCATG_SAMEAS: boolean("PRICELISTPERCATG_SAMEAS"); break;
    case USELASTPRICE: boolean("USELASTPRICE"); break;
    case USELASTPRICE_SAMEAS: boolean("USELASTPRICE_SAMEAS"); break;
    case PRICENOTOLDERTHANDAYS:
      DefFldInt16("PRICENOTOLDERTHANDAYS", 1, 500, es, WhenAdded([](TTblAuxilAct& t, int no) { t.FldWrInteger(no, 30); }));
      break;
    case INCLUDEPOSTDATEDCHQ: boolean("INCLUDEPOSTDATEDCHQ", AddedAs(true)); break;
    case BALANCECOMPUTE_SAMEAS: boolean("BALANCECOMPUTE_SAMEAS"); break;
    case CHQPOSTDATEDUNTIL: DefFldOptionTag("CHQPOSTDATEDUNTIL", OptionTagSetOf<TChqPostdatedUntil>(), es); break;
    case DESCTOPRINTONXACTION:
      DefFldOptionTag("DESCTOPRINTONXACTION", OptionTagSetOf<TItemDescriptionToPrintOnXaction>(), es);
      break;
    case DESCTOPRTONXACTION_SAMEAS: boolean("DESCTOPRTONXACTION_SAMEAS"); break;
    case PCHDISCOUNT: percent("PCHDISCOUNT", es); break;
    case PCHDISCOUNT_SAMEAS: boolean("PCHDISCOUNT_SAMEAS"); break;
    case PRINTPREVIOUSBALANCE: boolean("PRINTPREVIOUSBALANCE"); break;
    // Salesmen exist where the company invoices.
    case DEFAULTSALESMAN:
      if (company && company->HasOption(HasInvoicing))
        DefFldStrRelated("DEFAULTSALESMAN", TTblSalesman::StaticClass(), es, TRelationOptions{roAllowEmptySlave},
                         rfReportFailure);
      else
        DefFldString("DEFAULTSALESMAN", kSalesmanWidth, es);
      break;
    case SALESMAN_SAMEAS: boolean("SALESMAN_SAMEAS"); break;
    case ADMINSTRATIVENAME:
      DefFldString("ADMINSTRATIVENAME", 50, es,
                   // The account's own name until the administrative accounts are certified.
                   WhenAdded([](TTblAuxilAct& t, int no) { t.FldWrString(no, t.GetActName()); }),
                   [this](const std::string& group) { return HasRightToSeeIdentity(group); });
      break;
    case PRTCODEONSTKXACT:
      boolean("PRTCODEONSTKXACT", UnlessResized([](TTblAuxilAct& t, int no) { t.FldWrBoolean(no, true); }));
      break;
    case PRTCODEONSTKXACT_SAMEAS:
      boolean("PRTCODEONSTKXACT_SAMEAS", UnlessResized([](TTblAuxilAct& t, int no) { t.FldWrBoolean(no, false); }));
      break;
    case PRTDLVITMCATALOG: boolean("PRTDLVITMCATALOG"); break;
    case PRTDLVITMCATALOG_SAMEAS: boolean("PRTDLVITMCATALOG_SAMEAS"); break;
    case UPRICEDISCOUNTED: boolean("UPRICEDISCOUNTED"); break;
    case UPRICEDISCOUNTED_SAMEAS: boolean("UPRICEDISCOUNTED_SAMEAS"); break;
    case INCLPENDDELVINBAL: boolean("INCLPENDDELVINBAL"); break;
    case SMARTNAME:
      DefFldString("SMARTNAME", 103, TFieldRoles{frMainDescription, frExportable, frSmartDescription,
                                                 frOnValueModifStampToExptToBch},
                   WhenAdded([](TTblAuxilAct& t, int no) {
                     t.FldWrString(no, AuxSmartName(t.FldRdString(ADMINSTRATIVENAME), t.GetActName()));
                   }),
                   [this](const std::string& group) { return HasRightToSeeIdentity(group); });
      break;
    case EXPORTNEEDED: DefFldString("EXPORTNEEDED", kBranchFlagPositions); break;
    case UNPAIDINVAMNTINBASE: anySign("UNPAIDINVAMNTINBASE"); break;
    case PCHPTERMKIND: DefFldOptionTag("PCHPTERMKIND", OptionTagSetOf<TPaymentTermsKind>(), es); break;
    case PCHPTERMKIND_SAMEAS: boolean("PCHPTERMKIND_SAMEAS"); break;
    case PCHPTERMWAIT: DefFldInt16("PCHPTERMWAIT", -32767, 32767, es); break;
    case PCHPTERMSYNC: DefFldInt16("PCHPTERMSYNC", -32767, 32767, es); break;
    case PCHPTERMDAYOFWEEK: DefFldOptionTag("PCHPTERMDAYOFWEEK", OptionTagSetOf<TDayOfWeek>(), es); break;
    case NAME_FRMT_TOPRINT:
      DefFldOptionTag("NAME_FRMT_TOPRINT", OptionTagSetOf<TAuxNameFrmtToPrint>(), es, {},
                      [](TpCustomTable& t, std::vector<bool>& enabled) { Aux(t).EnableAuxilNameToPrtOptions(enabled); });
      break;
    case ADDRESSMEMO:
      DefFldMemo("ADDRESSMEMO", ems, WhenAdded([](TTblAuxilAct& t, int no) {
                   t.FldWrMemo(no, t.FldRdString(ADDRESS) + "\r" + t.FldRdString(ADDRESS2));
                 }));
      break;
    case CHARGEONCHQRJC: boolean("CHARGEONCHQRJC"); break;
    case ITMCATLGPROFORMA: boolean("ITMCATLGPROFORMA", AddedAsCopyOf(INVITMCAT)); break;
    case ITMCATLGPROFORMA_SAMEAS: boolean("ITMCATLGPROFORMA_SAMEAS", AddedAsCopyOf(INVITMCAT_SAMEAS)); break;
    case ITMCATLGCLIORDER: boolean("ITMCATLGCLIORDER", AddedAsCopyOf(INVITMCAT)); break;
    case ITMCATLGCLIORDER_SAMEAS: boolean("ITMCATLGCLIORDER_SAMEAS", AddedAsCopyOf(INVITMCAT_SAMEAS)); break;
    case ITMCATLGSUPORDER: boolean("ITMCATLGSUPORDER"); break;
    case ITMCATLGSUPORDER_SAMEAS: boolean("ITMCATLGSUPORDER_SAMEAS"); break;
    case UNPAIDPCHAMNTINBASE: anySign("UNPAIDPCHAMNTINBASE"); break;
    case WARNINGMESSAGE: DefFldMemo("WARNINGMESSAGE", ems); break;
    case SUPPLIERLEADTIME: DefFldInt16("SUPPLIERLEADTIME", 1, 500, es); break;
    case SUPPLIERLEADTIME_SAMEAS: boolean("SUPPLIERLEADTIME_SAMEAS"); break;
    case SUPPLIERLEADTIMEKIND: DefFldOptionTag("SUPPLIERLEADTIMEKIND", OptionTagSetOf<TTimePeriodKind>(), es); break;
    case PRTVALDATEPCHORDS: boolean("PRTVALDATEPCHORDS", AddedAs(true)); break;
    case PRTVALDATEPCHORDS_SAMEAS: boolean("PRTVALDATEPCHORDS_SAMEAS"); break;
    case ITMIMGINV: boolean("ITMIMGINV"); break;
    case ITMIMGINV_SAMEAS: boolean("ITMIMGINV_SAMEAS"); break;
    case ITMIMGPROFORMA: boolean("ITMIMGPROFORMA"); break;
    case ITMIMGPROFORMA_SAMEAS: boolean("ITMIMGPROFORMA_SAMEAS"); break;
    case ITMIMGCLIORDER: boolean("ITMIMGCLIORDER"); break;
    case ITMIMGCLIORDER_SAMEAS: boolean("ITMIMGCLIORDER_SAMEAS"); break;
    case ITMIMGSUPORDER: boolean("ITMIMGSUPORDER"); break;
    case ITMIMGSUPORDER_SAMEAS: boolean("ITMIMGSUPORDER_SAMEAS"); break;
    case ITMIMGDLV: boolean("ITMIMGDLV"); break;
    case ITMIMGDLV_SAMEAS: boolean("ITMIMGDLV_SAMEAS"); break;
    case INVSALESMAN:
      DefFldOptionTag("INVSALESMAN", OptionTagSetOf<TInvSalesman>(), es, WhenAdded([](TTblAuxilAct& t, int) {
                        t.SetInvSalesman(t.FldRdBoolean(INVSALEMAN) ? isSalesmanName : isNone);
                      }));
      break;
    case ISLATEPAYMGRACEPERIOD: boolean("ISLATEPAYMGRACEPERIOD"); break;
    case LATEPAYMGRACEPERIOD: DefFldInt16("LATEPAYMGRACEPERIOD", 1, 9999, es); break;
    case CONTACTID: DefFldSerialID("CONTACTID", stampOnly); break;
    case OVERRIDEADDRESS: DefFldBoolean("OVERRIDEADDRESS", stampOnly); break;
    case UNPAIDINVAMNTINLOCAL: anySign("UNPAIDINVAMNTINLOCAL"); break;
    case UNPAIDPCHAMNTINLOCAL: anySign("UNPAIDPCHAMNTINLOCAL"); break;
    case THRESHOLDAMTFORGRACE: anySign("THRESHOLDAMTFORGRACE"); break;
    case QUOTVALIDITYKIND:
      DefFldOptionTag("QUOTVALIDITYKIND", OptionTagSetOf<TPaymentTermsKind>(), es,
                      WhenAdded([](TTblAuxilAct& t, int) { t.SetQuotValidityKind(ptImmediate); }));
      break;
    case QUOTVALIDITYKIND_SAMEAS: boolean("QUOTVALIDITYKIND_SAMEAS", AddedAs(false)); break;
    case QUOTVALIDITYWAIT:
      DefFldInt16("QUOTVALIDITYWAIT", -32767, 32767, es, WhenAdded([](TTblAuxilAct& t, int no) { t.FldWrInteger(no, 0); }));
      break;
    case QUOTVALIDITYSYNC:
      DefFldInt16("QUOTVALIDITYSYNC", -32767, 32767, es, WhenAdded([](TTblAuxilAct& t, int no) { t.FldWrInteger(no, 0); }));
      break;
    case QUOTVALIDITYDAYOFWEEK:
      DefFldOptionTag("QUOTVALIDITYDAYOFWEEK", OptionTagSetOf<TDayOfWeek>(), es,
                      WhenAdded([](TTblAuxilAct& t, int) { t.SetDoQuotValidityWeek(dwMonday); }));
      break;
    case ATTACHLINK: DefFldMemo("ATTACHLINK", ems); break;
    case UNPAIDACQUIAMNTINLOCAL: anySign("UNPAIDACQUIAMNTINLOCAL"); break;
    case UNPAIDACQUIAMNTINBASE: anySign("UNPAIDACQUIAMNTINBASE"); break;
    case ITMCATLGPURCHASE: boolean("ITMCATLGPURCHASE"); break;
    case ITMCATLGPURCHASE_SAMEAS: boolean("ITMCATLGPURCHASE_SAMEAS"); break;
    case ITMCATLGRECEPTION: boolean("ITMCATLGRECEPTION"); break;
    case ITMCATLGRECEPTION_SAMEAS: boolean("ITMCATLGRECEPTION_SAMEAS"); break;
    case ALIASCODE: DefFldString("ALIASCODE", kCodeSize); break;
    case DISCONTDATE: DefFldDate("DISCONTDATE", true).Roles = ebs; break;
    case MINISTRYOFFINANCENBR: DefFldString("MINISTRYOFFINANCENBR", 25, es); break;
    case MINOFFINANCENBR_SAMEAS: boolean("MINOFFINANCENBR_SAMEAS"); break;
    case VATACCOUNT: selfRelated("VATACCOUNT"); break;
    case VATACCOUNTSRVITM: selfRelated("VATACCOUNTSRVITM"); break;
    default: break;
  }
}

void TTblAuxilAct::DefineCalcFields() {
  inherited::DefineCalcFields();
  DefCalcFieldAmount("INVBALTOALOCATE", 2, [](TpCustomTable& t, int) { return Aux(t).InvBalToAllocate(); });
  DefCalcFieldAmount("PCHBALTOALOCATE", 2, [](TpCustomTable& t, int) { return Aux(t).PchBalToAllocate(); });
  DefCalcFieldString(
      "SMARTERNAME", kSmarterNameWidth,
      [](TpCustomTable& t, int) {
        return AuxSmarterName(t.FldRdString(ADMINSTRATIVENAME), Aux(t).GetActName(), t.FldRdString(SMARTNAME));
      },
      TFieldRoles{frSmartDescription}, [this](const std::string& group) { return HasRightToSeeIdentity(group); });
  DefCalcFieldAmount("ACQUIBALTOALOCATE", 2, [](TpCustomTable& t, int) { return Aux(t).AcquiBalToAllocate(); });
}

void TTblAuxilAct::DefineIndexes() {
  inherited::DefineIndexes();
  const TIndexOptions caseless{ixCaseInsensitive};
  DefineIndexSecondary("ZoneRoute", "TREEHASCHILD;ZONE;ROUTERANK");
  DefineIndexSecondary("ByZone", "TREEHASCHILD;ZONE;CODE");
  DefineIndexSecondary("ByCategory", "TREEHASCHILD;CATEGORY;CODE");
  DefineIndexSecondary("ByGrpAct", "TREEHASCHILD;CHARTACT;CODE");
  DefineIndexSecondary("ByName", "NAME;CODE", caseless);
  DefineIndexSecondary("ByContactId", "CONTACTID;CODE");
  DefineIndexSecondary("ByAministrative", "ISADMINISTRATIVE;CODE");
  DefineIndexSecondary("BySmartName", "SMARTNAME;CODE", caseless);
  DefineIndexSecondary("BySmartNameTerm", "TREEHASCHILD;SMARTNAME;CODE", caseless);
  DefineIndexSecondary("Alias", "ALIASCODE;CODE");
}

void TTblAuxilAct::DoOnNewRecord() {
  inherited::DoOnNewRecord();
  FldWrBoolean(INCLUDEPOSTDATEDCHQ, true);
  FldWrInteger(PRICENOTOLDERTHANDAYS, 30);
  SetInvItemCode(icOurCode);
  // Records that arrive from elsewhere keep the flags they bring.
  const TpCompany* company = AsCompany(GetCompany());
  const bool importing = company && company->InTheScopeofDataImport();
  if (importing || IsCertifying() || GetCertifyStage() != csNotCertified) return;
  SetExportNeeded(ExportNeededTemplate(efToBeExported));
  FldWrBoolean(PRICELISTPERCATG, true);
}

// ==== The row =================================================================================

void TTblAuxilAct::SetIsAdministrative(bool value) {
  const bool changed = value != FldRdBoolean(ISADMINISTRATIVE);
  // The write may begin the edit, which starts without changes.
  FldWrBoolean(ISADMINISTRATIVE, value);
  FIsAdminChanged = changed;
}

std::string TTblAuxilAct::GetExportNeeded() { return PaddedExportFlags(FldRdString(EXPORTNEEDED)); }

void TTblAuxilAct::SetExportNeeded(std::string_view value) { FldWrString(EXPORTNEEDED, PaddedExportFlags(value)); }

TAmount TTblAuxilAct::InvBalToAllocate() {
  const TpCompany* company = AsCompany(GetCompany());
  const bool local = company && company->Settings().GetAllocationInLocalCurrency();
  const TAmount unpaid = FldRdAmount(local ? UNPAIDINVAMNTINLOCAL : UNPAIDINVAMNTINBASE);
  return NotBelowZero(unpaid + (local ? GetLBPbal() : GetUSDbal()));
}

TAmount TTblAuxilAct::PchBalToAllocate() {
  const TpCompany* company = AsCompany(GetCompany());
  const bool local = company && company->Settings().GetAllocationInLocalCurrency();
  TAmount unpaid = FldRdAmount(local ? UNPAIDPCHAMNTINLOCAL : UNPAIDPCHAMNTINBASE);
  if (CompanyHasOption(HasFixedAssets)) unpaid = unpaid + FldRdAmount(local ? UNPAIDACQUIAMNTINLOCAL : UNPAIDACQUIAMNTINBASE);
  return NotBelowZero(unpaid - (local ? GetLBPbal() : GetUSDbal()));
}

TAmount TTblAuxilAct::AcquiBalToAllocate() {
  const TpCompany* company = AsCompany(GetCompany());
  const bool local = company && company->Settings().GetAllocationInLocalCurrency();
  TAmount unpaid = FldRdAmount(local ? UNPAIDACQUIAMNTINLOCAL : UNPAIDACQUIAMNTINBASE);
  if (CompanyHasOption(HasInvoicing)) unpaid = unpaid + FldRdAmount(local ? UNPAIDPCHAMNTINLOCAL : UNPAIDPCHAMNTINBASE);
  return NotBelowZero(unpaid - (local ? GetLBPbal() : GetUSDbal()));
}

// ==== Orders and ranges =======================================================================

void TTblAuxilAct::SetOrderByCategoryId() { SetOrderIndex("ByContactId"); }

void TTblAuxilAct::SetOrderByName() { SetOrderIndex("ByName"); }

void TTblAuxilAct::SetOrderByName(std::string_view aFromName, std::string_view aToName) {
  SetOrderIndex("ByName");
  SetRangeFromTo(aFromName, aToName, false);
}

void TTblAuxilAct::SetOrderByZone() { SetOrderIndexKeys("ByZone", {TpKey::Boolean(false)}); }

void TTblAuxilAct::SetOrderByZone(std::string_view aZone) {
  SetOrderIndexKeys("ByZone", {TpKey::Boolean(false), TpKey(aZone)});
}

void TTblAuxilAct::SetOrderByZone(std::string_view aFromZone, std::string_view aToZone) {
  SetOrderIndexRange("ByZone", {TpKey::Boolean(false), TpKey(aFromZone)}, {TpKey::Boolean(false), TpKey(aToZone)});
}

void TTblAuxilAct::SetOrderByZone(std::string_view aFromZone, std::string_view aToZone, std::string_view aFromCode,
                                  std::string_view aToCode) {
  if (aFromZone != aToZone) {
    SetOrderByZone(aFromZone, aToZone);
    return;
  }
  SetOrderIndexRange("ByZone", {TpKey::Boolean(false), TpKey(aFromZone), TpKey(aFromCode)},
                     {TpKey::Boolean(false), TpKey(aToZone), TpKey(aToCode)});
}

bool TTblAuxilAct::SetRangeByZone(std::string_view aZone) {
  return SetRangeUponBaseAndFromTo("ByZone", false, aZone, true);
}

void TTblAuxilAct::SetOrderByCategory() { SetOrderIndexKeys("ByCategory", {TpKey::Boolean(false)}); }

void TTblAuxilAct::SetOrderByCategory(std::string_view aCategory) {
  SetOrderIndexKeys("ByCategory", {TpKey::Boolean(false), TpKey(aCategory)});
}

void TTblAuxilAct::SetOrderByCategory(std::string_view aFromCategory, std::string_view aToCategory) {
  SetOrderIndexRange("ByCategory", {TpKey::Boolean(false), TpKey(aFromCategory)},
                     {TpKey::Boolean(false), TpKey(aToCategory)});
}

bool TTblAuxilAct::SetRangeByCategory(std::string_view aCategory) {
  return SetRangeUponBaseAndFromTo("ByCategory", false, aCategory, true);
}

void TTblAuxilAct::SetOrderByChartAct() { SetOrderIndexKeys("ByGrpAct", {TpKey::Boolean(false)}); }

void TTblAuxilAct::SetOrderByChartAct(std::string_view aChartAct) {
  SetOrderIndexKeys("ByGrpAct", {TpKey::Boolean(false), TpKey(aChartAct)});
}

void TTblAuxilAct::SetOrderByAdministrative() { SetOrderIndexKeys("ByAministrative", {TpKey::Boolean(true)}); }

void TTblAuxilAct::SetOrderBySmartName(bool aHasChild) {
  SetOrderIndexKeys("BySmartNameTerm", {TpKey::Boolean(aHasChild)});
}

void TTblAuxilAct::SetOrderBySmartName() { SetOrderIndex("BySmartName"); }

void TTblAuxilAct::SetOrderBySmartName(std::string_view aFromName, std::string_view aToName) {
  SetOrderIndex("BySmartName");
  SetRangeFromTo(aFromName, aToName, false);
}

bool TTblAuxilAct::IsAuxilInZoneRange(std::string_view aFromZone, std::string_view aToZone, bool aAcceptNoZone) {
  const std::string own = FldRdString(CODE);
  auto& pub = static_cast<TTblAuxilAct&>(PublicTableOf(StaticClass(), GetCompany()));
  pub.SetOrderPrimary();
  if (own.empty() || !pub.SeekExact({TpKey(own)})) return false;
  std::string father = own;
  while (!pub.IsLastRecord()) {
    pub.Next();
    if (pub.GetTreeHasChild()) {
      if (pub.FldRdString(TREEFATHER) != father) return false;
      father = pub.FldRdString(CODE);
      continue;
    }
    const std::string zone = pub.FldRdString(ZONE);
    const bool qualifies = zone.empty() ? aAcceptNoZone : StrInRange(zone, aFromZone, aToZone);
    if (qualifies && pub.FldRdString(TREEFATHER) == father) return true;
    father = own;
  }
  return false;
}

// ==== The account base's questions ============================================================

void TTblAuxilAct::OrderJournalForActBalance(TpCustomTable& journalLines, TJournalRangeEdges& edges) {
  std::string low = FldRdString(CODE);
  std::string high = low;
  // The account with every account below it.
  ClassType().Prototype().SetRangeFromToAdjustKeys(low, high, true, GetCompany());
  journalLines.SetOrderIndexRange("Auxil", {TpKey(low)}, {TpKey(high)});
  edges.low = {TpKey(low)};
  edges.high = {TpKey(high)};
  journalLines.First();
}

TTblAuxilAct& TTblAuxilAct::GetTableAuxilActClone() {
  if (!FTblAuxilActClone) FTblAuxilActClone = CreateSameCompany<TTblAuxilAct>(*this);
  return *FTblAuxilActClone;
}

TTblAuxCategory& TTblAuxilAct::GetTableAuxCateg() {
  if (!FTblAuxCateg) FTblAuxCateg = CreateSameCompany<TTblAuxCategory>(*this);
  return *FTblAuxCateg;
}

TTblAuxGroups& TTblAuxilAct::GetTblAuxGroups() {
  if (!FTblAuxGroups) FTblAuxGroups = CreateSameCompany<TTblAuxGroups>(*this);
  return *FTblAuxGroups;
}

}  // namespace kelm
