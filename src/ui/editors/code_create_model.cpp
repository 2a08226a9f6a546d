#include "ui/editors/code_create_model.h"

#include <algorithm>

#include "data/comp_tree_table.h"
#include "data/custom_table.h"
#include "foundation/multi_language.h"

namespace kelm {

void TCodeCreateRules::SetTable(TpCustomTable* table) {
  table_ = table;
  const auto* tree = dynamic_cast<const TpCompTreeTable*>(table);
  directoryTree_ = tree != nullptr && tree->TreeType() == TreeTypeDirectory;
  levelSeparator_ = TpCompTreeTable::kLevelSeparator;
}

std::string TCodeCreateRules::PaddedCode(std::string_view code, int leftProtect, int slotWidth) {
  std::string padded(code);
  const std::size_t width = static_cast<std::size_t>(std::max(leftProtect + slotWidth, 0));
  if (padded.size() < width) padded.append(width - padded.size(), '0');
  return padded;
}

bool TCodeCreateRules::FirstCharacterAllowed(std::string_view code) {
  if (code.empty()) return true;
  const char first = code.front();
  return (first >= '0' && first <= '9') || (first >= 'A' && first <= 'Z');
}

TDataStatus TCodeCreateRules::CheckCode(std::string_view code, std::string& message, bool firstCharacterRule) const {
  message.clear();
  if (code.empty()) return dsAllFine;
  if (firstCharacterRule && !FirstCharacterAllowed(code)) {
    message = XFormat("only alphanumeric characters are allowed in the position of the first character ");
    return dsKeepFocus;
  }
  if (table_ == nullptr) return dsAllFine;
  // The shared instance of the class for the table's company, by its primary key.
  TpCustomTable& shared = TpCustomTable::PublicTableOf(table_->ClassType(), table_->GetCompany());
  if (shared.GetADVIndexName() != "PRIMARY") shared.SetOrderPrimary();
  if (shared.SeekExact({TpKey(code)})) {
    message = XFormat("%s with this code exists already", {codeName_});
    return dsDuplicate;
  }
  return dsAllFine;
}

}  // namespace kelm
