#include "accounting/forms/responsible_selector.h"

#include "accounting/masters/assignment_neighbours.h"
#include "accounting/masters/responsible_table.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "app/core/kelm_user_options.h"

namespace kelm {

namespace {

std::unique_ptr<TpCustomTable> CompanyResponsibles() {
  TKELMsystem& system = *KELMsystem();
  return TpCustomTable::CreateCompany<TTblRespons>(system.Tables(), *system.CurrentCompany());
}

}  // namespace

TSelectorRespons::TSelectorRespons(QWidget* parent)
    : TMasterSelector(parent, "SelectorRespons", "Responsibles", CompanyResponsibles()) {
  BuildGeneralPage("Responsibles", {{"CODE", "code", 100}, {"NAME", "name", 300}});
  AddEditor("Code", "CODE", "code");
  AddEditor("ResponsibleName", "NAME", "name");
  const CompanyContext& company = *KELMsystem()->CurrentCompany();
  withItems_ = company.HasOption(HasFixedAssets) && AssignmentNeighbours().HasFixedAssetItems(company);
  items_ = AddListPage("FixedAssetItems", "Fixed-assets items", {"code", "location", "name"}, withItems_);
  Start();
}

void TSelectorRespons::RecordShown() {
  TpCustomTable& table = Table();
  std::vector<std::vector<std::string>> rows;
  if (withItems_ && table.State() != TableState::Insert && table.HasRecord()) {
    TKELMsystem& system = *KELMsystem();
    for (const TAssignedRow& item : AssignmentNeighbours().FixedAssetItemsOfResponsible(
             system.Tables(), *system.CurrentCompany(), table.FldRdString(TTblRespons::CODE)))
      rows.push_back({item.Code, item.Detail, item.Name});
  }
  FillList(*items_, rows);
}

}  // namespace kelm
