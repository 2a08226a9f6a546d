#include "ui/field_text.h"

#include "data/custom_table.h"

namespace kelm {

std::string ReadFieldText(TpCustomTable& table, int fieldNo) {
  if (table.FieldPropsPtr(fieldNo).Kind == db::pdkMemo) return table.FldRdMemo(fieldNo);
  return table.FldRdString(fieldNo);
}

void WriteFieldText(TpCustomTable& table, int fieldNo, std::string_view text) {
  if (table.FieldPropsPtr(fieldNo).Kind == db::pdkMemo) table.FldWrMemo(fieldNo, text);
  else table.FldWrString(fieldNo, text);
}

}  // namespace kelm
