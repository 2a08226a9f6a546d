#include "accounting/masters/taxation_group_table.h"

#include "app/core/kelm_user_options.h"

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/currency_setting.h"
#include "accounting/masters/chart_nearest_account.h"
#include "accounting/masters/vat_setting.h"
#include "data/engine/connection.h"
#include "data/engine/sql_dialect.h"
#include "data/engine/table_layout.h"
#include "data/query.h"
#include "data/table_register.h"
#include "foundation/multi_language.h"
#include "foundation/system_clock.h"

namespace kelm {
namespace {

bool SubjectToVAT(const CompanyContext* company) {
  return company && InstalledVatSetting().SubjectToVAT(*company);
}

}  // namespace

TTblTaxGrps::~TTblTaxGrps() {
  PostOrCancelPending();
  chart_.reset();
}

// ==== Declaration =============================================================================

void TTblTaxGrps::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "TaxGrps";
  props.Description = "Taxation Groups";
  props.ObjNameSingular = "Taxation-group";
  props.ObjNamePlural = "Taxation-groups";
  props.MainCodeSize = kCodeSize;
  props.OptionsNeeded = TUserOptionSet{HasAccounting, HasFixedAssets, HasInvoicing, HasGovBudgeting};
  props.Persistence = TblPrsUserData;
  props.DefaultBrowsingForm = "TSelectorTaxGrps";
  props.IsExportTableToBackOff = true;
}

const TpTableClass* TTblTaxGrps::AccountClassFor(const CompanyContext* company, bool auxiliary) {
  if (!SubjectToVAT(company)) return nullptr;
  if (auxiliary) return &TTblAuxilAct::StaticClass();
  return &TTblChartAct::StaticClass();
}

void TTblTaxGrps::DefineField(int fieldNo, const CompanyContext* company) {
  (void)company;
  // An account of the chart, or an auxiliary account when the flag after it is set.
  auto account = [&](const char* name, int flagField, TUserOptionSet options, TpFieldValueProc added = {}) {
    TRuntimeRelationDefinition chart;
    chart.RelationTableClass = &TTblChartAct::StaticClass();
    chart.SQLConditionString = "(%s = 0)";  // booleans are stored as 0 and 1 on both engines
    chart.ConditionFldIndex = flagField;
    chart.OnRelationFailed = rfReportFailure;
    chart.OptionsNeeded = options;
    TRuntimeRelationDefinition auxiliary = chart;
    auxiliary.RelationTableClass = &TTblAuxilAct::StaticClass();
    auxiliary.SQLConditionString = "(%s = 1)";
    TpFieldSpecs& specs = DefFldStrRelatedDyn(name, {chart, auxiliary}, {}, std::move(added),
                                              [flagField](TpCustomTable& t) {
                                                return AccountClassFor(t.GetCompany(), t.FldRdBoolean(flagField));
                                              });
    specs.Size = specs.LargestRelatedSize = std::max(TTblChartAct::kCodeSize, TTblAuxilAct::CodeSize());
  };
  // Values of a field that a restructure adds: copied from another field, or a fixed label.
  auto copyOf = [](int source) -> TpFieldValueProc {
    return [source](TpCustomTable& t, int no, TpFieldValueScope scope) {
      if (scope != fvsRestructFieldAdd) return;
      if (t.FieldPropsPtr(no).Kind == db::pdkBoolean)
        t.FldWrBoolean(no, t.FldRdBoolean(source));
      else
        t.FldWrString(no, t.FldRdString(source));
    };
  };
  auto fixed = [](std::string_view label) -> TpFieldValueProc {
    return [label](TpCustomTable& t, int no, TpFieldValueScope scope) {
      if (scope == fvsRestructFieldAdd) t.FldWrString(no, label);
    };
  };
  const TUserOptionSet invoicing{HasInvoicing};
  const TUserOptionSet notes{HasAccounting, HasGovBudgeting};
  const TUserOptionSet assets{HasFixedAssets};
  const TFieldRoles backOffice{frExportToBackOff};
  const TAmount hundred = TAmount::FromUnits(100);
  switch (fieldNo) {
    case CODE: DefFldString("CODE", kCodeSize, backOffice); break;
    case NAME: DefFldString("NAME", 50, TFieldRoles{frMainDescription, frExportToBackOff}); break;
    case VALIDSINCE: DefFldDate("VALIDSINCE", false, 0, SystemDate()); break;
    case CUSTOMSRATE: DefFldAmount("CUSTOMSRATE", 2, true, TAmount{}, true, hundred); break;
    case VATPCT: DefFldAmount("VATPCT", 2, true, TAmount{}, true, hundred, backOffice); break;
    case CUSTINTLCODE: DefFldString("CUSTINTLCODE", 10); break;
    case EXTRAPARAMETER: DefFldOptionTag("EXTRAPARAMETER", OptionTagSetOf<TExtraParam>()); break;
    case VATIN_ACT: account("VATIN_ACT", VATIN_ISAUX, invoicing); break;
    case VATIN_ISAUX: DefFldBoolean("VATIN_ISAUX"); break;
    case VATIN_LBL: DefFldString("VATIN_LBL", 50); break;
    case VATINCR_ACT: account("VATINCR_ACT", VATINCR_ISAUX, invoicing); break;
    case VATINCR_ISAUX: DefFldBoolean("VATINCR_ISAUX"); break;
    case VATINCR_LBL: DefFldString("VATINCR_LBL", 50); break;
    case VATOUT_ACT: account("VATOUT_ACT", VATOUT_ISAUX, invoicing); break;
    case VATOUT_ISAUX: DefFldBoolean("VATOUT_ISAUX"); break;
    case VATOUT_LBL: DefFldString("VATOUT_LBL", 50); break;
    case DBCRVATIN_ACT: account("DBCRVATIN_ACT", DBCRVATIN_ISAUX, notes, copyOf(VATIN_ACT)); break;
    case DBCRVATIN_ISAUX: DefFldBoolean("DBCRVATIN_ISAUX", {}, copyOf(VATIN_ISAUX)); break;
    case DBCRVATIN_LBL: DefFldString("DBCRVATIN_LBL", 50, {}, copyOf(VATIN_LBL)); break;
    case DBCRVATOUT_ACT: account("DBCRVATOUT_ACT", DBCRVATOUT_ISAUX, notes, copyOf(VATOUT_ACT)); break;
    case DBCRVATOUT_ISAUX: DefFldBoolean("DBCRVATOUT_ISAUX", {}, copyOf(VATOUT_ISAUX)); break;
    case DBCRVATOUT_LBL: DefFldString("DBCRVATOUT_LBL", 50, {}, copyOf(VATOUT_LBL)); break;
    case ISDEFAULTTAXGRP: DefFldBoolean("ISDEFAULTTAXGRP"); break;
    case VATONRTNSALES_ACT: account("VATONRTNSALES_ACT", VATONRTNSALES_ISAUX, invoicing, copyOf(VATOUT_ACT)); break;
    case VATONRTNSALES_ISAUX: DefFldBoolean("VATONRTNSALES_ISAUX", {}, copyOf(VATOUT_ISAUX)); break;
    case VATONRTNSALES_LBL: DefFldString("VATONRTNSALES_LBL", 50, {}, copyOf(VATOUT_LBL)); break;
    case VATONPCHRTN_ACT: account("VATONPCHRTN_ACT", VATONPCHRTN_ISAUX, invoicing, copyOf(VATIN_ACT)); break;
    case VATONPCHRTN_ISAUX: DefFldBoolean("VATONPCHRTN_ISAUX", {}, copyOf(VATIN_ISAUX)); break;
    case VATONPCHRTN_LBL: DefFldString("VATONPCHRTN_LBL", 50, {}, copyOf(VATIN_LBL)); break;
    case VATINACQUI_ACT: account("VATINACQUI_ACT", VATINACQUI_ISAUX, assets, copyOf(VATIN_ACT)); break;
    case VATINACQUI_ISAUX: DefFldBoolean("VATINACQUI_ISAUX", {}, copyOf(VATIN_ISAUX)); break;
    case VATINACQUI_LBL: DefFldString("VATINACQUI_LBL", 50, {}, fixed(kAcquisitionLabel)); break;
    case VATINDISPO_ACT: account("VATINDISPO_ACT", VATINDISPO_ISAUX, assets, copyOf(VATOUT_ACT)); break;
    case VATINDISPO_ISAUX: DefFldBoolean("VATINDISPO_ISAUX", {}, copyOf(VATOUT_ISAUX)); break;
    case VATINDISPO_LBL: DefFldString("VATINDISPO_LBL", 50, {}, fixed(kDisposalLabel)); break;
    case PROPOSEDTAXGRP:
      DefFldBoolean("PROPOSEDTAXGRP", {}, [](TpCustomTable& t, int no, TpFieldValueScope scope) {
        if (scope == fvsRestructFieldAdd) t.FldWrBoolean(no, t.FldRdBoolean(ISDEFAULTTAXGRP));
        if (scope == fvsAppendRegular) t.FldWrBoolean(no, false);
      });
      break;
    case APPLICABLEONITMTYPE:
      DefFldOptionTag("APPLICABLEONITMTYPE", OptionTagSetOf<TItemType>(), {},
                      [](TpCustomTable& t, int no, TpFieldValueScope scope) {
                        if (scope != fvsRestructFieldAdd) return;
                        if (t.CompanyHasOption(HasStock))
                          t.FldWrOptionTag(no, itItem);
                        else if (t.CompanyHasOption(HasInvoicing))
                          t.FldWrOptionTag(no, itService);
                      });
      break;
    default: break;
  }
}

void TTblTaxGrps::DefineIndexes() {
  inherited::DefineIndexes();
  DefineIndexSecondary("ByName", "NAME;CODE");
}

// ==== Class operations ==========================================================================

TAmount TTblTaxGrps::GetCustomRate(std::string_view aCode, const CompanyContext* company) {
  if (aCode.empty()) return TAmount{};
  TTblTaxGrps* found = PublicFind(aCode, company);
  return found ? found->FldRdAmount(CUSTOMSRATE) : TAmount{};
}

std::string TTblTaxGrps::GetProposedTaxGrp(const CompanyContext* company, bool aAllowEmpty) {
  TTblTaxGrps& table = PublicTable(company);
  auto scan = CreateSameCompany<TTblTaxGrps>(table);
  scan->SetOrderPrimary();
  if (scan->HasRecords())
    for (scan->First(); scan->HasRecord() && !scan->Eof(); scan->Next())
      if (scan->FldRdBoolean(PROPOSEDTAXGRP)) return scan->FldRdString(CODE);
  return aAllowEmpty ? std::string() : std::string(kStandardCode);
}

std::string TTblTaxGrps::GetDefaultTaxGrp(const CompanyContext* company) {
  TTblTaxGrps& table = PublicTable(company);
  auto scan = CreateSameCompany<TTblTaxGrps>(table);
  scan->SetOrderPrimary();
  if (scan->HasRecords())
    for (scan->First(); scan->HasRecord() && !scan->Eof(); scan->Next())
      if (scan->FldRdBoolean(ISDEFAULTTAXGRP)) return scan->FldRdString(CODE);
  return {};
}

// ==== Orders and defaults ======================================================================

void TTblTaxGrps::SetOrderByTaxation(std::string_view aFirst, std::string_view aLast) {
  SetOrderIndexRange("PRIMARY", {TpKey(std::string(aFirst))}, {TpKey(std::string(aLast))});
}

void TTblTaxGrps::SetOrderByName() { SetOrderIndex("ByName"); }

void TTblTaxGrps::SetOrderByName(std::string_view aInitials) {
  SetOrderIndex("ByName");
  if (HasRecords()) SeekNearest({TpKey(aInitials)});
}

void TTblTaxGrps::SetOrderByName(std::string_view aFirstInitials, std::string_view aLastInitials) {
  SetOrderIndex("ByName");
  SetRangeFromTo(aFirstInitials, aLastInitials, false);
}

TTblChartAct& TTblTaxGrps::GetTblChartAct() {
  if (!chart_) chart_ = CreateSameCompany<TTblChartAct>(*this);
  return *chart_;
}

std::string TTblTaxGrps::GetNearestChartCode(std::string_view aCode) {
  return FirstTerminalChartCodeUnder(GetTblChartAct(), aCode);
}

void TTblTaxGrps::WriteDefaultTriple(const TVatTriple& triple, std::string_view label) {
  FldWrString(triple.account, GetNearestChartCode(kVatChartNumber));
  FldWrBoolean(triple.isAuxil, false);
  FldWrString(triple.label, label);
}

void TTblTaxGrps::CopyTriple(const TVatTriple& from, const TVatTriple& to) {
  FldWrString(to.account, FldRdString(from.account));
  FldWrBoolean(to.isAuxil, FldRdBoolean(from.isAuxil));
  FldWrString(to.label, FldRdString(from.label));
}

void TTblTaxGrps::DoOnNewRecord() {
  inherited::DoOnNewRecord();
  FldWrDate(VALIDSINCE, SystemDate());
  WriteDefaultTriple(kPurchase, kPurchaseLabel);
  WriteDefaultTriple(kImport, kImportLabel);
  WriteDefaultTriple(kSale, kSaleLabel);
  CopyTriple(kSale, kSalesReturn);
  CopyTriple(kPurchase, kPurchaseReturn);
  WriteDefaultTriple(kCreditNote, kCreditNoteLabel);
  WriteDefaultTriple(kDebitNote, kDebitNoteLabel);
  WriteDefaultTriple(kAcquisition, kAcquisitionLabel);
  WriteDefaultTriple(kDisposal, kDisposalLabel);
}

// ==== The local currency on stock accounts =======================================================

bool TTblTaxGrps::IsStockAccountField(int accountField) {
  return accountField == VATIN_ACT || accountField == VATONPCHRTN_ACT || accountField == VATOUT_ACT ||
         accountField == VATONRTNSALES_ACT || accountField == VATINCR_ACT;
}

std::string TTblTaxGrps::StockAccountCurrencyRefusal(int accountField) {
  if (!IsStockAccountField(accountField)) return {};
  const std::string code = FldRdString(accountField);
  const std::string local = InstalledCurrencySetting().LocalCurrency();
  if (code.empty() || local.empty()) return {};
  const bool auxiliary = FldRdBoolean(accountField + 1);
  TTblCustomAct* account = auxiliary ? static_cast<TTblCustomAct*>(TTblAuxilAct::PublicFind(code, GetCompany()))
                                     : static_cast<TTblCustomAct*>(TTblChartAct::PublicFind(code, GetCompany()));
  if (!account || account->FldRdString(TTblCustomAct::RESTRICT).empty()) return {};
  if (account->IsMovementInCurrencyAllowed(local)) return {};
  return XFormat("currecny %s not allowed for this account ", {local});
}

// ==== The standard group and the default ===========================================================

void TTblTaxGrps::EnsureStandardGroup() {
  SetOrderPrimary();
  if (HasRecords() && SeekExact({TpKey(kStandardCode)})) return;
  Insert();
  FldWrString(CODE, kStandardCode);
  FldWrString(NAME, kStandardName);
  FldWrAmount(VATPCT, TAmount::FromUnits(10));
  Post();
}

void TTblTaxGrps::CreateDefaultRecord() { EnsureStandardGroup(); }

void TTblTaxGrps::NewTableInitialValues() { EnsureStandardGroup(); }

void TTblTaxGrps::SessionInitAfterLogin(TpTableRegister& reg, bool currentOperAccessCompany) const {
  inherited::SessionInitAfterLogin(reg, currentOperAccessCompany);
  auto& table = static_cast<TTblTaxGrps&>(reg.GetPublicTable());
  table.EnsureStandardGroup();
  if (!GetDefaultTaxGrp(reg.FCompany()).empty()) return;
  table.SetTaxGrpAsDefaultOne(kStandardCode);
}

void TTblTaxGrps::ClearOtherDefaults(std::string_view aCode, bool setIt) {
  // One statement over every row: two sessions doing this at once take the
  // rows in the same order, so the second waits for the first and the last
  // one to commit leaves the only default.
  const std::string version = db::QuoteIdentifier(db::kRowVersionColumn);
  const std::string newDefault =
      setIt ? "case when code = ? then 1 else 0 end" : "case when code = ? then isdefaulttaxgrp else 0 end";
  const std::string newProposal = "case when code = ? then proposedtaxgrp else 0 end";
  TpQuery query(System());
  query.Add("update " + SQLTableName() + " set " + version + " = case when isdefaulttaxgrp <> " + newDefault +
            " or proposedtaxgrp <> " + newProposal + " then " + version + " + 1 else " + version + " end, " +
            "isdefaulttaxgrp = " + newDefault + ", proposedtaxgrp = " + newProposal);
  const std::string code(aCode);
  query.SetParams({code, code, code, code});
  query.ExecSQL();
}

bool TTblTaxGrps::SetTaxGrpAsDefaultOne(std::string_view aCode) {
  if (State() != TableState::Browse) Post();
  auto probe = CreateSameCompany<TTblTaxGrps>(*this);
  probe->SetOrderPrimary();
  if (aCode.empty() || !probe->HasRecords() || !probe->SeekExact({TpKey(aCode)})) return false;
  probe.reset();
  db::Transaction transaction(System().Connection());
  ClearOtherDefaults(aCode, true);
  transaction.Commit();
  StampAllRelatedInstancesAsNeedRefresh();
  if (HasRecord()) Refresh();
  return true;
}

void TTblTaxGrps::DoBeforePost() {
  inherited::DoBeforePost();
  if (FldRdBoolean(PROPOSEDTAXGRP) && !FldRdBoolean(ISDEFAULTTAXGRP)) FldWrBoolean(PROPOSEDTAXGRP, false);
}

void TTblTaxGrps::Post() {
  if (State() == TableState::Browse || !FldRdBoolean(ISDEFAULTTAXGRP)) {
    inherited::Post();
    return;
  }
  const std::string code = FldRdString(CODE);
  db::Transaction transaction(System().Connection());
  inherited::Post();
  ClearOtherDefaults(code, false);
  transaction.Commit();
  StampAllRelatedInstancesAsNeedRefresh();
}

// ==== Deletion and code changes ===================================================================

bool TTblTaxGrps::MayDeleteCurrentRecord(std::string& reason) {
  if (FldRdString(CODE) == kStandardCode) {
    reason = XFormat("you cannot delete the standard taxation group");
    return false;
  }
  return inherited::MayDeleteCurrentRecord(reason);
}

bool TTblTaxGrps::AllowChangePrimaryCodeValue(std::string_view newCode, std::string_view oldCode,
                                              std::string& whyNotMessage, bool& autocopyWarningEnabled) {
  if (oldCode == kStandardCode) {
    whyNotMessage = XFormat("you cannot change the code of the standard taxation group");
    return false;
  }
  return inherited::AllowChangePrimaryCodeValue(newCode, oldCode, whyNotMessage, autocopyWarningEnabled);
}

// ==== Certification ===============================================================================

void TTblTaxGrps::BeforeCertifyTable() {
  inherited::BeforeCertifyTable();
  defaultCodeSeen_ = false;
}

void TTblTaxGrps::AfterCertifyTable() {
  if (!defaultCodeSeen_) {
    auto table = CreateSameCompany<TTblTaxGrps>(*this);
    table->EnsureStandardGroup();
  }
  inherited::AfterCertifyTable();
}

bool TTblTaxGrps::CertifyRecord() {
  const bool result = inherited::CertifyRecord();
  if (!result) return false;
  if (FldRdString(CODE) == kStandardCode) defaultCodeSeen_ = true;
  auto store = [this] {
    if (State() != TableState::Browse) Post();
  };
  // Only the default group may be proposed, whether the company applies VAT or not.
  if (FldRdBoolean(PROPOSEDTAXGRP) && !FldRdBoolean(ISDEFAULTTAXGRP)) {
    FldWrBoolean(PROPOSEDTAXGRP, false);
    store();
    CertifyError(
        "taxation group is not default and yet proposed upon creation of a new item. Field PROPOSEDTAXGRP reset to "
        "False",
        csCorrected);
  }
  if (!SubjectToVAT(GetCompany())) return result;
  // An empty account takes the default one, a cleared flag and its label.
  auto account = [&](const TVatTriple& triple, std::string_view label, const char* message) {
    if (!FldRdString(triple.account).empty()) return;
    WriteDefaultTriple(triple, label);
    store();
    CertifyError(message, csCorrected);
  };
  auto copied = [&](const TVatTriple& from, const TVatTriple& to, const char* message) {
    if (!FldRdString(to.account).empty()) return;
    CopyTriple(from, to);
    store();
    CertifyError(message, csCorrected);
  };
  auto label = [&](const TVatTriple& triple, std::string_view text, const char* message) {
    if (!FldRdString(triple.label).empty()) return;
    FldWrString(triple.label, text);
    store();
    CertifyError(message, csCorrected);
  };
  account(kPurchase, kPurchaseLabel, "VAT on purchase account is not specified");
  label(kPurchase, kPurchaseLabel, "label of the VAT on purchase account is not specified");
  copied(kPurchase, kPurchaseReturn, "VAT on return on purchase account is not specified");
  if (CompanyHasOption(HasInvoicing)) {
    account(kImport, kImportLabel, "VAT account, credited on purchase when not crediting supplier, is not specified");
    label(kImport, kImportLabel,
          "label of the VAT account, credited on purchase when not crediting supplier, is not specified");
  }
  account(kSale, kSaleLabel, "VAT on invoice account is not specified");
  label(kSale, kSaleLabel, "label of the VAT on invoice account is not specified");
  copied(kSale, kSalesReturn, "VAT on return on sales account is not specified");
  account(kCreditNote, kCreditNoteLabel, "VAT account on credit note is not specified");
  label(kCreditNote, kCreditNoteLabel, "label of the VAT on credit note is not specified");
  account(kDebitNote, kDebitNoteLabel, "VAT account on debit note is not specified");
  label(kDebitNote, kDebitNoteLabel, "label of the VAT on debit note is not specified");
  return result;
}

}  // namespace kelm
