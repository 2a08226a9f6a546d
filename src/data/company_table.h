#pragma once
// Tables of one company: one table per company, in the company's scope.
// An instance is bound to a company (the given one, the owner table's, or
// the current company) and can be moved to another (SetCompany).
#include <string>

#include "data/custom_table.h"

namespace kelm {

class TpCompanyTable : public TpCustomTable {
  KELM_ABSTRACT_TABLE_CLASS(TpCompanyTable, TpCustomTable)

 public:
  // Raises "has no company" when the instance has none.
  const CompanyContext* GetCompany() const override;
  std::string GetCompanyCode() const override;
  // Closes, moves to the company's register and table, and reopens when it was open.
  void SetCompany(const CompanyContext& company);

 protected:
  TpCompanyTable() = default;
};

}  // namespace kelm
