#include "data/xact_details_table.h"

#include <algorithm>

#include "data/xact_line_table.h"

namespace kelm {

void TpXactTblDetails::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.PrimaryIndexFields = 3;
  props.DeleteOptions = TDeleteOptions{};
}

void TpXactTblDetails::DefineField(int fieldNo, const CompanyContext* company) {
  (void)company;
  switch (fieldNo) {
    case SERIALID: DefFldSerialID("SERIALID"); break;
    case LINLINENO: DefFldInt32("LINLINENO", 0, 2147483647, {frExportable}); break;
    case LINENO: DefFldInt32("LINENO", 0, 2147483647, {frExportable}); break;
    default: break;
  }
}

int TpXactTblDetails::AppendDetailsLine(std::string_view serialID, int lineLineNumber, int lineNumber) {
  int number = lineNumber;
  if (number == 0) {
    number = FLineNumberModulo;
  } else if (number < 0) {
    // After the highest detail of the whole document, whichever line holds it.
    auto scan = CloneTable();
    scan->SetOrderPrimary();
    number = FLineNumberModulo;
    int highest = 0;
    bool any = false;
    if (scan->SeekNearest({TpKey(serialID)}))
      for (; !scan->Eof() && scan->FldRdSerialID(SERIALID) == serialID; scan->Next()) {
        highest = std::max(highest, static_cast<int>(scan->FldRdInteger(LINENO)));
        any = true;
      }
    if (any) number = NextLineNumber(highest, FLineNumberModulo);
  }
  Insert();
  FldWrSerialID(SERIALID, serialID);
  FldWrInteger(LINLINENO, lineLineNumber);
  FldWrInteger(LINENO, number);
  return NextLineNumber(number, FLineNumberModulo);
}

}  // namespace kelm
