#include "accounting/auxiliary/auxiliary_vat_accounts.h"

#include <cctype>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/maintenance_tool_access.h"
#include "data/engine/connection.h"
#include "data/query.h"
#include "data/table_system.h"
#include "foundation/multi_language.h"

namespace kelm {
namespace {

using A = TTblAuxilAct;

bool CodeExists(A& accounts, const std::string& code) {
  TpQuery query(accounts.System(), "AuxilVatCodeExists");
  query.Add("select " + db::QuoteIdentifier("CODE") + " from " + accounts.SQLTableName() + " where " +
            db::QuoteIdentifier("CODE") + " = ?");
  query.SetParams({code});
  query.Open();
  return !query.Eof();
}

// The codes in the scope asked for, read before anything is appended.
std::vector<std::string> ScopeCodes(A& accounts, const TVatAccountsRequest& r) {
  if (!r.CategoryFrom.empty() && !r.CategoryTo.empty())
    accounts.SetOrderByCategory(r.CategoryFrom, r.CategoryTo);
  else if (!r.GroupingAccount.empty())
    accounts.SetOrderByChartAct(r.GroupingAccount);
  else
    accounts.SetOrderSelection();
  std::vector<std::string> codes;
  if (accounts.HasRecords())
    for (accounts.First(); accounts.HasRecord(); accounts.Next()) {
      codes.push_back(accounts.FldRdString(A::CODE));
      if (accounts.IsLastRecord()) break;
    }
  accounts.SetOrderPrimary();
  return codes;
}

std::string Exceeded(const std::string& code) {
  return XFormat("%s (exceeded the number of allowed characters)", {code});
}
std::string AlreadyThere(const std::string& code) { return XFormat("%s (code already exists)", {code}); }

// A new account below `father`, with the administrative names that follow
// from its place; left in insert for the caller to complete.
void AppendChild(A& accounts, const std::string& code, const std::string& father, const std::string& name) {
  accounts.Append();
  accounts.FldWrString(A::CODE, code);
  accounts.FldWrString(A::TREEFATHER, father);
  accounts.SetActName(name);
  accounts.FldWrBoolean(A::ISADMINISTRATIVE, !accounts.HasAdministrativeFather());
  accounts.FldWrString(A::ADMINSTRATIVENAME, accounts.GetAdministrativeInfo().AdminName);
  accounts.FldWrString(A::SMARTNAME, accounts.GetSmartName());
}

// Whether an auxiliary account has that one as its VAT account, for
// regular or for service items.
bool IsVatAccount(A& accounts, const std::string& code) {
  TpQuery query(accounts.System(), "AuxilIsVatAccount");
  query.Add("select count(*) from " + accounts.SQLTableName() + " where " + db::QuoteIdentifier("VATACCOUNT") +
            " = ? or " + db::QuoteIdentifier("VATACCOUNTSRVITM") + " = ?");
  query.SetParams({code, code});
  query.Open();
  return !query.Eof() && query.AsInteger(0) > 0;
}

}  // namespace

TAuxilVatAccountsCreation::TAuxilVatAccountsCreation(TpTableOwner& owner, const CompanyContext& company)
    : owner_(owner), company_(company) {}

std::string TAuxilVatAccountsCreation::RootRefusal(std::string_view aRootCode) {
  auto accounts = TpCustomTable::CreateCompany<A>(owner_, company_);
  accounts->SetOrderPrimary();
  if (accounts->SeekExact({TpKey(std::string(aRootCode))}) && accounts->IsTerminalAccount() &&
      accounts->FldRdBoolean(A::HASXACTION))
    return XFormat("Auxiliary has transactions. Cannot be selected");
  return {};
}

TVatAccountsOutcome TAuxilVatAccountsCreation::Execute(const TVatAccountsRequest& r,
                                                       const std::function<void()>& step) {
  TVatAccountsOutcome outcome;
  auto accounts = TpCustomTable::CreateCompany<A>(owner_, company_);
  accounts->Open();
  accounts->GetTableAuxilActClone().Open();
  outcome.Refusal = MaintenanceToolRefusal(accounts->System());
  if (!outcome.Refusal.empty()) return outcome;
  if (r.CategoryFrom.empty() != r.CategoryTo.empty()) {
    outcome.Refusal = XFormat("please specify a category");
    return outcome;
  }
  // Without a root there is nowhere to create the accounts.
  accounts->SetOrderPrimary();
  if (r.RootAccount.empty() || !accounts->SeekExact({TpKey(r.RootAccount)})) {
    outcome.Refusal = XFormat("please specify the root VAT account");
    return outcome;
  }
  outcome.Refusal = RootRefusal(r.RootAccount);
  if (!outcome.Refusal.empty()) return outcome;
  // The character becomes the last level of a code.
  if (!r.TerminalChar.empty() &&
      (r.TerminalChar.size() != 1 ||
       !(std::isupper(static_cast<unsigned char>(r.TerminalChar[0])) ||
         std::isdigit(static_cast<unsigned char>(r.TerminalChar[0]))))) {
    outcome.Refusal = XFormat("the terminal character must be one capital letter or digit");
    return outcome;
  }

  const std::size_t codeSize = static_cast<std::size_t>(accounts->GetTableProps().MainCodeSize);
  const std::string separator(1, TpCompTreeTable::kLevelSeparator);
  const std::string rootCode = r.RootAccount;
  for (const std::string& code : ScopeCodes(*accounts, r)) {
    if (step) step();
    accounts->SetOrderPrimary();
    if (code == rootCode || !accounts->SeekExact({TpKey(code)})) continue;
    if (!r.GroupingAccount.empty() && accounts->FldRdString(A::CHARTACT) != r.GroupingAccount) continue;
    if (IsVatAccount(*accounts, code)) continue;
    const std::string name = accounts->GetActName();
    const std::string first = rootCode + separator + code;
    if (first.size() > codeSize) {
      outcome.Failed.push_back(Exceeded(first));
      continue;
    }
    // One transaction: the auxiliary's VAT account and its recording, or
    // nothing of it. Answers the failure line, empty on success.
    const auto assign = [&]() -> std::string {
      db::Transaction transaction(accounts->System().Connection());
      std::string vatAccount = first;
      const bool firstExists = CodeExists(*accounts, first);
      if (firstExists && r.TerminalChar.empty()) return AlreadyThere(first);
      if (!firstExists) {
        AppendChild(*accounts, first, rootCode, r.TerminalChar.empty() ? "VAT/" + name : name);
        accounts->FldWrString(A::CATEGORY, r.CategoryToSet);
        // A terminal account posts to the grouping account; a father does not.
        if (r.TerminalChar.empty()) accounts->FldWrString(A::CHARTACT, r.GroupingAccountToSet);
        accounts->Post();
      }
      if (!r.TerminalChar.empty()) {
        const std::string second = first + separator + r.TerminalChar;
        if (CodeExists(*accounts, second)) return AlreadyThere(second);
        if (second.size() > codeSize) return Exceeded(second);
        AppendChild(*accounts, second, first, "VAT/" + name);
        accounts->FldWrString(A::CATEGORY, r.CategoryToSet);
        accounts->FldWrString(A::CHARTACT, r.GroupingAccountToSet);
        accounts->Post();
        vatAccount = second;
      }
      accounts->SetOrderPrimary();
      accounts->SeekExact({TpKey(code)});
      if (r.AssignTo != vaaServiceItems) accounts->FldWrString(A::VATACCOUNT, vatAccount);
      if (r.AssignTo != vaaRegularItems) accounts->FldWrString(A::VATACCOUNTSRVITM, vatAccount);
      if (accounts->State() != TableState::Browse) accounts->Post();
      transaction.Commit();
      return {};
    };
    std::string failure;
    try {
      failure = assign();
    } catch (const std::exception& e) {
      failure = code + " (" + e.what() + ")";
    }
    if (failure.empty()) {
      ++outcome.Assigned;
      continue;
    }
    outcome.Failed.push_back(failure);
    // The auxiliary's transaction is gone: no instance may keep what it read inside.
    for (TpCustomTable* table : {static_cast<TpCustomTable*>(accounts.get()),
                                 static_cast<TpCustomTable*>(&accounts->GetTableAuxilActClone())}) {
      if (table->State() != TableState::Browse) table->Cancel();
      table->Refresh();
    }
  }
  return outcome;
}

}  // namespace kelm
