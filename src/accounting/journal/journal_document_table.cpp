#include "accounting/journal/journal_document_table.h"

#include <cctype>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/auxiliary/auxiliary_currency_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/chart_currency_table.h"
#include "accounting/journal/cost_center_journal_table.h"
#include "accounting/journal/journal_line_table.h"
#include "accounting/journal/journal_neighbours.h"
#include "accounting/masters/cost_center_table.h"
#include "app/core/company_settings.h"
#include "app/core/kelm_user_options.h"
#include "data/company_context.h"
#include "data/data_services.h"
#include "data/engine/table_cursor.h"
#include "data/table_register.h"
#include "data/table_system.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/system_clock.h"

namespace kelm {

namespace {

// A value procedure that acts only when a restructure adds its field.
TpFieldValueProc OnFieldAdded(std::function<void(TTblJrnlDoc& doc, int field)> fill) {
  return [fill = std::move(fill)](TpCustomTable& table, int field, TpFieldValueScope scope) {
    if (scope == fvsRestructFieldAdd) fill(static_cast<TTblJrnlDoc&>(table), field);
  };
}

}  // namespace

TTblJrnlDoc::TTblJrnlDoc() = default;
TTblJrnlDoc::~TTblJrnlDoc() = default;

// ==== Declaration =============================================================================

void TTblJrnlDoc::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "JrnlDoc";
  props.Description = "accounting journal, vouchers";
  props.ObjNameSingular = "voucher";
  props.ObjNamePlural = "vouchers";
  props.Persistence = TblPrsUserData;
  props.OptionsNeeded = TUserOptionSet{HasAccounting, HasFixedAssets, HasInvoicing, HasGovBudgeting};
  // Deleting a voucher logs its own event.
  props.DeleteOptions = {};
  props.PartnerTableClass = &TTblJrnlLin::StaticClass();
  props.IncludeInBrchExpImp = true;
}

void TTblJrnlDoc::DefineField(int fieldNo, const CompanyContext* company) {
  inherited::DefineField(fieldNo, company);
  const TFieldRoles exportable{frExportable};
  switch (fieldNo) {
    case DESCRIP: DefFldString("DESCRIP", 50, exportable); break;
    case LINKMODULE:
      DefFldOptionTag("LINKMODULE", OptionTags(TJrlModule{}), exportable, {},
                      [](TpCustomTable&, std::vector<bool>& enabled) {
                        for (int m = 0; m < kJrlModuleCount && m < static_cast<int>(enabled.size()); ++m)
                          if (IsHiddenJrlModule(static_cast<TJrlModule>(m))) enabled[static_cast<std::size_t>(m)] = false;
                      });
      break;
    case OKMATCH: DefFldBoolean("OKMATCH", exportable); break;
    case BOFFAUTHOR: DefFldString("BOFFAUTHOR", 8, exportable); break;
    case JRNLTYPE:
      DefFldString("JRNLTYPE", kJournalTypeCodeWidth, exportable, OnFieldAdded([](TTblJrnlDoc& doc, int field) {
                     if (JrnlTypeJrlModules.Contains(doc.GetModule())) doc.FldWrString(field, kStandardJournalType);
                   }));
      break;
    case CCGLOBALINPUT:
      DefFldBoolean("CCGLOBALINPUT", exportable,
                    OnFieldAdded([](TTblJrnlDoc& doc, int field) { doc.FldWrBoolean(field, true); }));
      break;
    default: break;
  }
}

void TTblJrnlDoc::DefineIndexes() {
  inherited::DefineIndexes();
  DefineIndexSecondary("VchNoMatching", "OKMATCH;INPUTDATE;SERIALID");
  DefineIndexSecondary("LnkModule", "LINKMODULE;INPUTDATE;SERIALID");
}

void TTblJrnlDoc::AjustmentToDoOnExtraFldCreation() {
  // Old records may hold an empty or blank type and module.
  auto blank = [&](int field) {
    const std::string* text = std::get_if<std::string>(&Cursor().Field(field));
    return text == nullptr || text->find_first_not_of(' ') == std::string::npos;
  };
  if (blank(DOCTYPE)) SetDocType(jdtJournalVoucher);
  if (blank(LINKMODULE)) SetModule(jmVoucher);
}

// ==== Numbering hooks =========================================================================

TpXactNumberingOptions TTblJrnlDoc::GetNumberingOptions(int docType, int subType, TJrlModule generatingModule) {
  TpXactNumberingOptions options = inherited::GetNumberingOptions(docType, subType, generatingModule);
  const bool system = SystemJrlModules.Contains(generatingModule);
  options.OurRefApplies = !system;
  options.LegalNumberApplies = !system || TpCompanySettings(*GetCompany(), this).GetSystemVchHasLglNbr();
  if (options.OurRefApplies) options.OurRefLeader = "JV";
  return options;
}

void TTblJrnlDoc::YourRefNumberingCondition(TJrlModule generatingModule, std::string& condition,
                                            std::vector<db::DbValue>& values) {
  if (generatingModule != jmVoucher) return;
  condition += " and (LINKMODULE = ?)";
  values.emplace_back(std::string(1, OptionTagChar(jmVoucher)));
}

bool TTblJrnlDoc::DocumentAcceptsOurRef() { return !SystemJrlModules.Contains(GetModule()); }

bool TTblJrnlDoc::CheckForScopingInfo() {
  return SystemJrlModules.Contains(GetModule()) ? false : inherited::CheckForScopingInfo();
}

std::string TTblJrnlDoc::GetScopingInfoValue() {
  const TJrlModule module = GetModule();
  if (SystemJrlModules.Contains(module)) {
    const TpCompanySettings settings(*GetCompany(), this);
    if (!settings.GetSystemVchHasLglNbr()) return {};
    std::string scope = "0";
    if (settings.GetLegalNumbersRestartYearly()) scope += settings.FiscalYearOfDate(GetInputDate());
    return scope;
  }
  if (!GenericJrlModules.Contains(module)) {
    const std::string origin = InstalledJournalNeighbours().OriginatingDocumentScope(
        System(), *GetCompany(), module, FldRdSerialID(LINKSERIALID));
    if (!origin.empty()) return origin;
  }
  return ScopeByJournalType();
}

std::string TTblJrnlDoc::ScopeByJournalType() {
  JournalNeighbours& journalTypes = InstalledJournalNeighbours();
  std::string type = FldRdString(JRNLTYPE);
  if (type.empty()) type = journalTypes.DefaultJrlTypeCode(System(), *GetCompany());
  std::string scope = journalTypes.GetJrnlTypeLeadingChar(System(), *GetCompany(), type);
  if (!scope.empty()) {
    const TpCompanySettings settings(*GetCompany(), this);
    if (settings.GetLegalNumbersRestartYearly()) scope += settings.FiscalYearOfDate(GetInputDate());
  }
  return scope;
}

// ==== Orders ==================================================================================

void TTblJrnlDoc::SetOrderRangeBranchDocTypeAndSubTypeInputDateOurRef(std::string_view branch, int docType, int) {
  SetOrderRangeBranchDocTypeInputDateOurRef(branch, docType, 0, 0);
}

void TTblJrnlDoc::SetOrderRangeDocTypeAndSubTypeOurRefInputDate(int docType, int) {
  SetOrderIndexKey("DocTypeOurRefInputDate", DocTypeChar(docType));
}

void TTblJrnlDoc::SetOrderRangeDocAndSubTypeBrchScopeLegalNumber(int docType, int) {
  SetOrderRangeDocTypeBrchScopeLegalNumber(docType);
}

void TTblJrnlDoc::SetOrderRangeDocAndSubTypeBrchScopeLegalNumber(int docType, int, std::string_view scopeInfo,
                                                                 std::string_view branch) {
  SetOrderRangeDocTypeBrchScopeLegalNumber(docType, branch, scopeInfo);
}

void TTblJrnlDoc::SetOrderRangeLegalNumberInputDateBySubType(int docType, int) {
  SetOrderRangeLegalNumberInputDate(docType);
}

void TTblJrnlDoc::SetOrderNoMatching() { SetOrderIndexKeys("VchNoMatching", {TpKey::Boolean(false)}); }

void TTblJrnlDoc::SetOrderRangeLinkModule(TJrlModule module) {
  SetOrderIndexKey("LnkModule", std::string(1, OptionTagChar(module)));
}

// ==== Services ================================================================================

TpDate TTblJrnlDoc::LastVoucherDate() {
  SetOrderByInputDate();
  Last();
  return HasRecord() ? GetInputDate() : TpDate(0);
}

bool TTblJrnlDoc::CheckCurrentDateAndLastXactionDate(TpTableRegister& reg) const {
  const CompanyContext* company = reg.FCompany();
  if (company == nullptr) return true;
  std::unique_ptr<TpCustomTable> owned = reg.CreateTableInstance(reg.System());
  auto* vouchers = dynamic_cast<TTblJrnlDoc*>(owned.get());
  if (vouchers == nullptr) return true;
  const TpDate last = vouchers->LastVoucherDate();
  if (last == 0 || last <= SystemDate()) return true;
  std::string number = vouchers->GetLegalNumber();
  if (number.empty() && !TpCompanySettings(*company, vouchers).GetSystemVchHasLglNbr() &&
      SystemJrlModules.Contains(vouchers->GetModule()))
    number = vouchers->GetSerialID();
  DataServices& services = reg.System().Services();
  // The question is asked company by company; No is the safe answer.
  if (!services.AskYesNo(XFormat("Journal voucher [%s] detected with a future input date.\rPlease check your "
                                 "system date. Proceed with login?",
                                 {number})))
    return false;
  services.LogEvent("JrnlDoc", kEventKindOperatingSerious, true,
                    Format("Company < %s >: Journal voucher [%s] detected with a future input date. Operator [%s] "
                           "resumed launching anyway.",
                           {company->Code(), number, services.CurrentOperatorCode()}));
  return true;
}

// ==== Companion tables ========================================================================

TTblJrnlLin& TTblJrnlDoc::GetJournalLinTable() {
  if (!FJournalLinTable) FJournalLinTable = CreateSameCompany<TTblJrnlLin>(*this);
  return *FJournalLinTable;
}

TTblAuxilAct& TTblJrnlDoc::GetTableAuxilAct() {
  if (!FTableAuxilAct) FTableAuxilAct = CreateSameCompany<TTblAuxilAct>(*this);
  return *FTableAuxilAct;
}

TTblCostCenterJrl& TTblJrnlDoc::GetCostCenterJrnl() {
  if (!FCostCenterJrnl) FCostCenterJrnl = CreateSameCompany<TTblCostCenterJrl>(*this);
  return *FCostCenterJrnl;
}

TTblCostCenterAct& TTblJrnlDoc::GetTblCostCenterAct() {
  if (!FCostCenterAct) FCostCenterAct = CreateSameCompany<TTblCostCenterAct>(*this);
  return *FCostCenterAct;
}

void TTblJrnlDoc::CreateNeededFiles() {
  auto exclusive = [&]<class T>(std::unique_ptr<T>& table) {
    if (!table)
      table.reset(static_cast<T*>(CreateExclusiveOfClass(T::StaticClass(), *this, GetCompany()).release()));
  };
  try {
    exclusive(FTblJrnlDoc);
    exclusive(FTblJrnlLin);
    exclusive(FTblChartAct);
    exclusive(FTblChartCur);
    exclusive(FTblAuxilAct);
    exclusive(FTblAuxilCur);
    exclusive(FTblCCenter);
    exclusive(FTblCCenterJrl);
  } catch (...) {
    // Nothing stays held when one of them is in use.
    FTblCCenterJrl.reset(), FTblCCenter.reset(), FTblAuxilCur.reset(), FTblAuxilAct.reset();
    FTblChartCur.reset(), FTblChartAct.reset(), FTblJrnlLin.reset(), FTblJrnlDoc.reset();
    throw;
  }
}

}  // namespace kelm
