#include "accounting/masters/branch_dept_change_log.h"

#include "accounting/masters/branch_dept_table.h"
#include "data/data_services.h"
#include "data/table_system.h"
#include "foundation/multi_language.h"

namespace kelm {

const std::vector<TLoggedAccount>& BranchDeptLoggedAccounts() {
  using T = TTblBranchDept;
  static const std::vector<TLoggedAccount> accounts = {
      {T::SALES_ACT, "The sales account of department [%s], branch [%s], has been changed from %s [%s] to %s [%s] "},
      {T::SALEDISCT_ACT,
       "The discount on sales account of department [%s], branch [%s], has been changed from %s [%s] to %s [%s] "},
      {T::SERVICECOST_ACT,
       "The services sales cost account of department [%s], branch [%s], has been changed from %s [%s] to %s [%s] "},
      {T::COSTSAL_ACT,
       "The cost of goods sold account of department [%s], branch [%s], has been changed from %s [%s] to %s [%s] "},
      {T::SALESGIVENFREE_ACT, "The cost of goods given free account of department [%s], branch [%s], has been "
                              "changed from %s [%s] to %s [%s] "},
      {T::COMMISSION_ACT, "The salesman commission account of department [%s], branch [%s], has been changed from "
                          "%s [%s] to %s [%s] "},
      {T::RETCLIENT_ACT,
       "The invoices returned account of department [%s], branch [%s], has been changed from %s [%s] to %s [%s] "},
      {T::RETURNDISCT_ACT,
       "The discounts on returns account of department [%s], branch [%s], has been changed from %s [%s] to %s [%s] "},
      {T::PURCHASEDB_ACT,
       "The purchase amounts DB account of department [%s], branch [%s], has been changed from %s [%s] to %s [%s] "},
      {T::DISCOUNTONPCHCR_ACT, "The discount on purchase CR account of department [%s], branch [%s], has been "
                               "changed from %s [%s] to %s [%s] "},
      {T::DISCOUNTONPCHDB_ACT, "The discount on purchase DB account of department [%s], branch [%s], has been "
                               "changed from %s [%s] to %s [%s] "},
      {T::RETCLICOSTSAL_ACT, "The cost of goods returned account of department [%s], branch [%s], has been changed "
                             "from %s [%s] to %s [%s] "},
      {T::PURCHASECR_ACT,
       "The purchase amounts CR account of department [%s], branch [%s], has been changed from %s [%s] to %s [%s] "},
      {T::RET2SUPPLIER_ACT, "The return to supplier amount account of department [%s], branch [%s], has been changed "
                            "from %s [%s] to %s [%s] "},
      {T::RET2SUPPLPROFIT_ACT, "The profit return to supplier account of department [%s], branch [%s], has been "
                               "changed from %s [%s] to %s [%s] "},
      {T::RET2SUPPLLOSS_ACT, "The loss return to supplier account of department [%s], branch [%s], has been changed "
                             "from %s [%s] to %s [%s] "},
  };
  return accounts;
}

std::vector<std::string> AccountChangeDescriptions(const std::vector<TKeptAccount>& before,
                                                   const std::vector<TKeptAccount>& after,
                                                   const std::string& department, const std::string& branch) {
  std::vector<std::string> texts;
  const auto kind = [](bool auxiliary) { return XFormat(auxiliary ? "auxiliary" : "chart"); };
  for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
    const TKeptAccount& was = before[i];
    const TKeptAccount& is = after[i];
    if (was.code == is.code && was.auxiliary == is.auxiliary) continue;
    for (const TLoggedAccount& logged : BranchDeptLoggedAccounts())
      if (logged.field == is.field)
        texts.push_back(XFormat(logged.format,
                                {department, branch, kind(was.auxiliary), was.code, kind(is.auxiliary), is.code}));
  }
  return texts;
}

void LogAccountChanges(TableSystem& system, const std::vector<std::string>& descriptions) {
  for (const std::string& text : descriptions)
    system.Services().LogEvent("StkDept", kEventKindOperatingSerious, true, text);
}

}  // namespace kelm
