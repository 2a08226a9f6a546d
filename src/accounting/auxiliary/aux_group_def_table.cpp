#include "accounting/auxiliary/aux_group_def_table.h"

#include "accounting/auxiliary/aux_group_dtl_table.h"
#include "accounting/auxiliary/aux_groups_table.h"
#include "app/core/kelm_user_options.h"
#include "data/engine/connection.h"
#include "data/engine/sql_dialect.h"
#include "data/query.h"
#include "foundation/multi_language.h"

namespace kelm {
namespace {

constexpr std::string_view kAuxGroupTypeTexts[] = {"Pick from table", "Free Text"};

}  // namespace

const TOptionTagSet& OptionTags(TAuxGroupType) {
  static constexpr TOptionTagSet set{"PF", kAuxGroupTypeTexts};
  return set;
}

void TTblAuxGroupDef::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "AuxGrDef";
  props.Description = "Auxiliary Property Definitions";
  props.ObjNameSingular = "auxiliary property definition";
  props.ObjNamePlural = "auxiliary properties definitions";
  props.PrimaryIndexFields = 1;
  props.MainCodeSize = 16;
  props.Persistence = TblPrsUserData;
  props.OptionsNeeded = TUserOptionSet{HasAccounting, HasFixedAssets, HasInvoicing, HasGovBudgeting};
  props.DefaultBrowsingForm = "TSelectorAuxGroups";
}

void TTblAuxGroupDef::DefineField(int fieldNo, const CompanyContext*) {
  switch (fieldNo) {
    case CODE: DefFldString("CODE", 16); break;
    case NAME: DefFldString("NAME", 50, TFieldRoles{frMainDescription}); break;
    case GROUPTYPE: DefFldOptionTag("GROUPTYPE", OptionTagSetOf<TAuxGroupType>()); break;
    case USEINSCOPING: DefFldBoolean("USEINSCOPING"); break;
    default: break;
  }
}

void TTblAuxGroupDef::DefineIndexes() {
  inherited::DefineIndexes();
  DefineIndexSecondary("ByGrpsUsedInScoping", "USEINSCOPING;CODE");
}

void TTblAuxGroupDef::SetOrderByGrpsUsedInScoping() {
  SetOrderIndexKeys("ByGrpsUsedInScoping", {TpKey::Boolean(true)});
}

void TTblAuxGroupDef::SetOrderByGrpsUsedInScoping(std::string_view aCode) {
  SetOrderIndexKeys("ByGrpsUsedInScoping", {TpKey::Boolean(true), TpKey(aCode)});
}

bool TTblAuxGroupDef::MayDeleteCurrentRecord(std::string& reason) {
  if (!inherited::MayDeleteCurrentRecord(reason)) return false;
  if (!TTblAuxGroups::AnyRowWith(System(), *GetCompany(), "GROUPCODE", FldRdString(CODE))) return true;
  reason = XFormat("Property assigned to auxiliaries");
  return false;
}

void TTblAuxGroupDef::DeletePickTableValues() {
  if (GetAuxGrpField() != axgPickTable) return;
  const std::string code = FldRdString(CODE);
  try {
    // A savepoint: a failed statement must not spoil the deletion around it.
    db::Transaction transaction(System().Connection());
    TpQuery query(System(), "AuxGrDefDeleteValues");
    query.Add("delete from " + TablePhysicalName(TTblAuxGroupDtl::StaticClass(), GetCompany()) + " where (" +
              db::QuoteIdentifier("GROUPCODE") + " = ?)");
    query.SetParams({code});
    query.ExecSQL();
    transaction.Commit();
  } catch (const std::exception&) {
  }
}

void TTblAuxGroupDef::DoBeforeDelete() {
  inherited::DoBeforeDelete();
  DeletePickTableValues();
}

bool TTblAuxGroupDef::DeleteRecordAndCleanupRelations(TDeleteParams* whyNot, TCheckRelationProgress* progress) {
  if (State() != TableState::Browse) Post();
  // The values refer to their property: they go first, and come back when
  // the deletion is refused.
  db::Transaction transaction(System().Connection());
  std::string reason;
  if (MayDeleteCurrentRecord(reason)) DeletePickTableValues();
  if (!inherited::DeleteRecordAndCleanupRelations(whyNot, progress)) return false;
  transaction.Commit();
  return true;
}

}  // namespace kelm
