#pragma once
// Posting to the stored totals of accounts. A journal line's amounts are
// signed (a debit negative, a credit positive); each amount is routed by its
// own sign to the debit or credit total of its counter-value, and the mode
// says whether it is added (posting) or taken back (unposting). The totals
// are kept apart as openings and transactions and are never negative: a
// take-back larger than what is stored means the totals no longer match the
// journal, and is refused rather than clamped. A terminal account nets its
// opening debit against its credit, so an opening take-back there is the
// opposite line added and netted. The operations themselves
// are members of the account and per-currency tables (defined in
// account_posting.cpp); none of them commits.
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/amount.h"

namespace kelm {

class TpCustomTable;

enum TPostingMode { pmPostToAccounts, pmUnPostFromAccounts };

// The progress of a pass over records: the number processed so far; a true
// answer asks the pass to stop.
using TRecordScanOdometerAbort = std::function<bool(int64_t count)>;

// One signed amount and the debit and credit totals it goes to.
struct TPostingTarget {
  int DebitField;
  int CreditField;
  TAmount Amount;
  std::string Currency;  // names the total in the out-of-step message
};

// Raises "balances of account %s [%s] are out of step with the journal, run
// the accounting rebuild" when taking back a target would leave one of its
// totals negative; writes nothing.
void CheckTakeBack(TpCustomTable& table, const std::string& accountCode, const TPostingTarget* targets, int count);
// Adds or takes back each target's amount (check first when taking back).
void ApplyPosting(TpCustomTable& table, TPostingMode mode, const TPostingTarget* targets, int count);

inline TPostingMode OtherPostingMode(TPostingMode mode) {
  return mode == pmPostToAccounts ? pmUnPostFromAccounts : pmPostToAccounts;
}

}  // namespace kelm
