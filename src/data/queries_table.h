#pragma once
// The stored SQL statements of the table browser, by description.
#include "data/global_table.h"

namespace kelm {

class TTblQueries : public TpGlobalTable {
  KELM_TABLE_CLASS(TTblQueries, TpGlobalTable)

 public:
  // Field numbers.
  enum : int { DESCRIPTION, SQLSTATEMENT };

 protected:
  TTblQueries() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
};

}  // namespace kelm
