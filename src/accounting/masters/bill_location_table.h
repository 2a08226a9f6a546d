#pragma once
// TTblBillLocation ("BillLoc"): where a paper lies (a safe, a drawer, a bank,
// a person holding a cheque, the place of a scheduled bill), a directory
// tree of codes so that a place can be divided ("SAFE.1" under "SAFE").
// Cheques and scheduled documents name their location.
#include <string_view>

#include "data/comp_tree_table.h"

namespace kelm {

class TTblBillLocation : public TpCompTreeTable {
  KELM_TABLE_CLASS(TTblBillLocation, TpCompTreeTable)

 public:
  enum : int { NAME = kTreeFieldCount };
  static constexpr int kCodeSize = 16;

 protected:
  TTblBillLocation() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
};

}  // namespace kelm
