#include "accounting/masters/credit_card_table.h"

#include "app/core/kelm_user_options.h"

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/masters/account_kind_relation.h"

namespace kelm {

void TTblCreditCard::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "CrCard";
  props.Description = "credit cards definition";
  props.ObjNameSingular = "credit card";
  props.ObjNamePlural = "credit cards";
  props.MainCodeSize = kCodeSize;
  props.OptionsNeeded = TUserOptionSet{HasAccounting, HasInvoicing, HasGovBudgeting};
  props.Persistence = TblPrsUserData;
  props.DefaultBrowsingForm = "TSelectorCreditCard";
}

void TTblCreditCard::DefineField(int fieldNo, const CompanyContext* company) {
  (void)company;
  switch (fieldNo) {
    case CODE: DefFldString("CODE", kCodeSize); break;
    case NAME: DefFldString("NAME", 50, TFieldRoles{frMainDescription}); break;
    case ISAUXIL: DefFldBoolean("ISAUXIL"); break;
    case POOLACCOUNT: {
      TpFieldSpecs& specs = DefFldStrRelatedDyn(
          "POOLACCOUNT", ChartOrAuxiliaryRelations(ISAUXIL, {}), {}, {},
          [](TpCustomTable& t) { return ChartOrAuxiliaryClass(t.FldRdBoolean(ISAUXIL)); });
      specs.Size = specs.LargestRelatedSize = ChartOrAuxiliaryWidth();
      break;
    }
    case AUXILACCOUNT: DefFldStrRelated("AUXILACCOUNT", TTblAuxilAct::StaticClass()); break;
    case EXPDEPOSACT: DefFldStrRelated("EXPDEPOSACT", TTblChartAct::StaticClass()); break;
    case EXPOTHERACT: DefFldStrRelated("EXPOTHERACT", TTblChartAct::StaticClass()); break;
    case COMMENTS: DefFldMemo("COMMENTS"); break;
    default: break;
  }
}

void TTblCreditCard::SetPoolKind(bool aAuxiliary) {
  if (FldRdBoolean(ISAUXIL) == aAuxiliary) return;
  FldWrBoolean(ISAUXIL, aAuxiliary);
  FldWrString(POOLACCOUNT, "");
}

}  // namespace kelm
