#include "accounting/masters/bank_account_table.h"

#include <algorithm>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/currency_table.h"
#include "accounting/masters/bank_def_table.h"
#include "accounting/masters/bank_neighbours.h"
#include "accounting/masters/cheque_label_tags.h"
#include "accounting/masters/cheque_layouts.h"
#include "app/core/company.h"
#include "app/core/kelm_user_options.h"
#include "foundation/multi_language.h"
#include "foundation/string_codes.h"

namespace kelm {
namespace {

struct LabelDefault {
  int field;
  std::string_view value;
  const char* emptyMessage;
};
// In the order certification checks them.
constexpr LabelDefault kLabels[] = {
    {TTblBankAct::CHQISSUEDLABELCR, "Chq <BANKFROM> #<CHQNBR> issued to <MAINCODE>",
     "cheque issued accounting label is empty, was set as default"},
    {TTblBankAct::CHQDEPOSITLABEL, "Chq <BANKFROM> #<CHQNBR> deposited on <DATEINP>",
     "cheque deposit accounting label is empty, was set as default"},
    {TTblBankAct::CHQDEPBKDEFLABEL, "Chq <BANKFROM> #<CHQNBR> deposited to <MAINCODE>",
     "cheque deposit bank definition accounting label is empty, was set as default"},
    {TTblBankAct::EXPDEPLABEL, "Commissions on cheques deposit bank <MAINCODE>",
     "cheque deposit expense accounting label is empty, was set as default"},
    {TTblBankAct::EXPDEP2NDLABEL, "Commissions on cheques deposit",
     "cheque deposit expense second accounting label is empty, was set as default"},
    {TTblBankAct::CHQREJECTLABEL, "Chq <BANKFROM> #<CHQNBR> rejected (from <CHQFROM>)",
     "cheque rejected accounting label is empty, was set as default"},
    {TTblBankAct::CHQREJBKDEFLABEL, "Chq <BANKFROM> #<CHQNBR> rejected",
     "cheque rejected bank definition accounting label is empty, was set as default"},
    {TTblBankAct::EXPOTHERLABEL, "Exp cheque rejected from <MAINCODE>",
     "cheque rejected expense accounting label is empty, was set as default"},
    {TTblBankAct::EXPOTHER2NDLABEL, "Exp cheque rejected (cashed from <CHQFROM>)",
     "cheque rejected expense second accounting label is empty, was set as default"},
};

std::string_view DefaultLabel(int field) {
  for (const LabelDefault& label : kLabels)
    if (label.field == field) return label.value;
  return {};
}

// What a new child takes of its father: not the currency, the numbering,
// the other flags nor the layouts.
constexpr int kInheritedFields[] = {
    TTblBankAct::BANKDEF,          TTblBankAct::ISAUXIL,          TTblBankAct::ACCOUNT,
    TTblBankAct::ISAUXILEXPDEPOSACT, TTblBankAct::EXPDEPOSACT,    TTblBankAct::ISAUXILEXPOTHERACT,
    TTblBankAct::EXPOTHERACT,      TTblBankAct::ISSUEMODE,        TTblBankAct::EXPDEPLABEL,
    TTblBankAct::EXPDEP2NDLABEL,   TTblBankAct::EXPOTHERLABEL,    TTblBankAct::EXPOTHER2NDLABEL,
    TTblBankAct::CHQDEPOSITLABEL,  TTblBankAct::CHQDEPBKDEFLABEL, TTblBankAct::CHQREJECTLABEL,
    TTblBankAct::CHQREJBKDEFLABEL, TTblBankAct::CHQISSUEDLABELCR, TTblBankAct::DAYSVALUEDATE,
    TTblBankAct::CHQDEPOSITEXP,    TTblBankAct::CHQREJECTEDEXP,   TTblBankAct::PRTCHQWITHDATE,
    TTblBankAct::PRINTCHQNO};

}  // namespace

TTblBankAct::~TTblBankAct() { FTblBankAct.reset(); }

// ==== Declaration =============================================================================

void TTblBankAct::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "BankAct";
  props.Description = "our banking accounts";
  props.ObjNameSingular = "bank account";
  props.ObjNamePlural = "bank accounts";
  props.MainCodeSize = kCodeSize;
  props.Persistence = TblPrsUserData;
  props.DefaultBrowsingForm = "TSelectorBankAct";
}

void TTblBankAct::DefineField(int fieldNo, const CompanyContext* company) {
  inherited::DefineField(fieldNo, company);
  const auto account = [&](const char* name, int flagField) {
    if (!company || !company->HasOption(HasAccounting)) {
      DefFldString(name, 16);
      return;
    }
    TRuntimeRelationDefinition chart;
    chart.RelationTableClass = &TTblChartAct::StaticClass();
    chart.SQLConditionString = "(%s = 0)";  // booleans are stored as 0 and 1 on both engines
    chart.ConditionFldIndex = flagField;
    chart.RelationOptions = TRelationOptions{roAllowEmptySlaveInTreeFather};
    chart.OnRelationFailed = rfReportFailure;
    chart.OptionsNeeded = TUserOptionSet{HasAccounting};
    TRuntimeRelationDefinition auxiliary = chart;
    auxiliary.RelationTableClass = &TTblAuxilAct::StaticClass();
    auxiliary.SQLConditionString = "(%s = 1)";
    TpFieldSpecs& specs =
        DefFldStrRelatedDyn(name, {chart, auxiliary}, {}, {}, [flagField](TpCustomTable& t) -> const TpTableClass* {
          if (t.FldRdBoolean(flagField)) return &TTblAuxilAct::StaticClass();
          return &TTblChartAct::StaticClass();
        });
    specs.Size = specs.LargestRelatedSize = std::max(TTblChartAct::kCodeSize, TTblAuxilAct::CodeSize());
  };
  const auto defaulted = [](auto value) {
    return [value](TpCustomTable& t, int no, TpFieldValueScope scope) {
      if (scope != fvsRestructFieldResize) value(t, no);
    };
  };
  const auto label = [&](const char* name) {
    const std::string_view value = DefaultLabel(fieldNo);
    DefFldString(name, 50, {}, defaulted([value](TpCustomTable& t, int no) { t.FldWrString(no, value); }));
  };
  const auto trueByDefault = [&](const char* name) {
    DefFldBoolean(name, {}, defaulted([](TpCustomTable& t, int no) { t.FldWrBoolean(no, true); }));
  };
  const auto amount = [&](const char* name, int decimals, TAmount max) {
    DefFldAmount(name, decimals, true, TAmount{}, max != TAmount{}, max);
  };
  switch (fieldNo) {
    case NAME: DefFldString("NAME", 50, TFieldRoles{frMainDescription}); break;
    case ACCOUNTNBR: DefFldString("ACCOUNTNBR", 30); break;
    case BANKDEF:
      DefFldStrRelated("BANKDEF", TTblBankDef::StaticClass(), {}, TRelationOptions{roAllowEmptySlaveInTreeFather});
      break;
    case ISAUXIL: DefFldBoolean("ISAUXIL"); break;
    case ACCOUNT: account("ACCOUNT", ISAUXIL); break;
    case CURRENCY:
      DefFldStrRelated("CURRENCY", TTblCurrency::StaticClass(), {}, TRelationOptions{roAllowEmptySlaveInTreeFather});
      break;
    case ISAUXILEXPDEPOSACT: DefFldBoolean("ISAUXILEXPDEPOSACT"); break;
    case EXPDEPOSACT: account("EXPDEPOSACT", ISAUXILEXPDEPOSACT); break;
    case ISAUXILEXPOTHERACT: DefFldBoolean("ISAUXILEXPOTHERACT"); break;
    case EXPOTHERACT: account("EXPOTHERACT", ISAUXILEXPOTHERACT); break;
    case ISSUEMODE: DefFldOptionTag("ISSUEMODE", OptionTagSetOf<TChequeIssueMode>()); break;
    case NEXTCHQNBR:
      DefFldString("NEXTCHQNBR", kChequeNumberWidth, {},
                   defaulted([](TpCustomTable& t, int no) { t.FldWrString(no, DefaultChequeNumber()); }));
      break;
    case COMMENTS: DefFldMemo("COMMENTS"); break;
    case EXPDEPLABEL: label("EXPDEPLABEL"); break;
    case EXPDEP2NDLABEL: label("EXPDEP2NDLABEL"); break;
    case EXPOTHERLABEL: label("EXPOTHERLABEL"); break;
    case EXPOTHER2NDLABEL: label("EXPOTHER2NDLABEL"); break;
    case CHQDEPOSITLABEL: label("CHQDEPOSITLABEL"); break;
    case CHQDEPBKDEFLABEL: label("CHQDEPBKDEFLABEL"); break;
    case CHQREJECTLABEL: label("CHQREJECTLABEL"); break;
    case CHQREJBKDEFLABEL: label("CHQREJBKDEFLABEL"); break;
    case CHQISSUEDLABELCR: label("CHQISSUEDLABELCR"); break;
    case PRTBNKINFONPPCHQ: DefFldBoolean("PRTBNKINFONPPCHQ"); break;
    case DAYSVALUEDATE: amount("DAYSVALUEDATE", 0, TAmount::FromUnits(999)); break;
    case CHQDEPOSITEXP: amount("CHQDEPOSITEXP", 2, TAmount{}); break;
    case CHQREJECTEDEXP: amount("CHQREJECTEDEXP", 2, TAmount{}); break;
    case PRTCHQWITHDATE: trueByDefault("PRTCHQWITHDATE"); break;
    case PRINTCHQNO: trueByDefault("PRINTCHQNO"); break;
    case INFOFILLEDUSINGPR: trueByDefault("INFOFILLEDUSINGPR"); break;
    case FOOTERSPECIALDSGN:
      DefFldMemo("FOOTERSPECIALDSGN", {},
                 defaulted([](TpCustomTable& t, int no) { t.FldWrMemo(no, DefaultChequeBookLayout()); }));
      break;
    case OVERFLOWAMNTSPACING: amount("OVERFLOWAMNTSPACING", 2, TAmount::FromUnits(20)); break;
    case CHILDHAVEFATHERSEQ: DefFldBoolean("CHILDHAVEFATHERSEQ"); break;
    case COMMVALDATEASCHQDATE: DefFldBoolean("COMMVALDATEASCHQDATE"); break;
    case PRTCURRENCYONCHQ:
      // Accounts the operator adds print no currency until told to.
      DefFldBoolean("PRTCURRENCYONCHQ", {}, [](TpCustomTable& t, int no, TpFieldValueScope scope) {
        if (scope == fvsAppendCertify || scope == fvsRestructFieldAdd) t.FldWrBoolean(no, true);
      });
      break;
    case CONSDLINESOFSAMEVALDATE: DefFldBoolean("CONSDLINESOFSAMEVALDATE"); break;
    case REMOVECOMMFROMMAINAMNT: DefFldBoolean("REMOVECOMMFROMMAINAMNT"); break;
    case SAMEDPSTTRGTNOCOMM: DefFldBoolean("SAMEDPSTTRGTNOCOMM"); break;
    case SKIPVALUEDATEONTHURSDAY: DefFldBoolean("SKIPVALUEDATEONTHURSDAY"); break;
    case SKIPVALUEDATEONFRIDAY: DefFldBoolean("SKIPVALUEDATEONFRIDAY"); break;
    case SKIPVALUEDATEONSATURDAY: DefFldBoolean("SKIPVALUEDATEONSATURDAY"); break;
    case SKIPVALUEDATEONSUNDAY: DefFldBoolean("SKIPVALUEDATEONSUNDAY"); break;
    case PREPRINTEDSPECIALDSGN:
      DefFldMemo("PREPRINTEDSPECIALDSGN", {}, defaulted([](TpCustomTable& t, int no) {
                   t.FldWrMemo(no, DefaultPrePrintedLayout(InstalledPrePrintedVariant()));
                 }));
      break;
    case INDENTVALUE: amount("INDENTVALUE", 2, TAmount::FromUnits(150)); break;
    default: break;
  }
}

void TTblBankAct::FillAutoCreatedName() { FldWrString(NAME, kAutoCreatedName); }

TTblBankAct& TTblBankAct::GetTableBankAct() {
  if (!FTblBankAct) FTblBankAct = CreateSameCompany<TTblBankAct>(*this);
  return *FTblBankAct;
}

// ==== The record ==============================================================================

bool TTblBankAct::IsBankActXacted() {
  const CompanyContext* company = GetCompany();
  if (!company || !company->HasAnyOption(TUserOptionSet{HasAccounting, HasPayroll})) return false;
  return InstalledBankNeighbours().IsBankActXacted(System(), *company, FldRdString(CODE));
}

void TTblBankAct::DuplicateBankAct(std::string_view aAsBankAct, std::string_view aNewBankActCode) {
  TTblBankAct& source = GetTableBankAct();
  source.SetOrderPrimary();
  if (aAsBankAct.empty() || !source.SeekExact({TpKey(aAsBankAct)})) return;
  for (int field = 0; field < StoredFieldCount(); ++field)
    WriteStoredField(*this, field, ReadStoredField(source, field));
  FldWrString(CODE, aNewBankActCode.empty() ? std::string_view(" ") : aNewBankActCode);
  FldWrString(NEXTCHQNBR, DefaultChequeNumber());
  FldWrString(CURRENCY, "");
}

// ==== Tree and certification ==================================================================

bool TTblBankAct::MayHaveSubItems(std::string& reason) {
  const auto* company = dynamic_cast<const TpCompany*>(GetCompany());
  if (!GetTreeHasChild() && company && company->HasChartAuxilJournal() && IsBankActXacted()) {
    reason = XFormat("account already transacted");
    return false;
  }
  return inherited::MayHaveSubItems(reason);
}

void TTblBankAct::PropertiesInheritanceCollect(int scope) {
  inherited::PropertiesInheritanceCollect(scope);
  inherited_.clear();
  if (scope != 3) return;
  for (int field : kInheritedFields) inherited_.emplace_back(field, ReadStoredField(*this, field));
}

void TTblBankAct::PropertiesInheritanceRestore(int scope) {
  inherited::PropertiesInheritanceRestore(scope);
  if (scope != 3) return;
  for (const auto& [field, value] : inherited_) WriteStoredField(*this, field, value);
  inherited_.clear();
}

bool TTblBankAct::CertifyRecord() {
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

}  // namespace kelm
