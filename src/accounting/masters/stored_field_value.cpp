#include "accounting/masters/stored_field_value.h"

#include "data/custom_table.h"

namespace kelm {

TStoredFieldValue ReadStoredField(TpCustomTable& table, int fieldNo) {
  switch (table.FieldPropsPtr(fieldNo).Kind) {
    case db::pdkBoolean: return table.FldRdBoolean(fieldNo);
    case db::pdkTAmount: return table.FldRdAmount(fieldNo);
    case db::pdkInt16:
    case db::pdkInt32: return table.FldRdInteger(fieldNo);
    case db::pdkOptionTag: return static_cast<int64_t>(table.FldRdOptionTag(fieldNo));
    case db::pdkMemo: return table.FldRdMemo(fieldNo);
    default: return table.FldRdString(fieldNo);
  }
}

void WriteStoredField(TpCustomTable& table, int fieldNo, const TStoredFieldValue& value) {
  switch (table.FieldPropsPtr(fieldNo).Kind) {
    case db::pdkBoolean: table.FldWrBoolean(fieldNo, std::get<bool>(value)); break;
    case db::pdkTAmount: table.FldWrAmount(fieldNo, std::get<TAmount>(value)); break;
    case db::pdkInt16:
    case db::pdkInt32: table.FldWrInteger(fieldNo, std::get<int64_t>(value)); break;
    case db::pdkOptionTag: table.FldWrOptionTag(fieldNo, static_cast<int>(std::get<int64_t>(value))); break;
    case db::pdkMemo: table.FldWrMemo(fieldNo, std::get<std::string>(value)); break;
    default: table.FldWrString(fieldNo, std::get<std::string>(value)); break;
  }
}

}  // namespace kelm
