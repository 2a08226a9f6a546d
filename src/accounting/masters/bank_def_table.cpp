#include "accounting/masters/bank_def_table.h"

#include <pugixml.hpp>

#include <algorithm>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/masters/bank_neighbours.h"
#include "accounting/masters/cheque_label_tags.h"
#include "app/core/access_rights_context.h"
#include "app/core/company.h"
#include "app/core/kelm_user_options.h"
#include "foundation/multi_language.h"

namespace kelm {
namespace {

// What a new branch takes of its bank; the Saudi and Libano-Francaise
// header and detail fields and the bank code stay the branch's own.
constexpr int kInheritedFields[] = {
    TTblBankDef::BANKEXPORTFORMAT, TTblBankDef::CHEQUEACCT,       TTblBankDef::ISAUXIL,
    TTblBankDef::COMMENTS,         TTblBankDef::CHQRECEIVEDLABEL, TTblBankDef::CHQENDORSEDLABEL,
    TTblBankDef::CHQDESTROYLABEL,  TTblBankDef::AGENCYCODE,       TTblBankDef::PAYMENTMODE,
    TTblBankDef::ORDERINGPARTY,    TTblBankDef::SWIFTCODE,        TTblBankDef::CODEEMETTEUR,
    TTblBankDef::COMPANYCODE,      TTblBankDef::COMPANYACCOUNTNB, TTblBankDef::COMPANYNARRITIVE,
    TTblBankDef::CIFNUMBER,        TTblBankDef::SENDERCODE,       TTblBankDef::PUBLICBANKCODE,
    TTblBankDef::PUBLICAGENCYCODE, TTblBankDef::MINISTRYOFLABORCODE};

struct LabelDefault {
  int field;
  std::string_view value;
  const char* emptyMessage;
};
constexpr LabelDefault kLabels[] = {
    {TTblBankDef::CHQRECEIVEDLABEL, TTblBankDef::kReceivedLabel,
     "cheque received accounting label is empty, was set as default"},
    {TTblBankDef::CHQENDORSEDLABEL, TTblBankDef::kEndorsedLabel,
     "cheque endorsed accounting label is empty, was set as default"},
    {TTblBankDef::CHQDESTROYLABEL, TTblBankDef::kDestroyedLabel,
     "cheque destroyed accounting label is empty, was set as default"},
};

bool KeepsChartAndAuxiliaryJournals(const CompanyContext* company) {
  const auto* kelmCompany = dynamic_cast<const TpCompany*>(company);
  return kelmCompany && kelmCompany->HasChartAuxilJournal();
}

}  // namespace

// ==== Declaration =============================================================================

void TTblBankDef::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "BankDef";
  props.Description = "Banks and their Branches";
  props.ObjNameSingular = "bank";
  props.ObjNamePlural = "banks";
  props.MainCodeSize = kCodeSize;
  props.Persistence = TblPrsPermanent;
  props.DefaultBrowsingForm = "TSelectorBankDef";
}

void TTblBankDef::DefineField(int fieldNo, const CompanyContext* company) {
  inherited::DefineField(fieldNo, company);
  const auto text = [this](const char* name, int width) { DefFldString(name, width); };
  const auto label = [this](const char* name, std::string_view value) {
    DefFldString(name, 50, {}, [value](TpCustomTable& t, int no, TpFieldValueScope scope) {
      if (scope != fvsRestructFieldResize) t.FldWrString(no, value);
    });
  };
  switch (fieldNo) {
    case NAME: DefFldString("NAME", 50, TFieldRoles{frMainDescription, frExportable}); break;
    case BANKEXPORTFORMAT:
      // The Algerian postal format is offered only where it applies.
      DefFldOptionTag("BANKEXPORTFORMAT", OptionTagSetOf<TBankExportFormat>(), {}, {},
                      [](TpCustomTable&, std::vector<bool>& enabled) {
                        if (enabled.size() > befCCP && RightsContext().UserFiscalRegion() != usrRegionAlgeria)
                          enabled[befCCP] = false;
                      });
      break;
    case CHEQUEACCT: {
      if (!company || !company->HasOption(HasAccounting)) {
        DefFldString("CHEQUEACCT", 16);
        break;
      }
      TRuntimeRelationDefinition chart;
      chart.RelationTableClass = &TTblChartAct::StaticClass();
      chart.SQLConditionString = "(%s = 0)";  // booleans are stored as 0 and 1 on both engines
      chart.ConditionFldIndex = ISAUXIL;
      chart.RelationOptions = TRelationOptions{roAllowEmptySlaveInTreeFather};
      chart.OnRelationFailed = rfReportFailure;
      chart.OptionsNeeded = TUserOptionSet{HasAccounting};
      TRuntimeRelationDefinition auxiliary = chart;
      auxiliary.RelationTableClass = &TTblAuxilAct::StaticClass();
      auxiliary.SQLConditionString = "(%s = 1)";
      // Existing banks store their cheques in the first transactable "512" account.
      TpFieldSpecs& specs = DefFldStrRelatedDyn(
          "CHEQUEACCT", {chart, auxiliary}, {},
          [](TpCustomTable& t, int no, TpFieldValueScope scope) {
            if (scope != fvsRestructFieldAdd) return;
            t.FldWrString(no, TTblChartAct::CheckTransactable(kDefaultChequeChart, t.GetCompany()));
            t.FldWrBoolean(ISAUXIL, false);
          },
          [](TpCustomTable& t) -> const TpTableClass* {
            if (t.FldRdBoolean(ISAUXIL)) return &TTblAuxilAct::StaticClass();
            return &TTblChartAct::StaticClass();
          });
      specs.Size = specs.LargestRelatedSize = std::max(TTblChartAct::kCodeSize, TTblAuxilAct::CodeSize());
      break;
    }
    case ISAUXIL: DefFldBoolean("ISAUXIL"); break;
    case COMMENTS: DefFldMemo("COMMENTS"); break;
    case CHQRECEIVEDLABEL: label("CHQRECEIVEDLABEL", kReceivedLabel); break;
    case CHQENDORSEDLABEL: label("CHQENDORSEDLABEL", kEndorsedLabel); break;
    case CHQDESTROYLABEL: label("CHQDESTROYLABEL", kDestroyedLabel); break;
    case AGENCYCODE: text("AGENCYCODE", 5); break;
    case PAYMENTMODE: text("PAYMENTMODE", 3); break;
    case ORDERINGPARTY: text("ORDERINGPARTY", 6); break;
    case SWIFTCODE: text("SWIFTCODE", 11); break;
    case CODEEMETTEUR: text("CODEEMETTEUR", 6); break;
    case COMPANYCODE: text("COMPANYCODE", 2); break;
    case COMPANYACCOUNTNB: text("COMPANYACCOUNTNB", 25); break;
    case COMPANYNARRITIVE: text("COMPANYNARRITIVE", 25); break;
    case CIFNUMBER: text("CIFNUMBER", 7); break;
    case SENDERCODE: text("SENDERCODE", 10); break;
    case PUBLICBANKCODE: text("PUBLICBANKCODE", 10); break;
    case PUBLICAGENCYCODE: text("PUBLICAGENCYCODE", 7); break;
    case MINISTRYOFLABORCODE: text("MINISTRYOFLABORCODE", 9); break;
    case BANKCODE: text("BANKCODE", 4); break;
    case AGREEMENTNBR: text("AGREEMENTNBR", 8); break;
    case LABEL: DefFldMemo("LABEL"); break;
    case PAYMENTREF: text("PAYMENTREF", 50); break;
    case DETAILPAY: DefFldMemo("DETAILPAY"); break;
    default: break;
  }
}

void TTblBankDef::DefineIndexes() {
  inherited::DefineIndexes();
  DefineIndexSecondary("CHEQUEACCT", "CHEQUEACCT;CODE");
}

void TTblBankDef::FillAutoCreatedName() { FldWrString(NAME, kAutoCreatedName); }

// ==== Questions ===============================================================================

void TTblBankDef::SetOrderByChequeAccount(std::string_view aAccount) {
  SetOrderIndexRange("CHEQUEACCT", {TpKey(std::string(aAccount))}, {TpKey(std::string(aAccount))});
}

bool TTblBankDef::IsChartUsedHere(std::string_view aChartAct, const CompanyContext* aCompany) {
  if (aChartAct.empty() || !aCompany) return false;
  auto& banks = dynamic_cast<TTblBankDef&>(PublicTableOf(StaticClass(), aCompany));
  auto own = CreateSameCompany<TTblBankDef>(banks);
  own->SetOrderByChequeAccount(aChartAct);
  own->First();
  // The auxiliary accounts share codes with the chart: only chart uses count.
  for (; own->HasRecord() && !own->Eof(); own->Next())
    if (!own->FldRdBoolean(ISAUXIL)) return true;
  return false;
}

bool TTblBankDef::IsBankDefXacted() {
  if (!KeepsChartAndAuxiliaryJournals(GetCompany())) return false;
  return InstalledBankNeighbours().IsBankDefXacted(System(), *GetCompany(), FldRdString(CODE));
}

// ==== Tree and certification ==================================================================

bool TTblBankDef::MayHaveSubItems(std::string& reason) {
  if (!GetTreeHasChild() && IsBankDefXacted()) {
    reason = XFormat("account already transacted");
    return false;
  }
  return inherited::MayHaveSubItems(reason);
}

void TTblBankDef::PropertiesInheritanceCollect(int scope) {
  inherited::PropertiesInheritanceCollect(scope);
  inherited_.clear();
  if (scope != 3) return;
  for (int field : kInheritedFields) inherited_.emplace_back(field, ReadStoredField(*this, field));
}

void TTblBankDef::PropertiesInheritanceRestore(int scope) {
  inherited::PropertiesInheritanceRestore(scope);
  if (scope != 3) return;
  for (const auto& [field, value] : inherited_) WriteStoredField(*this, field, value);
  inherited_.clear();
}

bool TTblBankDef::CertifyRecord() {
  const bool result = inherited::CertifyRecord();
  if (!result) return false;
  bool changed = false;
  for (const LabelDefault& label : kLabels) {
    if (!FldRdString(label.field).empty()) continue;
    FldWrString(label.field, label.value);
    changed = true;
    CertifyError(label.emptyMessage, csCorrected);
  }
  for (const LabelDefault& label : kLabels) {
    const std::string old = FldRdString(label.field);
    const std::string current = ReplaceOldTagMainNameWithPayerName(old);
    if (current == old) continue;
    FldWrString(label.field, current);
    changed = true;
  }
  if (changed && State() != TableState::Browse) Post();
  return result;
}

// ==== Mobile export ===========================================================================

bool TTblBankDef::ExportMobileBackOfficeToExternalApps(pugi::xml_node aExportTable,
                                                       const TExportProgress& aUserOdometerAbort,
                                                       bool aUseOldFormatTags) {
  (void)aUseOldFormatTags;  // banks have one set of tags
  const auto stopped = [&](int64_t count) { return aUserOdometerAbort && aUserOdometerAbort(count); };
  const std::optional<TMobileExportModel> model = InstalledMobileExportModels().SelectedModel(*GetCompany());
  if (model && !model->ExportBankingAcc) return !stopped(GetRecordCount());
  SetOrderPrimary();
  int64_t count = 0;
  for (First(); HasRecord() && !Eof(); Next()) {
    if (stopped(++count)) return false;
    if (GetTreeHasChild()) continue;  // a bank with branches sends its branches
    pugi::xml_node bank = aExportTable.append_child("BANK");
    bank.append_child("CODE").text().set(FldRdString(CODE).c_str());
    bank.append_child("NAME").text().set(FldRdString(NAME).c_str());
  }
  if (count == 0) return !stopped(0);
  return true;
}

}  // namespace kelm
