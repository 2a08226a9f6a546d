#include "accounting/masters/salesman_table.h"

#include <pugixml.hpp>

#include <algorithm>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/branch_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/masters/salesman_neighbours.h"
#include "app/core/company.h"
#include "app/core/kelm_user_options.h"
#include "foundation/date_text.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/system_clock.h"

namespace kelm {
namespace {

TpCompany* AsCompany(const CompanyContext* company) {
  return const_cast<TpCompany*>(dynamic_cast<const TpCompany*>(company));
}

constexpr int kDelayFields[] = {TTblSalesman::PENALITYDELAY1, TTblSalesman::PENALITYDELAY2,
                                TTblSalesman::PENALITYDELAY3, TTblSalesman::PENALITYDELAY4,
                                TTblSalesman::PENALITYDELAY5};
constexpr int kRateFields[] = {TTblSalesman::PENALITYCOMM1, TTblSalesman::PENALITYCOMM2, TTblSalesman::PENALITYCOMM3,
                               TTblSalesman::PENALITYCOMM4, TTblSalesman::PENALITYCOMM5};
constexpr int kAccountFields[] = {TTblSalesman::COMMACT, TTblSalesman::DUEACT, TTblSalesman::PENALITYACT};

}  // namespace

// ==== Declaration =============================================================================

void TTblSalesman::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "Salesman";
  props.Description = "salesmen records, for invoicing";
  props.ObjNameSingular = "salesman";
  props.ObjNamePlural = "salesmen";
  props.MainCodeSize = kCodeSize;
  props.OptionsNeeded = TUserOptionSet{HasInvoicing};
  props.Persistence = TblPrsUserData;
  props.DefaultBrowsingForm = "TSelectorSalesman";
  props.IncludeInBrchExpImp = true;
}

void TTblSalesman::DefineField(int fieldNo, const CompanyContext* company) {
  inherited::DefineField(fieldNo, company);
  const TFieldRoles exportable{frExportable};
  // An account of the chart, or an auxiliary account when the flag before it is set.
  auto account = [&](const char* name, int flagField) {
    TRuntimeRelationDefinition chart;
    chart.RelationTableClass = &TTblChartAct::StaticClass();
    chart.SQLConditionString = "(%s = 0)";  // booleans are stored as 0 and 1 on both engines
    chart.ConditionFldIndex = flagField;
    chart.OnRelationFailed = rfReportFailure;
    chart.OptionsNeeded = TUserOptionSet{HasInvoicing};
    TRuntimeRelationDefinition auxiliary = chart;
    auxiliary.RelationTableClass = &TTblAuxilAct::StaticClass();
    auxiliary.SQLConditionString = "(%s = 1)";
    TpFieldSpecs& specs =
        DefFldStrRelatedDyn(name, {chart, auxiliary}, exportable, {},
                            [flagField](TpCustomTable& t) { return AccountClassFor(t.FldRdBoolean(flagField)); });
    // The auxiliaries' width of this system, even before their register exists.
    specs.Size = specs.LargestRelatedSize = std::max(TTblChartAct::kCodeSize, TTblAuxilAct::CodeSize());
  };
  auto rate = [&](const char* name) {
    DefFldAmount(name, 2, true, TAmount{}, true, TAmount::FromUnits(100), exportable);
  };
  auto delay = [&](const char* name) { DefFldInt16(name, 0, 999, exportable); };
  switch (fieldNo) {
    case NAME: DefFldString("NAME", 50, TFieldRoles{frMainDescription, frExportable}); break;
    case ISCOMMAUXIL: DefFldBoolean("ISCOMMAUXIL", exportable); break;
    case COMMACT: account("COMMACT", ISCOMMAUXIL); break;
    case ISDUEAUXIL: DefFldBoolean("ISDUEAUXIL", exportable); break;
    case DUEACT: account("DUEACT", ISDUEAUXIL); break;
    case ISPENALITYAUXIL: DefFldBoolean("ISPENALITYAUXIL", exportable); break;
    case PENALITYACT: account("PENALITYACT", ISPENALITYAUXIL); break;
    case GRADE: DefFldInt16("GRADE", 0, 10, exportable); break;
    case COMMMETHOD:
      // A specified amount is for other commissions, never a salesman's.
      DefFldOptionTag("COMMMETHOD", OptionTagSetOf<TSalesmanCommMethod>(), {}, {},
                      [](TpCustomTable&, std::vector<bool>& enabled) {
                        if (enabled.size() > cmSpecifiedAmount) enabled[cmSpecifiedAmount] = false;
                      });
      break;
    case COMMPCT: rate("COMMPCT"); break;
    case CASHINGMETHOD: DefFldOptionTag("CASHINGMETHOD", OptionTagSetOf<TCommCashingMethod>(), exportable); break;
    case PENALITYDELAY1: delay("PENALITYDELAY1"); break;
    case PENALITYCOMM1: rate("PENALITYCOMM1"); break;
    case PENALITYDELAY2: delay("PENALITYDELAY2"); break;
    case PENALITYCOMM2: rate("PENALITYCOMM2"); break;
    case PENALITYDELAY3: delay("PENALITYDELAY3"); break;
    case PENALITYCOMM3: rate("PENALITYCOMM3"); break;
    case PENALITYDELAY4: delay("PENALITYDELAY4"); break;
    case PENALITYCOMM4: rate("PENALITYCOMM4"); break;
    case PENALITYDELAY5: delay("PENALITYDELAY5"); break;
    case PENALITYCOMM5: rate("PENALITYCOMM5"); break;
    case COMMISSIONDUELBL: DefFldString("COMMISSIONDUELBL", 50, exportable); break;
    case COMMISSIONPENALITYLBL:
      DefFldString("COMMISSIONPENALITYLBL", 50, exportable, [](TpCustomTable& t, int no, TpFieldValueScope scope) {
        if (scope != fvsRestructFieldResize) t.FldWrString(no, kPenaltyLabel);
      });
      break;
    case EXPORTNEEDED: DefFldString("EXPORTNEEDED", kBranchFlagPositions); break;
    case DISCONTDATE:
      DefFldDate("DISCONTDATE", true, 0, SystemDate(), TFieldRoles{frExportable, frOnValueModifStampToExptToBch});
      break;
    case DEFAULTWAREHOUSE: DefFldString("DEFAULTWAREHOUSE", kWarehouseWidth); break;
    default: break;
  }
}

const TpTableClass* TTblSalesman::AccountClassFor(bool auxiliary) {
  if (auxiliary) return &TTblAuxilAct::StaticClass();
  return &TTblChartAct::StaticClass();
}

// ==== Life cycle ==============================================================================

void TTblSalesman::DoOnNewRecord() {
  inherited::DoOnNewRecord();
  FldWrBoolean(ISCOMMAUXIL, true);
  FldWrBoolean(ISDUEAUXIL, true);
  FldWrBoolean(ISPENALITYAUXIL, true);
  FldWrString(COMMISSIONDUELBL, kCommissionDueLabel);
  const TpCompany* company = AsCompany(GetCompany());
  const bool importing = company && company->InTheScopeofDataImport();
  if (!importing && !IsCertifying()) FldWrString(EXPORTNEEDED, ExportNeededTemplate(efToBeExported));
}

void TTblSalesman::StampRecordAsExportableToOtherBranches() {
  FldWrString(EXPORTNEEDED, ExportNeededTemplate(efToBeExported));
}

void TTblSalesman::SetCompanyHasSalesmen(bool has) {
  if (TpCompany* company = AsCompany(GetCompany())) company->SetHasSalesmen(has);
}

void TTblSalesman::AfterInsertPost() {
  inherited::AfterInsertPost();
  SetCompanyHasSalesmen(true);
}

void TTblSalesman::DoAfterDelete() {
  inherited::DoAfterDelete();
  auto probe = CreateSameCompany<TTblSalesman>(*this);
  probe->SetOrderPrimary();
  if (!probe->HasRecords()) SetCompanyHasSalesmen(false);
}

// ==== The record ==============================================================================

std::string TTblSalesman::GetDefaultWhse(std::string_view aSalesman, const CompanyContext* company) {
  auto& table = PublicTable(company);
  table.SetOrderPrimary();
  if (aSalesman.empty() || !table.SeekExact({TpKey(aSalesman)})) return {};
  return table.FldRdString(DEFAULTWAREHOUSE);
}

bool TTblSalesman::IsDiscontinued(std::string_view aSalesman, TpDate aDate) {
  SetOrderPrimary();
  if (!HasRecords() || aSalesman.empty() || !SeekExact({TpKey(aSalesman)})) return false;
  const TpDate discontinued = FldRdDate(DISCONTDATE);
  if (aDate > 0) return discontinued > 0 && aDate >= discontinued;
  return discontinued > 0;
}

TAmount TTblSalesman::GetPenalityPct(int aDaysLate) {
  if (FldRdInteger(PENALITYDELAY1) == 0) return TAmount{};
  for (int step = kPenaltySteps - 1; step >= 1; --step) {
    const int64_t delay = FldRdInteger(kDelayFields[step]);
    if (delay > 0 && delay < aDaysLate) return FldRdAmount(kRateFields[step]);
  }
  if (FldRdInteger(PENALITYDELAY1) < aDaysLate) return FldRdAmount(PENALITYCOMM1);
  return TAmount{};
}

void TTblSalesman::SetOrderBySalesman(std::string_view aFirst, std::string_view aLast) {
  SetOrderIndexRange("PRIMARY", {TpKey(std::string(aFirst))}, {TpKey(std::string(aLast))});
}

// ==== Branch exchange =========================================================================

int TTblSalesman::BranchRank(std::string_view aBranch) { return TTblBranch::RankOfBranch(aBranch, *GetCompany()); }

TExportNeededFlag TTblSalesman::GetBranchExportFlag(std::string_view aBranch) {
  return ExportFlagAtRank(FldRdString(EXPORTNEEDED), BranchRank(aBranch));
}

void TTblSalesman::SetBranchExportFlag(std::string_view aBranch, TExportNeededFlag aFlag) {
  FldWrString(EXPORTNEEDED, WithExportFlagAtRank(FldRdString(EXPORTNEEDED), BranchRank(aBranch), aFlag));
}

bool TTblSalesman::IsRecordExportable(std::string_view aDestinationBranch) {
  try {
    const int rank = BranchRank(aDestinationBranch);
    return rank > 0 && ExportFlagAtRank(FldRdString(EXPORTNEEDED), rank) == efToBeExported;
  } catch (const std::exception&) {
    return true;  // better sent twice than never
  }
}

void TTblSalesman::StampRecordAsHasBeenExported(std::string_view aDestinationBranch) {
  SetBranchExportFlag(aDestinationBranch, efExported);
}

// ==== Mobile export ===========================================================================

bool TTblSalesman::ExportMobileBackOfficeToExternalApps(pugi::xml_node aExportTable,
                                                        const TExportProgress& aUserOdometerAbort,
                                                        bool aUseOldFormatTags) {
  (void)aUseOldFormatTags;  // salesmen have one set of tags
  const auto stopped = [&](int64_t count) { return aUserOdometerAbort && aUserOdometerAbort(count); };
  const std::optional<TMobileExportModel> model = InstalledMobileExportModels().SelectedModel(*GetCompany());
  if (model && !model->ExportSalesmanAcc) return !stopped(GetRecordCount());
  int64_t count = 0;
  for (First(); HasRecord() && !Eof(); Next()) {
    if (stopped(++count)) return false;
    if (GetTreeHasChild()) continue;
    pugi::xml_node salesman = aExportTable.append_child("SALESMAN");
    salesman.append_child("CODE").text().set(FldRdString(CODE).c_str());
    salesman.append_child("NAME").text().set(FldRdString(NAME).c_str());
    salesman.append_child("AUXILACT").text().set(FldRdString(COMMACT).c_str());
    salesman.append_child("ACTIVE").text().set(FldRdDate(DISCONTDATE) > 0 ? "0" : "1");
  }
  if (count == 0) return !stopped(0);
  return true;
}

// ==== Tree and certification ==================================================================

bool TTblSalesman::MayHaveSubItems(std::string& reason) {
  if (FldRdDate(DISCONTDATE) > 0) {
    reason = XFormat("Salesman is discontinued");
    return false;
  }
  return inherited::MayHaveSubItems(reason);
}

bool TTblSalesman::AllowEmptySlaveInCertainConditions() {
  if (inherited::AllowEmptySlaveInCertainConditions()) return true;
  if (!GetTreeHasChild()) return false;
  for (int field : kAccountFields)
    if (FldRdString(field).empty()) return true;
  return false;
}

bool TTblSalesman::CertifyRecord() {
  const bool result = inherited::CertifyRecord();
  if (!result) return false;
  auto store = [this] {
    if (State() != TableState::Browse) Post();
  };
  const TpDate last = InstalledSalesmanNeighbours().LastTransactionDate(System(), *GetCompany(), FldRdString(CODE));
  const TpDate discontinued = FldRdDate(DISCONTDATE);
  if (last > 0 && discontinued > 0 && discontinued < last)
    CertifyError("salesman has been discontinued before the date of it's last transaction [%s]", {Date2Short(last)},
                 csError);
  bool changed = false;
  const std::string flags = CertifiedExportNeeded(FldRdString(EXPORTNEEDED), changed);
  if (changed) {
    FldWrString(EXPORTNEEDED, flags);
    store();
    CertifyError("field [EXPORTNEEDED] includes invalid characters", csCorrected);
  }
  const bool father = GetTreeHasChild();
  if (!father && FldRdString(COMMISSIONDUELBL).empty()) {
    FldWrString(COMMISSIONDUELBL, kCommissionDueLabel);
    store();
    CertifyError("had no label for commission due to be paid, fill with default", csCorrected);
  }
  if (father) {
    bool extra = FldRdInteger(GRADE) != 0 || FldRdAmount(COMMPCT) != TAmount{} ||
                 !FldRdString(COMMISSIONDUELBL).empty() || !FldRdString(COMMISSIONPENALITYLBL).empty();
    for (int field : kAccountFields) extra = extra || !FldRdString(field).empty();
    for (int step = 0; step < kPenaltySteps; ++step)
      extra = extra || FldRdInteger(kDelayFields[step]) != 0 || FldRdAmount(kRateFields[step]) != TAmount{};
    if (extra) {
      for (int field : kAccountFields) FldWrString(field, "");
      FldWrString(COMMISSIONDUELBL, "");
      FldWrString(COMMISSIONPENALITYLBL, "");
      FldWrInteger(GRADE, 0);
      FldWrAmount(COMMPCT, TAmount{});
      for (int step = 0; step < kPenaltySteps; ++step) {
        FldWrInteger(kDelayFields[step], 0);
        FldWrAmount(kRateFields[step], TAmount{});
      }
      store();
      CertifyError("father salesman had extra values, cleared", csCorrected);
    }
  }
  return result;
}

}  // namespace kelm
