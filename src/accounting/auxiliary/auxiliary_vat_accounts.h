#pragma once
// The automatic creation of VAT auxiliary accounts, the page "VAT accounts
// auto-creation" of the utilities window: for each auxiliary account in
// scope, an account under a root auxiliary (the root's code, ".", the
// auxiliary's code), optionally with a terminal sub-account of one
// character ("VAT.JOHN.S"), recorded as the auxiliary's VAT account for
// regular items, service items or both.
//
// It runs for an administrator while nobody else is logged in; each
// auxiliary is one transaction, so an auxiliary either gets its VAT account
// and the account is recorded, or nothing of it is written. A code longer
// than the table's code size or already there is listed as a failure. The
// account created terminal takes the grouping account and category asked
// for; an account that became a father keeps the category only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelm {

class CompanyContext;
class TpTableOwner;

enum TVatAccountAssignment { vaaRegularItems, vaaServiceItems, vaaRegularAndServiceItems };

struct TVatAccountsRequest {
  // The scope: the auxiliaries of a category range (both bounds), else of a
  // grouping account, else all terminal auxiliaries.
  std::string GroupingAccount;
  std::string CategoryFrom, CategoryTo;
  // The root VAT account and the optional terminal character.
  std::string RootAccount;
  std::string TerminalChar;
  // What the accounts created are given.
  std::string GroupingAccountToSet;
  std::string CategoryToSet;
  TVatAccountAssignment AssignTo = vaaRegularItems;
};

struct TVatAccountsOutcome {
  // Why the tool did not run: nothing was changed.
  std::string Refusal;
  // "<code> (code already exists)", "<code> (exceeded the number of allowed characters)".
  std::vector<std::string> Failed;
  // The auxiliaries given a VAT account.
  int Assigned = 0;
};

class TAuxilVatAccountsCreation {
 public:
  TAuxilVatAccountsCreation(TpTableOwner& owner, const CompanyContext& company);

  // Why that root may not be chosen (an existing terminal account with
  // transactions); empty when it may.
  std::string RootRefusal(std::string_view aRootCode);
  // `step` is told of each auxiliary in scope (the page's gauge).
  TVatAccountsOutcome Execute(const TVatAccountsRequest& aRequest, const std::function<void()>& step = {});

 private:
  TpTableOwner& owner_;
  const CompanyContext& company_;
};

}  // namespace kelm
