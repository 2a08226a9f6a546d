#include "data/queries_table.h"

namespace kelm {

void TTblQueries::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "Queries";
  props.Description = "Queries SQL statements";
  props.ObjNameSingular = "Query";
  props.ObjNamePlural = "Queries";
  props.Persistence = TblPrsPermanent;
}

void TTblQueries::DefineField(int fieldNo, const CompanyContext*) {
  switch (fieldNo) {
    case DESCRIPTION:
      DefFldString("DESCRIPTION", 50);
      break;
    case SQLSTATEMENT:
      DefFldMemo("SQLSTATEMENT");
      break;
    default:
      break;
  }
}

}  // namespace kelm
