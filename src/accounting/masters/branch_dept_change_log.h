#pragma once
// The "StkDept" event of a changed posting account of a stock department in
// one branch: an account counts as changed when its code or its kind (chart
// or auxiliary) differs from the one it had when editing began, so that
// chart 4111 becoming auxiliary 4111 is logged too. The descriptions are
// written once the change is stored.
#include <string>
#include <vector>

namespace kelm {

class TableSystem;

// The code and the kind of one account field when editing began.
struct TKeptAccount {
  int field = -1;
  std::string code;
  bool auxiliary = false;
};

// The branch-department accounts that are logged, in their logging order,
// with the description format of each.
struct TLoggedAccount {
  int field;
  const char* format;
};
const std::vector<TLoggedAccount>& BranchDeptLoggedAccounts();

// The descriptions of the changes from `before` to `after` (same fields, same order).
std::vector<std::string> AccountChangeDescriptions(const std::vector<TKeptAccount>& before,
                                                   const std::vector<TKeptAccount>& after,
                                                   const std::string& department, const std::string& branch);
// Writes each description as an "StkDept" event of the current company.
void LogAccountChanges(TableSystem& system, const std::vector<std::string>& descriptions);

}  // namespace kelm
