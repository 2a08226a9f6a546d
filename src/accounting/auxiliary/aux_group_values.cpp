#include "accounting/auxiliary/aux_group_values.h"

#include <algorithm>
#include <memory>
#include <set>

#include "accounting/auxiliary/aux_groups_table.h"
#include "data/comp_tree_table.h"

namespace kelm {

bool LoadFlexiGroupValues(TableSystem& system, const CompanyContext& company, const TpTableClass& auxiliaryClass,
                          std::string_view aAuxCode, TAuxilGroupArray& aValues) {
  aValues.clear();
  auto accounts = TpCustomTable::CreateOfClass(auxiliaryClass, system, &company);
  auto groups = TpCustomTable::CreateCompany<TTblAuxGroups>(system, company);
  std::set<std::string> visited;
  std::string code(aAuxCode);
  for (int depth = 0; !code.empty() && visited.insert(code).second; ++depth) {
    groups->SetOrderIndexKey(TTblAuxGroups::kIdxAuxGroupValue, code);
    for (groups->First(); !groups->Eof(); groups->Next()) {
      const std::string group = groups->FldRdString(TTblAuxGroups::GROUPCODE);
      const bool known = std::any_of(aValues.begin(), aValues.end(),
                                     [&](const TAuxilGroupValue& v) { return v.Group == group; });
      if (!known)
        aValues.push_back(TAuxilGroupValue{group, groups->FldRdString(TTblAuxGroups::VALUECODE),
                                           static_cast<int>(groups->FldRdInteger(TTblAuxGroups::LINENO)), code,
                                           static_cast<uint8_t>(std::min(depth, 255))});
    }
    accounts->SetOrderPrimary();
    if (!accounts->SeekExact({TpKey(code)})) break;
    code = accounts->FldRdString(TpCompTreeTable::TREEFATHER);
  }
  return !aValues.empty();
}

}  // namespace kelm
