#include "accounting/forms/bill_location_selector.h"

#include <QTableWidget>

#include "accounting/masters/bill_location_neighbours.h"
#include "accounting/masters/bill_location_table.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "app/core/kelm_user_options.h"
#include "foundation/date_text.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "ui/control_support.h"
#include "ui/qt_text.h"

namespace kelm {

namespace {

std::unique_ptr<TpCustomTable> CompanyLocations() {
  TKELMsystem& system = *KELMsystem();
  return TpCustomTable::CreateCompany<TTblBillLocation>(system.Tables(), *system.CurrentCompany());
}

// The amount without its sign, two decimals.
std::string Unsigned(TAmount amount) { return Format("%.2f", {amount < TAmount() ? -amount : amount}); }

}  // namespace

TSelectorBillLocation::TSelectorBillLocation(QWidget* parent)
    : TMasterSelector(parent, "SelectorBillLocation", "Locations", CompanyLocations()) {
  BuildGeneralPage("Locations", {{"CODE", "code", 120}, {"NAME", "name", 300}});
  AddEditor("Code", "CODE", "code");
  AddEditor("LocationName", "NAME", "name");
  const CompanyContext& company = *KELMsystem()->CurrentCompany();
  TBillLocationNeighbours& neighbours = BillLocationNeighbours();
  withBills_ = company.HasOption(HasScheduler) && neighbours.HasBills(company);
  withCheques_ = neighbours.HasCheques(company);
  bills_ = AddListPage("RelatedBills", "Related Bills", {"account code", "account name", "due date", "amount"},
                       withBills_);
  cheques_ = AddListPage("RelatedCheques", "Related Cheques",
                         {"number", "name of other party", "issue date", "value date", "amount", "curr"},
                         withCheques_);
  Start();
}

void TSelectorBillLocation::RecordShown() {
  // A location being typed has no papers yet; an empty code lists nothing.
  TpCustomTable& table = Table();
  const std::string code = table.State() == TableState::Insert || !table.HasRecord()
                               ? std::string()
                               : table.FldRdString(TTblBillLocation::CODE);
  ListBills(code);
  ListCheques(code);
}

void TSelectorBillLocation::ListBills(const std::string& code) {
  std::vector<std::vector<std::string>> rows;
  if (withBills_ && !code.empty()) {
    TKELMsystem& system = *KELMsystem();
    for (const TLocationBill& b : BillLocationNeighbours().BillsAt(system.Tables(), *system.CurrentCompany(), code))
      rows.push_back({b.Account, b.AccountName, Date2Short(b.DueDate), Unsigned(b.Amount) + " " + b.Currency});
  }
  FillList(*bills_, rows);
}

void TSelectorBillLocation::ListCheques(const std::string& code) {
  std::vector<std::vector<std::string>> rows;
  if (withCheques_ && !code.empty()) {
    TKELMsystem& system = *KELMsystem();
    for (const TLocationCheque& c : BillLocationNeighbours().ChequesAt(system.Tables(), *system.CurrentCompany(), code))
      rows.push_back({c.Number, c.OtherParty, Date2Short(c.IssueDate), Date2Short(c.ValueDate), Unsigned(c.Amount),
                      c.Currency});
  }
  FillList(*cheques_, rows);
}

}  // namespace kelm
