#pragma once
// A lookup table for the code selector's tests: a code and a name, records
// an operator may not see, and read checks on both fields that a test turns
// off.
#include <set>
#include <string>

#include "data/core/table_test_support.h"

namespace kelm::test {

class TTstLookupCodes : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstLookupCodes, TpGlobalTable)

 public:
  enum : int { CODE, NAME };
  // Codes of the records the operator may not see.
  std::set<std::string> restricted;
  // Whether the operator may read the code and the name fields.
  static inline bool codeReadable = true;
  static inline bool nameReadable = true;

  bool IsRecordRestricted(std::string_view) override { return restricted.count(FldRdString(CODE)) > 0; }

 protected:
  TTstLookupCodes() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "LkCodes";
    props.Description = "lookup codes";
    props.ObjNameSingular = "code";
    props.ObjNamePlural = "codes";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == CODE) DefFldString("CODE", 8, {}, {}, [](const std::string&) { return codeReadable; });
    if (fieldNo == NAME)
      DefFldString("NAME", 30, {frMainDescription}, {}, [](const std::string&) { return nameReadable; });
  }
};

// Records with these codes, each named "name of <code>".
inline void PutCodes(TpCustomTable& table, std::initializer_list<const char*> codes) {
  for (const char* code : codes) PutTexts(table, {code, std::string("name of ") + code});
  table.First();
}

}  // namespace kelm::test
