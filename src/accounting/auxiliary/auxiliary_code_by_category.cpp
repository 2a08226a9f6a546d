// The code proposed for a new auxiliary account of a category: the accounts
// of a category are numbered on from the last one.
#include <set>
#include <string>

#include "accounting/auxiliary/aux_category_table.h"
#include "accounting/auxiliary/auxiliary_account_table.h"
#include "foundation/multi_language.h"
#include "foundation/string_codes.h"
#include "foundation/utf8.h"

namespace kelm {
namespace {

constexpr std::size_t kPrefixWidth = 8;
constexpr std::string_view kFirstNumber = "-0001";

}  // namespace

void TTblAuxilAct::CreateNewAuxilByCategory(std::string_view aCategory, std::string& aNewCode,
                                            std::string& aWarning) {
  aNewCode.clear();
  aWarning.clear();
  if (aCategory.empty() || !PublicFindOf(TTblAuxCategory::StaticClass(), aCategory, GetCompany())) return;
  TTblAuxilAct& clone = GetTableAuxilActClone();
  std::string prefix(aCategory);
  for (char& c : prefix)
    if (c == TpCompTreeTable::kLevelSeparator) c = '-';
  std::string root;
  clone.SetOrderByCategory(aCategory);
  if (clone.HasRecords()) {
    clone.Last();
    const std::string last = clone.FldRdString(CODE);
    root = clone.FldRdString(TREEFATHER).empty() ? last : clone.GetTreeRootCode(last);
    aNewCode = StrSmartInc(root, false);
  } else {
    aNewCode = std::string(utf8::Left(prefix, kPrefixWidth)) + std::string(kFirstNumber);
  }
  clone.SetOrderPrimary();
  if (aNewCode == root) aNewCode.clear();
  // Counting on from a taken code; a code met again means the numbers wrapped round.
  std::set<std::string> tried;
  while (!aNewCode.empty() && clone.SeekExact({TpKey(aNewCode)})) {
    if (!tried.insert(aNewCode).second) {
      aNewCode.clear();
      aWarning = XFormat("cannot auto-number the created auxiliary by category");
      break;
    }
    const std::string next = StrSmartInc(aNewCode, false);
    aNewCode = next == aNewCode ? std::string() : next;
  }
}

}  // namespace kelm
