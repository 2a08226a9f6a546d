#include "ui/grid/grid_copy_text.h"

#include "foundation/amount_text.h"

namespace kelm::grid {

void AppendCopiedRow(std::string& text, const std::vector<CopiedCell>& cells) {
  for (size_t i = 0; i < cells.size(); ++i) {
    const char* separator = i + 1 == cells.size() ? "\r\n" : "\t";
    const CopiedCell& cell = cells[i];
    if (!cell.visible) {
      if (i + 1 == cells.size()) text += separator;
      continue;
    }
    text += cell.info.AsString;
    if (cell.info.DisplayMethod == dmAsAmountDBCR) {
      text += '\t';
      text += StrAmount(cell.info.FieldProps ? cell.info.AmountDecimals : 2, cell.info.AsAmount);
    } else if (cell.info.DisplayMethod == dmAsInteger) {
      text += '\t';
      text += std::to_string(cell.info.AsInteger);
    }
    text += separator;
  }
}

}  // namespace kelm::grid
