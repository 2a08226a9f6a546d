#pragma once
// TTblAuxGroupDtl ("AuxGrDtl"): the values a pick-table property of
// auxiliary accounts offers, keyed by property and value code. A value
// code some auxiliary carries, under any property, is not deleted.
#include <span>
#include <string>

#include "data/company_table.h"
#include "data/engine/db_value.h"

namespace kelm {

class TTblAuxGroupDtl : public TpCompanyTable {
  KELM_TABLE_CLASS(TTblAuxGroupDtl, TpCompanyTable)

 public:
  enum : int { GROUPCODE, CODE, NAME, kAuxGroupDtlFieldCount };

  // The name of the value of these keys (property code, value code) in the
  // company, empty when there is none.
  static std::string RecordDescriptionFor(std::span<const db::DbValue> keys, const CompanyContext* company);
  // Upper-case letters, digits and " $ & - . / : [ ] only.
  static bool IsValidValueCode(std::string_view code);
  bool CertifyRecord() override;

 protected:
  TTblAuxGroupDtl() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  bool MayDeleteCurrentRecord(std::string& reason) override;
};

}  // namespace kelm
