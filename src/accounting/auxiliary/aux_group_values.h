#pragma once
// The effective property values of an auxiliary account: its own, and for
// every other property the value of its nearest ancestor that sets one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelm {

class CompanyContext;
class TableSystem;
class TpTableClass;

struct TAuxilGroupValue {
  std::string Group;        // the property
  std::string Value;
  int LineNo = 0;           // the owner's line of the value
  std::string Father;       // the account that owns the value
  uint8_t LevelDepth = 0;   // 0 the account itself, 1 its father, ...
  bool operator==(const TAuxilGroupValue&) const = default;
};
using TAuxilGroupArray = std::vector<TAuxilGroupValue>;

// Visits the account, then its fathers up the tree of `auxiliaryClass` (a
// company tree table), and gathers the first value met of each property, in
// property order at each level. False when the array stays empty. The walk
// ends at a root, a missing father, or a father met twice.
bool LoadFlexiGroupValues(TableSystem& system, const CompanyContext& company, const TpTableClass& auxiliaryClass,
                          std::string_view aAuxCode, TAuxilGroupArray& aValues);

}  // namespace kelm
