#include "accounting/masters/distribution_list_table.h"

#include "app/core/kelm_user_options.h"

#include "accounting/masters/account_kind_relation.h"
#include "foundation/errors.h"
#include "foundation/multi_language.h"

namespace kelm {

void TTblDistList::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "DistLst";
  props.Description = "account, distribution list";
  props.ObjNameSingular = "Distribution List";
  props.ObjNamePlural = "Distribution Lists";
  props.MainCodeSize = kCodeSize;
  props.OptionsNeeded = TUserOptionSet{HasAccounting};
  props.Persistence = TblPrsUserData;
  props.DefaultBrowsingForm = "TFSelectorDistList";
}

void TTblDistList::DefineField(int fieldNo, const CompanyContext* company) {
  (void)company;
  switch (fieldNo) {
    case CODE: DefFldString("CODE", kCodeSize); break;
    case NAME: DefFldString("NAME", 50, TFieldRoles{frMainDescription}); break;
    case DEFAULTISAUXIL: DefFldBoolean("DEFAULTISAUXIL"); break;
    case DEFAULTACCOUNT: {
      TpFieldSpecs& specs = DefFldStrRelatedDyn(
          "DEFAULTACCOUNT",
          ChartOrAuxiliaryRelations(DEFAULTISAUXIL, TUserOptionSet{HasAccounting}, TRelationOptions{roAllowEmptySlave}),
          {}, {}, [](TpCustomTable& t) { return ChartOrAuxiliaryClass(t.FldRdBoolean(DEFAULTISAUXIL)); });
      specs.Size = specs.LargestRelatedSize = ChartOrAuxiliaryWidth();
      break;
    }
    case DEFAULTACTLABEL: DefFldString("DEFAULTACTLABEL", 50); break;
    case DEFAULTSHOWSHARE: DefFldBoolean("DEFAULTSHOWSHARE"); break;
    default: break;
  }
}

void TTblDistList::SwitchDefaultAccountKind() {
  FldWrBoolean(DEFAULTISAUXIL, !FldRdBoolean(DEFAULTISAUXIL));
  FldWrString(DEFAULTACCOUNT, "");
  FldWrString(DEFAULTACTLABEL, "");
}

std::string TTblDistList::DefaultAccountRefusal() {
  if (!FldRdString(DEFAULTACCOUNT).empty()) return {};
  if (FldRdString(DEFAULTACTLABEL).empty() && !FldRdBoolean(DEFAULTSHOWSHARE)) return {};
  return XFormat(FldRdBoolean(DEFAULTISAUXIL) ? "specify an auxiliary account" : "you must specify a Chart account");
}

void TTblDistList::DoBeforePost() {
  inherited::DoBeforePost();
  const std::string refusal = DefaultAccountRefusal();
  if (!refusal.empty()) throw TpExceptionRuntime(refusal);
}

}  // namespace kelm
