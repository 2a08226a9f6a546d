#include "data/xact_custom_table.h"

#include "data/table_class.h"
#include "data/table_system.h"
#include "foundation/format.h"
#include "foundation/program_exceptions.h"

namespace kelm {

void TpXactCustomTable::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.DeleteOptions = TDeleteOptions{};
}

void TpXactCustomTable::TablePropsCheck(TpTableProps& props) const {
  inherited::TablePropsCheck(props);
  const char* fault = nullptr;
  const TpTableClass* partner = props.PartnerTableClass;
  if (partner == nullptr) {
    if (props.Persistence != TblPrsBuffer) fault = "not specified";
  } else if (!partner->InheritsFrom(TpXactCustomTable::StaticClass())) {
    fault = "not a TpXactCustomTable";
  } else {
    const auto* prototype = dynamic_cast<const TpXactCustomTable*>(&partner->Prototype());
    if (prototype && prototype->IsDocumentTable() == IsDocumentTable()) fault = "wrong partner kind";
  }
  if (fault == nullptr) return;
  const std::string message = Format("%s.TableProps.PartnerTableClass: %s.", {ClassType().Name(), fault});
  if (TableSystem* system = TableSystem::Current()) system->RaiseProgram(message);
  throw TpExceptionProgram(message);
}

TpCustomTable& TpXactCustomTable::GetPublicPartnerTable() {
  return PublicTableOf(*GetTableProps().PartnerTableClass, GetCompany());
}

}  // namespace kelm
