// The company's bank accounts on both engines: cheque numbers that compare
// as numbers and only rise, the numbering a father shares with its
// children, two stations that never take one number, duplication, what a
// child inherits, the labels of certification and the default layouts.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "accounting/masters/bank_fixture.h"
#include "accounting/masters/cheque_layouts.h"
#include "data/engine/connection.h"
#include "foundation/errors.h"

namespace kelm::test {
namespace {

class BankActTableTest : public BankTest {
 protected:
  void PutNumbered(const std::string& code, const std::string& next, bool sharing = false) {
    PutAccount(code, [&](TTblBankAct& t) {
      t.FldWrString(TTblBankAct::NEXTCHQNBR, next);
      t.FldWrString(TTblBankAct::ACCOUNTNBR, "NBR-" + code);
      t.FldWrBoolean(TTblBankAct::CHILDHAVEFATHERSEQ, sharing);
    });
  }
  std::string Next(const std::string& code) { return Account(code).GetFatherBankSeqNumber().SeqNumber; }
};

TEST_P(BankActTableTest, ChequeNumbersOfDigitsCompareAsNumbers) {
  const struct {
    const char* a;
    const char* b;
    bool before;
  } cases[] = {
      {"99", "0000000100", true}, {"0000000100", "99", false}, {"0000000009", "0000000010", true},
      {"0000000010", "0000000010", false}, {"A10", "A9", true},  // letters: as text
  };
  for (const auto& c : cases) EXPECT_EQ(TTblBankAct::ChequeNumberBefore(c.a, c.b), c.before) << c.a << " " << c.b;
}

TEST_P(BankActTableTest, APostedChequeMovesTheNextNumberOnlyUpwards) {
  const struct {
    const char* next;
    const char* cheque;
    const char* after;
  } cases[] = {
      {"0000000009", "0000000009", "0000000010"},  // the carry into the tens
      {"0000000100", "99", "0000000100"},          // an older cheque changes nothing
      {"0000000100", "0000000005", "0000000100"},
      {"0000000100", "0000000250", "0000000251"},  // a later cheque jumps ahead
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string code = "ACC" + std::to_string(++n);
    PutNumbered(code, c.next);
    EXPECT_EQ(Account(code).AdvanceChequeNumbering(c.cheque), c.after) << c.next << " " << c.cheque;
    EXPECT_EQ(Next(code), c.after) << c.next << " " << c.cheque;
  }
}

TEST_P(BankActTableTest, TheLastNumberOfTheFieldHasNoFollowerAndIsRefused) {
  PutNumbered("ACC", "9999999999");
  for (const char* cheque : {"9999999999", ""}) {
    try {
      if (*cheque)
        Account("ACC").AdvanceChequeNumbering(cheque);
      else
        Account("ACC").IssueNextChequeNumber();
      ADD_FAILURE() << "accepted " << cheque;
    } catch (const TpExceptionRuntime& e) {
      EXPECT_STREQ(e.what(), "no cheque number follows 9999999999 on bank account ACC");
    }
    EXPECT_EQ(Next("ACC"), "9999999999");
  }
}

TEST_P(BankActTableTest, AFatherThatSharesItsNumberingNumbersTheChequesOfItsChildren) {
  PutNumbered("BYB", "0000000050", true);
  PutNumbered("BYB.1", "0000000001");
  PutNumbered("BYB.2", "0000000007");
  PutNumbered("AUD", "0000000300");
  PutNumbered("AUD.1", "0000000020");
  // Both children see the father's number and account; a father that does
  // not share leaves each child its own; a root reads no father.
  EXPECT_EQ(Account("BYB.1").GetFatherBankSeqNumber().BankAccount, "NBR-BYB");
  EXPECT_EQ(Next("BYB.1"), "0000000050");
  EXPECT_EQ(Next("BYB.2"), "0000000050");
  EXPECT_EQ(Next("AUD.1"), "0000000020");
  EXPECT_EQ(Next("AUD"), "0000000300");
  Account("BYB.2").AdvanceChequeNumbering("0000000050");
  EXPECT_EQ(Next("BYB.1"), "0000000051");
  EXPECT_EQ(Account("BYB.1").FldRdString(TTblBankAct::NEXTCHQNBR), "0000000001");  // its own stays
  // Stored through a child of a sharing father: the father, at once.
  Account("BYB.1").SetFatherBankSeqNumber("0000000090", "");
  EXPECT_EQ(accounts_->State(), TableState::Browse);
  EXPECT_EQ(Next("BYB.2"), "0000000090");
  EXPECT_EQ(Account("BYB").FldRdString(TTblBankAct::ACCOUNTNBR), "NBR-BYB");
  // Otherwise the record itself, left for the caller to post; empty values write nothing.
  Account("AUD.1").SetFatherBankSeqNumber("0000000021", "NEW");
  ASSERT_EQ(accounts_->State(), TableState::Edit);
  accounts_->Post();
  EXPECT_EQ(Account("AUD.1").GetFatherBankSeqNumber().BankAccount, "NEW");
  Account("AUD.1").SetFatherBankSeqNumber("", "");
  EXPECT_EQ(accounts_->State(), TableState::Browse);
  EXPECT_EQ(Next("AUD.1"), "0000000021");
}

TEST_P(BankActTableTest, TwoStationsNeverTakeTheSameNumber) {
  PutNumbered("BYB", "0000000009");
  // A second station with its own connection, its table read before the first issues.
  auto other = NewSession(Classes(), {company_.get()}, TUserOptionSet{HasAccounting, HasInvoicing});
  std::unique_ptr<TTblBankAct> theirs;
  {
    TableSystem::CurrentGuard current(other->system());
    theirs = TpCustomTable::CreateCompany<TTblBankAct>(other->system(), *company_);
    theirs->SetOrderPrimary();
    ASSERT_TRUE(theirs->SeekExact({TpKey("BYB")}));
    EXPECT_EQ(theirs->FldRdString(TTblBankAct::NEXTCHQNBR), "0000000009");
  }
  std::set<std::string> taken;
  {
    TableSystem::CurrentGuard current(sys());
    taken.insert(Account("BYB").IssueNextChequeNumber());
  }
  {
    TableSystem::CurrentGuard current(other->system());
    // Its record still shows 9: the number is read where it is stored.
    taken.insert(theirs->IssueNextChequeNumber());
    // An edit of something else does not write back the number it read.
    theirs->Edit();
    theirs->FldWrString(TTblBankAct::NAME, "renamed");
    theirs->Post();
    // A cheque posted there with the number the first station took changes nothing.
    EXPECT_EQ(theirs->AdvanceChequeNumbering("0000000009"), "0000000011");
    theirs.reset();
  }
  other.reset();
  TableSystem::CurrentGuard current(sys());
  EXPECT_EQ(taken, (std::set<std::string>{"0000000009", "0000000010"}));
  EXPECT_EQ(Next("BYB"), "0000000011");
  EXPECT_EQ(Account("BYB").FldRdString(TTblBankAct::NAME), "renamed");
}

TEST_P(BankActTableTest, APostingThatFailsLeavesTheNumberAsItWas) {
  PutNumbered("BYB", "0000000009");
  try {
    db::Transaction posting(sys().Connection());
    Account("BYB").AdvanceChequeNumbering("0000000009");
    throw std::runtime_error("the voucher could not be saved");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(Next("BYB"), "0000000009");
}

TEST_P(BankActTableTest, ADuplicateRestartsItsNumberingWithoutCurrency) {
  PutChart("5121");
  PutBank("BYB");
  PutAccount("ACC", [](TTblBankAct& t) {
    t.FldWrString(TTblBankAct::BANKDEF, "BYB");
    t.FldWrString(TTblBankAct::ACCOUNT, "5121");
    t.FldWrString(TTblBankAct::CURRENCY, "USD");
    t.FldWrString(TTblBankAct::NEXTCHQNBR, "0000000077");
    t.FldWrString(TTblBankAct::CHQISSUEDLABELCR, "issued <CHQNBR>");
    t.FldWrMemo(TTblBankAct::FOOTERSPECIALDSGN, "{\"report\": \"mine\"}");
    t.SetChequeIssueMode(imPrint);
  });
  accounts_->Insert();
  accounts_->DuplicateBankAct("ACC", "ACC2");
  accounts_->FldWrString(TTblBankAct::CURRENCY, "USD");
  accounts_->Post();
  TTblBankAct& copy = Account("ACC2");
  EXPECT_EQ(copy.FldRdString(TTblBankAct::NEXTCHQNBR), "0000000001");
  EXPECT_EQ(copy.FldRdString(TTblBankAct::BANKDEF), "BYB");
  EXPECT_EQ(copy.FldRdString(TTblBankAct::ACCOUNT), "5121");
  EXPECT_EQ(copy.FldRdString(TTblBankAct::CHQISSUEDLABELCR), "issued <CHQNBR>");
  EXPECT_EQ(copy.FldRdMemo(TTblBankAct::FOOTERSPECIALDSGN), "{\"report\": \"mine\"}");
  EXPECT_EQ(copy.GetChequeIssueMode(), imPrint);
  // The currency is cleared for the operator to choose again; an unknown source copies nothing.
  accounts_->Insert();
  accounts_->DuplicateBankAct("ACC", "");
  EXPECT_EQ(accounts_->FldRdString(TTblBankAct::CURRENCY), "");
  EXPECT_EQ(accounts_->FldRdString(TTblBankAct::CODE), " ");
  accounts_->Cancel();
  accounts_->Insert();
  accounts_->DuplicateBankAct("NONE", "X");
  EXPECT_EQ(accounts_->FldRdString(TTblBankAct::CODE), "");
  EXPECT_EQ(accounts_->FldRdString(TTblBankAct::BANKDEF), "");
  accounts_->Cancel();
}

TEST_P(BankActTableTest, ANewChildTakesTheLabelsButNotTheCurrencyNumberingOrLayouts) {
  PutBank("BYB");
  PutAccount("ACC", [](TTblBankAct& t) {
    t.FldWrString(TTblBankAct::BANKDEF, "BYB");
    t.FldWrString(TTblBankAct::CURRENCY, "USD");
    t.FldWrString(TTblBankAct::NEXTCHQNBR, "0000000077");
    t.FldWrString(TTblBankAct::CHQDEPOSITLABEL, "deposit <CHQNBR>");
    t.FldWrAmount(TTblBankAct::CHQDEPOSITEXP, TAmount::FromUnits(3));
    t.FldWrMemo(TTblBankAct::FOOTERSPECIALDSGN, "{}");
    t.FldWrBoolean(TTblBankAct::PRINTCHQNO, false);
    t.FldWrBoolean(TTblBankAct::SKIPVALUEDATEONFRIDAY, true);
  });
  AppendChild(*accounts_, "ACC", "ACC.1");
  accounts_->FldWrString(TTblBankAct::CURRENCY, "USD");
  accounts_->Post();
  TTblBankAct& child = Account("ACC.1");
  EXPECT_EQ(child.FldRdString(TTblBankAct::BANKDEF), "BYB");
  EXPECT_EQ(child.FldRdString(TTblBankAct::CHQDEPOSITLABEL), "deposit <CHQNBR>");
  EXPECT_EQ(child.FldRdAmount(TTblBankAct::CHQDEPOSITEXP), TAmount::FromUnits(3));
  EXPECT_FALSE(child.FldRdBoolean(TTblBankAct::PRINTCHQNO));
  EXPECT_FALSE(child.FldRdBoolean(TTblBankAct::SKIPVALUEDATEONFRIDAY));
  EXPECT_EQ(child.FldRdString(TTblBankAct::NEXTCHQNBR), "0000000001");
  EXPECT_EQ(child.FldRdMemo(TTblBankAct::FOOTERSPECIALDSGN), DefaultChequeBookLayout());
}

TEST_P(BankActTableTest, ANewAccountStartsWithTheDefaultsAndBothLayouts) {
  PutAccount("ACC");
  TTblBankAct& account = Account("ACC");
  EXPECT_EQ(account.FldRdString(TTblBankAct::NEXTCHQNBR), "0000000001");
  EXPECT_EQ(account.GetChequeIssueMode(), imBook);
  EXPECT_TRUE(account.FldRdBoolean(TTblBankAct::PRTCHQWITHDATE));
  EXPECT_TRUE(account.FldRdBoolean(TTblBankAct::PRINTCHQNO));
  EXPECT_TRUE(account.FldRdBoolean(TTblBankAct::INFOFILLEDUSINGPR));
  EXPECT_FALSE(account.FldRdBoolean(TTblBankAct::PRTCURRENCYONCHQ));  // added by the operator
  EXPECT_EQ(account.FldRdString(TTblBankAct::EXPOTHER2NDLABEL), "Exp cheque rejected (cashed from <CHQFROM>)");
  EXPECT_EQ(account.FldRdMemo(TTblBankAct::FOOTERSPECIALDSGN), DefaultChequeBookLayout());
  EXPECT_EQ(account.FldRdMemo(TTblBankAct::PREPRINTEDSPECIALDSGN),
            DefaultPrePrintedLayout(TPrePrintedVariant::Standard));
}

TEST_P(BankActTableTest, CertificationFillsEmptyLabelsInOrderAndRenamesThePayerTags) {
  PutAccount("ACC", [](TTblBankAct& t) {
    t.FldWrString(TTblBankAct::CURRENCY, "USD");
    t.FldWrString(TTblBankAct::CHQDEPOSITLABEL, "");
    t.FldWrString(TTblBankAct::EXPOTHER2NDLABEL, "");
    t.FldWrString(TTblBankAct::CHQREJECTLABEL, "rejected by <PAYORNAME> (<MAINNAME>)");
  });
  const std::vector<std::string> findings = Certify(Account("ACC"));
  const std::string corrected = std::to_string(csCorrected) + "|";
  EXPECT_EQ(findings,
            (std::vector<std::string>{
                corrected + "cheque deposit accounting label is empty, was set as default",
                corrected + "cheque rejected expense second accounting label is empty, was set as default"}));
  TTblBankAct& account = Account("ACC");
  EXPECT_EQ(account.FldRdString(TTblBankAct::CHQDEPOSITLABEL), "Chq <BANKFROM> #<CHQNBR> deposited on <DATEINP>");
  EXPECT_EQ(account.FldRdString(TTblBankAct::CHQREJECTLABEL), "rejected by <PAYERNAME> (<PAYERNAME>)");
}

TEST_P(BankActTableTest, AnAccountThatDocumentsUseTakesNoChild) {
  PutAccount("ACC");
  used_.accounts = {"ACC"};
  std::string reason;
  EXPECT_TRUE(Account("ACC").IsBankActXacted());
  EXPECT_FALSE(Account("ACC").MayHaveSubItems(reason));
  EXPECT_EQ(reason, "account already transacted");
  used_.accounts.clear();
  reason.clear();
  EXPECT_TRUE(Account("ACC").MayHaveSubItems(reason)) << reason;
}

KELM_INSTANTIATE_ENGINE_TESTS(BankActTableTest);

}  // namespace
}  // namespace kelm::test
