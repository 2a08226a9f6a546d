#pragma once
// TTblAuxGroupDef ("AuxGrDef"): the properties a company gives its
// auxiliary accounts (a region, an activity, a rating ...). A property's
// values are picked from its list in "AuxGrDtl" or typed freely; a property
// may be offered in the scoping of reports. A property some auxiliary
// carries is not deleted; one that none carries goes with its list of values.
#include <string>
#include <string_view>

#include "data/company_table.h"
#include "data/option_tags.h"

namespace kelm {

enum TAuxGroupType : uint8_t {
  axgPickTable,  // P
  axgFreeText,   // F
};
const TOptionTagSet& OptionTags(TAuxGroupType);

class TTblAuxGroupDef : public TpCompanyTable {
  KELM_TABLE_CLASS(TTblAuxGroupDef, TpCompanyTable)

 public:
  enum : int { CODE, NAME, GROUPTYPE, USEINSCOPING, kAuxGroupDefFieldCount };

  TAuxGroupType GetAuxGrpField() { return static_cast<TAuxGroupType>(FldRdOptionTag(GROUPTYPE)); }
  void SetAuxGrpField(TAuxGroupType value) { FldWrOptionTag(GROUPTYPE, value); }
  // The properties offered in scoping (and of them the one of that code).
  void SetOrderByGrpsUsedInScoping();
  void SetOrderByGrpsUsedInScoping(std::string_view aCode);
  // The list of values of a pick-table property goes with it, all or nothing.
  bool DeleteRecordAndCleanupRelations(TDeleteParams* whyNot = nullptr,
                                       TCheckRelationProgress* progress = nullptr) override;

 protected:
  TTblAuxGroupDef() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineIndexes() override;
  bool MayDeleteCurrentRecord(std::string& reason) override;
  void DoBeforeDelete() override;

 private:
  // Removes the values of a pick-table property; a failure is left unreported.
  void DeletePickTableValues();
};

}  // namespace kelm
