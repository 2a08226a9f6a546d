#include "accounting/journal/cost_center_journal_table.h"

#include "accounting/masters/cost_center_table.h"

namespace kelm {

namespace {
constexpr int kExportFlagCount = 36;
}  // namespace

void TTblCostCenterJrl::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "CCentJrl";
  props.Description = "cost center journal";
  props.ObjNameSingular = "cost center share";
  props.ObjNamePlural = "cost center shares";
  props.Persistence = TblPrsUserData;
  props.PrimaryIndexFields = 3;
}

void TTblCostCenterJrl::DefineField(int fieldNo, const CompanyContext* company) {
  (void)company;
  switch (fieldNo) {
    case SERIALID: DefFldSerialID("SERIALID"); break;
    case LINKSERIALID: DefFldSerialID("LINKSERIALID"); break;
    case LINENO: DefFldInt32("LINENO", 0, 2147483647); break;
    case LINKMODULE: DefFldInt16("LINKMODULE", 0, ccmPayroll); break;
    case COSTCENTER: DefFldStrRelated("COSTCENTER", TTblCostCenterAct::StaticClass()); break;
    // Amounts in the line's currency, or percentages with 100 for the whole.
    case SHARE: DefFldAmount("SHARE", 4, fariPosZeroNeg); break;
    case INPUTBYPCT: DefFldBoolean("INPUTBYPCT"); break;
    case SHARETOTAL: DefFldAmount("SHARETOTAL", 4, fariPosZeroNeg); break;
    case XACTIONLINENO: DefFldSerialID("XACTIONLINENO"); break;
    case EXPORTNEEDED: DefFldString("EXPORTNEEDED", kExportFlagCount); break;
    default: break;
  }
}

void TTblCostCenterJrl::DefineIndexes() {
  inherited::DefineIndexes();
  DefineIndexSecondary("LinkSerialID", "LINKSERIALID;SERIALID;LINENO");
}

void TTblCostCenterJrl::SetOrderByRelatedDocument(std::string_view documentSerialID) {
  SetOrderIndexKey("LinkSerialID", documentSerialID);
}

}  // namespace kelm
