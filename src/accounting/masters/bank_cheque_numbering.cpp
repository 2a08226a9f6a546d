// The cheque numbering of the bank accounts: which record holds it, how
// numbers compare, and how the next number is changed so that it only rises
// and two stations never take the same number. The stored number is its own
// row version: a write names the number it replaces and is refused when
// another station changed it meanwhile; the caller then reads it again.
#include <algorithm>

#include "accounting/masters/bank_account_table.h"
#include "data/engine/connection.h"
#include "foundation/errors.h"
#include "foundation/multi_language.h"
#include "foundation/string_codes.h"

namespace kelm {
namespace {

// Enough for any real contention; more means the stored number is being
// rewritten in a loop, which is a fault to report rather than to wait out.
constexpr int kMaxAttempts = 50;

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view WithoutLeadingZeros(std::string_view digits) {
  const auto first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

// The number after a cheque number, no wider than the field.
std::string FollowingNumber(std::string_view number) {
  std::string next = StrSmartInc(number, true);
  const auto width = static_cast<std::size_t>(TTblBankAct::kChequeNumberWidth);
  if (next.size() > width && AllDigits(next)) next = next.substr(next.size() - width);
  return next;
}

}  // namespace

bool TTblBankAct::ChequeNumberBefore(std::string_view a, std::string_view b) {
  if (AllDigits(a) && AllDigits(b)) {
    const std::string_view x = WithoutLeadingZeros(a), y = WithoutLeadingZeros(b);
    if (x.size() != y.size()) return x.size() < y.size();
    return x < y;
  }
  return a < b;
}

TBankFatherSpecification TTblBankAct::GetFatherBankSeqNumber() {
  TBankFatherSpecification numbering{FldRdString(NEXTCHQNBR), FldRdString(ACCOUNTNBR)};
  const std::string father = FldRdString(TREEFATHER);
  if (father.empty()) return numbering;
  TTblBankAct& other = GetTableBankAct();
  other.SetOrderPrimary();
  if (other.SeekExact({TpKey(father)}) && other.FldRdBoolean(CHILDHAVEFATHERSEQ))
    numbering = {other.FldRdString(NEXTCHQNBR), other.FldRdString(ACCOUNTNBR)};
  return numbering;
}

void TTblBankAct::SetFatherBankSeqNumber(std::string_view aSeqNumber, std::string_view aBankAccount) {
  if (aSeqNumber.empty() && aBankAccount.empty()) return;
  const std::string father = FldRdString(TREEFATHER);
  TTblBankAct& other = GetTableBankAct();
  other.SetOrderPrimary();
  if (!father.empty() && other.SeekExact({TpKey(father)}) && other.FldRdBoolean(CHILDHAVEFATHERSEQ)) {
    other.Edit();
    if (!aBankAccount.empty()) other.FldWrString(ACCOUNTNBR, aBankAccount);
    if (!aSeqNumber.empty()) other.FldWrString(NEXTCHQNBR, aSeqNumber);
    other.Post();
    return;
  }
  if (State() == TableState::Browse) Edit();
  if (!aBankAccount.empty()) FldWrString(ACCOUNTNBR, aBankAccount);
  if (!aSeqNumber.empty()) FldWrString(NEXTCHQNBR, aSeqNumber);
}

std::string TTblBankAct::NumberingHolder() {
  const std::string father = FldRdString(TREEFATHER);
  if (father.empty()) return FldRdString(CODE);
  TTblBankAct& other = GetTableBankAct();
  other.SetOrderPrimary();
  if (other.SeekExact({TpKey(father)}) && other.FldRdBoolean(CHILDHAVEFATHERSEQ)) return father;
  return FldRdString(CODE);
}

std::optional<std::string> TTblBankAct::StoredNextNumber(const std::string& code) {
  auto s = System().Connection().Prepare("SELECT NEXTCHQNBR FROM " + SQLTableName() + " WHERE CODE = ?");
  s->BindText(1, code);
  std::optional<std::string> found;
  if (s->Step()) found = s->IsNull(0) ? std::string() : std::string(s->Text(0));
  s->Reset();
  return found;
}

bool TTblBankAct::StoreNextNumberIfUnchanged(const std::string& code, const std::string& seen,
                                             const std::string& next) {
  auto s = System().Connection().Prepare("UPDATE " + SQLTableName() +
                                         " SET NEXTCHQNBR = ? WHERE CODE = ? AND NEXTCHQNBR = ?");
  s->BindText(1, next);
  s->BindText(2, code);
  s->BindText(3, seen);
  s->Step();
  const bool stored = s->Changes() == 1;
  s->Reset();
  return stored;
}

std::string TTblBankAct::ChangeNextNumber(
    const std::function<std::optional<std::string>(const std::string&)>& choose, std::string* taken) {
  const std::string holder = NumberingHolder();
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    db::Transaction transaction(System().Connection());
    const std::optional<std::string> stored = StoredNextNumber(holder);
    if (!stored) throw TpExceptionRuntime(XFormat("bank account %s not found", {holder}));
    const std::optional<std::string> next = choose(*stored);
    if (!next) return *stored;
    // Past the field's width the count would start again at zero.
    if (ChequeNumberBefore(*next, *stored))
      throw TpExceptionRuntime(XFormat("no cheque number follows %s on bank account %s", {*stored, holder}));
    if (!StoreNextNumberIfUnchanged(holder, *stored, *next)) continue;  // another station came first
    transaction.Commit();
    if (taken) *taken = *stored;
    // The instances that show the holder read the number again.
    StampAllRelatedInstancesAsNeedRefresh();
    return *next;
  }
  throw TpExceptionRuntime(XFormat("the next cheque number of bank account %s keeps changing", {holder}));
}

std::string TTblBankAct::AdvanceChequeNumbering(std::string_view aChequeNumber) {
  const std::string cheque(aChequeNumber);
  if (cheque.empty()) return GetFatherBankSeqNumber().SeqNumber;
  return ChangeNextNumber(
      [&](const std::string& stored) -> std::optional<std::string> {
        if (ChequeNumberBefore(cheque, stored)) return std::nullopt;  // an older cheque: the number stays
        return FollowingNumber(cheque);
      },
      nullptr);
}

std::string TTblBankAct::IssueNextChequeNumber() {
  std::string taken;
  ChangeNextNumber(
      [](const std::string& stored) -> std::optional<std::string> {
        return FollowingNumber(stored.empty() ? DefaultChequeNumber() : stored);
      },
      &taken);
  return taken.empty() ? DefaultChequeNumber() : taken;
}

void TTblBankAct::DoBeforeEdit() {
  inherited::DoBeforeEdit();
  numberAtEdit_ = FldRdString(NEXTCHQNBR);
}

void TTblBankAct::DoBeforePost() {
  inherited::DoBeforePost();
  // A record edited for something else keeps the number that cheques have
  // advanced meanwhile, rather than write back the one it read.
  if (State() != TableState::Edit || FldRdString(NEXTCHQNBR) != numberAtEdit_) return;
  const std::optional<std::string> stored = StoredNextNumber(FldRdString(CODE));
  if (stored && *stored != numberAtEdit_) FldWrString(NEXTCHQNBR, *stored);
}

}  // namespace kelm
