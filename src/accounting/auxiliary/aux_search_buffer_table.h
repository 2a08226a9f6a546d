#pragma once
// TBufferAuxilSearch ("BufASrch"): the accounts of third parties that the
// auxiliary finder found, one row per account code with the texts it
// matched in and the property group and value that matched, kept for the
// session while the finder is open. The finder fills, reads and empties it.
#include "data/company_table.h"

namespace kelm {

class TBufferAuxilSearch : public TpCompanyTable {
  KELM_TABLE_CLASS(TBufferAuxilSearch, TpCompanyTable)

 public:
  // GROUPCODE and VALUECODE: the property group that matched and its value.
  enum : int { CODE, NAME, SECONDDESCRIPTION, ADDRESS, COMMENTS, GROUPCODE, VALUECODE };
  static constexpr int kCodeWidth = 50;

 protected:
  TBufferAuxilSearch() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
};

}  // namespace kelm
