#pragma once
// The two clean-ups of the auxiliary tree on the page "Operations on
// Auxiliary" of the utilities window.
//
// Collapsing trees: a root whose terminal accounts all post to the same
// grouping chart account takes over their transactions and the grouping,
// category and address of its last terminal account, and every account
// below it is deleted. Deleting unused accounts: every terminal account
// without opening, movement or module transaction goes, children before
// their fathers, so that a father left empty may go too.
//
// Both run for an administrator while nobody else is logged in, each as one
// transaction whose events are logged once it is committed: a failure leaves
// every table as it was. The accounts to delete are kept in memory (no mark
// is written into the records) and go with their currency rows through the
// relation check: an account something still refers to stays, and is
// listed; for a collapse its whole tree then stays as it was. A run that
// changed something marks the company as needing an accounting rebuild.
// The question before a run and the closing message belong to the page.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelm {

class CompanyContext;
class TpTableOwner;

struct TAuxilCleanupOutcome {
  // Why the tool did not run or failed: nothing was changed.
  std::string Refusal;
  // The roots collapsed, or the accounts deleted, in the order they were.
  std::vector<std::string> Changed;
  // What stayed because something refers to it: "<code>: <why>".
  std::vector<std::string> Kept;
};

class TAuxilTreeCleanup {
 public:
  TAuxilTreeCleanup(TpTableOwner& owner, const CompanyContext& company);

  // "Transact directly the father account and delete all its terminal accounts".
  TAuxilCleanupOutcome TransactFathersDirectly();
  // "delete auxiliaries with no transactions and no opening"; `step` is told
  // of each account walked (the page's gauge).
  TAuxilCleanupOutcome DeleteNonTransactedAuxiliaries(const std::function<void()>& step = {});

 private:
  TpTableOwner& owner_;
  const CompanyContext& company_;
};

}  // namespace kelm
