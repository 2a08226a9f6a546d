#pragma once
// TpXactTblDetails: details of document lines (serial numbers, batches,
// quantities per size ...), keyed by the document's serial ID, the line's
// number and the detail's own number.
#include <string_view>

#include "data/company_table.h"

namespace kelm {

class TpXactTblDetails : public TpCompanyTable {
  KELM_ABSTRACT_TABLE_CLASS(TpXactTblDetails, TpCompanyTable)

 public:
  enum : int { SERIALID, LINLINENO, LINENO, kXactDetailsFieldCount };

  // Appends a detail of the line with the requested number (> 0), the step
  // (0) or the number after the document's last detail (< 0, over all its
  // lines); left in insert state. Returns the number the next detail should take.
  virtual int AppendDetailsLine(std::string_view serialID, int lineLineNumber, int lineNumber);

 protected:
  TpXactTblDetails() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;

  int FLineNumberModulo = 1;
};

}  // namespace kelm
