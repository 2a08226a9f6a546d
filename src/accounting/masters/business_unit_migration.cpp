// The business units carried over into the cost centres, in one transaction:
// a failure anywhere leaves both trees and every reference as they were, and
// the events are logged only once the work is stored.
#include <memory>
#include <vector>

#include "accounting/masters/business_unit_table.h"
#include "accounting/masters/cost_center_table.h"
#include "data/engine/connection.h"
#include "data/table_system.h"
#include "foundation/format.h"
#include "foundation/utf8.h"

namespace kelm {

namespace {

struct Unit {
  std::string code, name, leader, father;
  bool hasChild = false;
};

struct Renamed {
  std::string from, to;
};

bool HasCode(TpCustomTable& table, const std::string& code) {
  table.SetOrderPrimary();
  return table.SeekExact({TpKey(code)});
}

// The code cut to the width of a cost centre's code.
std::string Fitted(const std::string& code, std::size_t width) {
  return utf8::Length(code) <= width ? code : std::string(utf8::Substr(code, 0, width));
}

}  // namespace

std::string TTblBusinessUnit::MigratedCode(std::string_view code, std::string_view father) {
  const std::size_t skip = utf8::Length(father) + 1;
  const std::string_view rest = utf8::Length(code) > skip ? utf8::Substr(code, skip) : std::string_view();
  return std::string(father) + "._" + std::string(rest);
}

bool TTblBusinessUnit::MigrateBusUnitToCCenter(TableSystem& system, const CompanyContext& company) {
  auto units = CreateCompany<TTblBusinessUnit>(system, company);
  auto centres = CreateCompany<TTblCostCenterAct>(system, company);
  const std::size_t width = static_cast<std::size_t>(TTblCostCenterAct::kCodeSize);
  std::vector<Unit> all;
  units->SetOrderPrimary();
  for (units->First(); !units->Eof(); units->Next())
    all.push_back({units->FldRdString(CODE), units->FldRdString(NAME), units->FldRdString(TREELEADER),
                   units->FldRdString(TREEFATHER), units->GetTreeHasChild()});

  // Both tables exist before the transaction begins.
  centres->SetOrderPrimary();
  centres->First();

  std::vector<Renamed> renamed;
  {
    db::Transaction transaction(system.Connection());
    for (const Unit& unit : all) {
      std::string code = unit.code;
      if (HasCode(*centres, unit.code)) {
        // A cost centre of the same shape stands for the unit.
        if (centres->GetTreeHasChild() == unit.hasChild) continue;
        // A generated code that is taken (two roots clash once their first
        // character goes) is made unique by a number.
        const std::string generated = Fitted(MigratedCode(unit.code, unit.father), width);
        code = generated;
        for (int n = 2; HasCode(*centres, code) || HasCode(*units, code); ++n) {
          const std::string number = std::to_string(n);
          code = Fitted(generated, width - number.size()) + number;
        }
      }
      centres->Insert();
      centres->FldWrString(CODE, code);
      centres->FldWrString(TTblCostCenterAct::NAME, unit.name);
      centres->FldWrString(TREELEADER, unit.leader);
      centres->FldWrString(TREEFATHER, unit.father);
      centres->FldWrBoolean(TREEHASCHILD, unit.hasChild);
      centres->Post();
      if (code == unit.code) continue;
      // The references follow the cost centre; the unit keeps its code.
      if (!HasCode(*units, unit.code) ||
          !units->ChangePrimaryCodeValue(code, false, [](int64_t, std::string_view) { return false; }))
        return false;  // rolled back with the transaction; the reason is in the error log
      renamed.push_back({unit.code, code});
    }
    transaction.Commit();
  }
  for (const Renamed& r : renamed)
    system.Services().LogEvent(
        "CODECHNG", kEventKindOperatingSerious, true,
        Format("code of %s changed from %s to %s upon migration from business unit to cost center",
               {centres->GetDescription(), r.from, r.to}));
  return true;
}

}  // namespace kelm
