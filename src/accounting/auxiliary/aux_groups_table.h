#pragma once
// TTblAuxGroups ("AuxGrps"): the property values auxiliary accounts carry
// themselves, one row per account and property, in the account's line
// order. Values are kept in upper case (certification repairs the others).
// A sub-account inherits every property it does not set from its nearest
// ancestor that sets it (aux_group_values.h).
#include <string_view>

#include "data/company_table.h"

namespace kelm {

class TTblAuxGroups : public TpCompanyTable {
  KELM_TABLE_CLASS(TTblAuxGroups, TpCompanyTable)

 public:
  enum : int { AUXCODE, LINENO, GROUPCODE, VALUECODE, kAuxGroupsFieldCount };
  static constexpr std::string_view kIdxAuxGroupValue = "IdxAuxGroupValue";
  // Until the account table is there, its code size.
  static constexpr int kAuxCodeSize = 16;

  void SetOrderByAuxGroupValue();
  // Whether a row of the company's table holds the value in that field.
  static bool AnyRowWith(TableSystem& system, const CompanyContext& company, std::string_view fieldName,
                         std::string_view value);
  bool CertifyRecord() override;

 protected:
  TTblAuxGroups() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineIndexes() override;
};

}  // namespace kelm
