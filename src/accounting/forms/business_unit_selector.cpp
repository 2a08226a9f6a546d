#include "accounting/forms/business_unit_selector.h"

#include <QLabel>

#include "accounting/masters/assignment_neighbours.h"
#include "accounting/masters/business_unit_table.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "app/core/kelm_user_options.h"
#include "ui/editors/custom_get_string.h"

namespace kelm {

namespace {

std::unique_ptr<TpCustomTable> CompanyUnits() {
  TKELMsystem& system = *KELMsystem();
  return TpCustomTable::CreateCompany<TTblBusinessUnit>(system.Tables(), *system.CurrentCompany());
}

}  // namespace

TSelectorBusUnit::TSelectorBusUnit(QWidget* parent)
    : TMasterSelector(parent, "SelectorBusUnit", "Business Units", CompanyUnits()) {
  BuildGeneralPage("Units", {{"CODE", "code", 120}, {"NAME", "name", 260}});
  AddEditor("Code", "CODE", "code");
  AddEditor("UnitName", "NAME", "name");
  accountingTag_ = AddEditor("AccountingTag", "ACCOUNTINGTAG", "accounting tag");
  accountingTag_->SetInputMode(AllUppercase);
  accountingTag_->SetInputOptions(TStrInputOptions{AllowReturnEmpty});
  const CompanyContext& company = *KELMsystem()->CurrentCompany();
  withEmployees_ = company.HasOption(HasPayroll) && AssignmentNeighbours().HasEmployees(company);
  employees_ = AddListPage("Employees", "Employees", {"code", "subroll", "name"}, withEmployees_);
  setMinimumSize(415, 250);
  Start();
}

TSelectorBusUnit* TSelectorBusUnit::LaunchBusinessForm(const std::string& aArgument, const std::string& caption) {
  (void)aArgument;
  return LaunchForm<TSelectorBusUnit>(caption);
}

TTblBusinessUnit& TSelectorBusUnit::Units() { return static_cast<TTblBusinessUnit&>(Table()); }

void TSelectorBusUnit::RecordShown() {
  // A father carries no accounting tag.
  TTblBusinessUnit& units = Units();
  const bool terminal = units.State() != TableState::Browse || !units.HasRecord() || !units.GetTreeHasChild();
  accountingTag_->setVisible(terminal);
  if (auto* label = findChild<QLabel*>("AccountingTagLabel")) label->setVisible(terminal);
  std::vector<std::vector<std::string>> rows;
  if (withEmployees_ && units.State() != TableState::Insert && units.HasRecord()) {
    TKELMsystem& system = *KELMsystem();
    for (const TAssignedRow& e : AssignmentNeighbours().EmployeesOfBusinessUnit(
             system.Tables(), *system.CurrentCompany(), units.FldRdString(TTblBusinessUnit::CODE)))
      rows.push_back({e.Code, e.Detail, e.Name});
  }
  FillList(*employees_, rows);
}

}  // namespace kelm
