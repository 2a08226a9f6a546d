// The renumbering of legal numbers on both engines, over a small voucher
// family declared here whose scoping information is the leading character
// kept in EXTRAFIELD: the numbers follow the dates within each branch and
// leading character, the preparation writes nothing, the apply is all or
// nothing, a missing branch or a series that cannot grow is refused, and the
// company's lock and major operation are held meanwhile.
#include <gtest/gtest.h>

#include <map>

#include "accounting/branch_table.h"
#include "accounting/legal_number_renumbering.h"
#include "accounting/masters/masters_fixture.h"
#include "accounting/masters/renumbering_test_family.h"
#include "app/core/company_settings.h"
#include "data/data_status.h"
#include "data/net_locks.h"
#include "data/xact_document_table.h"
#include "data/xact_line_table.h"
#include "foundation/civil_calendar.h"
#include "foundation/errors.h"

namespace kelm::test {
namespace {

class LegalNumberRenumberingTest : public MastersTest {
 protected:
  void SetUp() override {
    MastersTest::SetUp();
    if (IsSkipped()) return;
    TTstRenumDocs::failingPost = 0;
    PutBranch("00", "M");
    PutBranch("01", "N");
  }
  void TearDown() override {
    renumbering_.reset();
    docs_.reset();
    TTstRenumDocs::failingPost = 0;
    MastersTest::TearDown();
  }
  std::vector<const TpTableClass*> Classes() override {
    std::vector<const TpTableClass*> classes = MastersTableClasses();
    classes.push_back(&TTblNetLocks::StaticClass());
    classes.push_back(&TBufferRenumbering::StaticClass());
    classes.push_back(&TTstRenumDocs::StaticClass());
    classes.push_back(&TTstRenumLines::StaticClass());
    return classes;
  }
  void PutBranch(const std::string& code, const std::string& tag) {
    auto branches = TpCustomTable::CreateCompany<TTblBranch>(sys(), *company_);
    branches->Insert();
    branches->FldWrString(TTblBranch::CODE, code);
    branches->FldWrString(TTblBranch::NAME, "branch " + code);
    branches->FldWrString(TTblBranch::BRANCHTAG, tag);
    branches->Post();
  }
  TTstRenumDocs& Docs() {
    if (!docs_) docs_ = TpCustomTable::CreateCompany<TTstRenumDocs>(sys(), *company_);
    return *docs_;
  }
  void Put(const std::vector<TRenumDoc>& docs, int docType = 0) { PutRenumDocs(Docs(), docs, docType); }
  // "serial:number:scope" of every document, read afresh, in serial order.
  std::vector<std::string> Stored() {
    auto docs = TpCustomTable::CreateCompany<TTstRenumDocs>(sys(), *company_);
    std::vector<std::string> out;
    docs->SetOrderPrimary();
    for (docs->First(); docs->HasRecord() && !docs->Eof(); docs->Next())
      out.push_back(docs->GetSerialID() + ":" + docs->GetLegalNumber() + ":" +
                    docs->FldRdString(TpXactTblDoc::SCOPEINFO));
    return out;
  }
  // "serial:before>after:description" of the log, in its order.
  std::vector<std::string> Logged() {
    std::vector<std::string> out;
    TBufferRenumbering& log = renumbering_->Log();
    log.First();
    for (; log.HasRecord() && !log.Eof(); log.Next())
      out.push_back(log.FldRdSerialID(TBufferRenumbering::SERIALID) + ":" +
                    log.FldRdString(TBufferRenumbering::NBRBEFORE) + ">" +
                    log.FldRdString(TBufferRenumbering::NBRAFTER) + ":" + log.FldRdString(TBufferRenumbering::DESCRIP));
    return out;
  }
  TLegalNumberRenumbering& Open(int docType = 0, bool journal = false) {
    TRenumberingTarget target;
    target.TableClass = &TTstRenumDocs::StaticClass();
    target.DocType = docType;
    target.DocTypeGiven = true;
    target.IsJournal = journal;
    renumbering_ = TLegalNumberRenumbering::Open(sys(), *company_, target, true);
    EXPECT_NE(renumbering_, nullptr);
    return *renumbering_;
  }
  TLegalNumberRenumbering::TPrepareResult Prepare(const std::string& start = "0000001") {
    message_.clear();
    return renumbering_->Prepare(start, {}, message_);
  }

  std::unique_ptr<TTstRenumDocs> docs_;
  std::unique_ptr<TLegalNumberRenumbering> renumbering_;
  std::string message_;
};

using R = TLegalNumberRenumbering::TPrepareResult;

TEST_P(LegalNumberRenumberingTest, ThreeVouchersTakeTheirNumbersInDateOrderOnlyWhenApplied) {
  Put({{"00000001", 3, "M-00000001", "0"}, {"00000002", 1, "M-00000002", "0"}, {"00000003", 2, "M-00000003", "0"}});
  const std::vector<std::string> before = Stored();
  TLegalNumberRenumbering& renumbering = Open();
  EXPECT_EQ(renumbering.DocumentCount(), 3);
  EXPECT_EQ(renumbering.ProposedStart(), "0000001");
  ASSERT_EQ(Prepare(), R::Done) << message_;
  EXPECT_EQ(Logged(), (std::vector<std::string>{"00000002:M-00000002>M-00000001:Voucher: R00000002",
                                                "00000003:M-00000003>M-00000002:Voucher: R00000003",
                                                "00000001:M-00000001>M-00000003:Voucher: R00000001"}));
  EXPECT_EQ(Stored(), before) << "the preparation writes nothing";
  renumbering.Apply({});
  EXPECT_EQ(Stored(), (std::vector<std::string>{"00000001:M-00000003:0", "00000002:M-00000001:0",
                                                "00000003:M-00000002:0"}));
  EXPECT_TRUE(services_.Has(services_.events, "Renmbrng: Vouchers renumbered."));
  // A second preparation finds every number right.
  ASSERT_EQ(Prepare(), R::Done);
  EXPECT_EQ(Logged(), (std::vector<std::string>{}));
  EXPECT_TRUE(renumbering.Changes().empty());
}

TEST_P(LegalNumberRenumberingTest, EachBranchAndLeadingCharacterIsASeriesFromTheStart) {
  Put({{"00000001", 5, "M-00000007", "0"},
       {"00000002", 4, "M-A0000001", "A"},
       {"00000003", 2, "M-00000003", "0"},
       {"00000004", 1, "M-A0000009", "A"},
       {"01000001", 3, "N-00000001", "0", "01"},
       {"00000005", 6, "", "0"},
       // Its type now leads with "A": it joins that series.
       {"00000006", 9, "M-00000008", "A", "00", "0"},
       // No scoping information: no legal number.
       {"00000007", 7, "M-00000009", ""}});
  Put({{"00000008", 1, "M-00000001", "0"}}, 1);  // another type is left alone
  Open();
  ASSERT_EQ(Prepare("0000005"), R::Done) << message_;
  renumbering_->Apply({});
  EXPECT_EQ(Stored(), (std::vector<std::string>{"00000001:M-00000006:0", "00000002:M-A0000006:A",
                                                "00000003:M-00000005:0", "00000004:M-A0000005:A",
                                                "00000005:M-00000007:0", "00000006:M-A0000007:A",
                                                "00000007::", "00000008:M-00000001:0", "01000001:N-00000005:0"}));
}

TEST_P(LegalNumberRenumberingTest, NumbersAlreadyRightAreNotLoggedAndClearTheJournalFlag) {
  Put({{"00000001", 1, "M-00000001", "0"}, {"00000002", 2, "M-00000002", "0"}});
  company_->Settings().SetIsAccountingRenumberingNeeded(true);
  Open(0, true);
  ASSERT_EQ(Prepare(), R::Done);
  EXPECT_EQ(Logged(), (std::vector<std::string>{}));
  EXPECT_FALSE(company_->Settings().GetIsAccountingRenumberingNeeded());

  // Not for another document kind.
  renumbering_.reset();
  company_->Settings().SetIsAccountingRenumberingNeeded(true);
  Open(0, false);
  ASSERT_EQ(Prepare(), R::Done);
  EXPECT_TRUE(company_->Settings().GetIsAccountingRenumberingNeeded());
}

TEST_P(LegalNumberRenumberingTest, AFailureDuringTheApplyLeavesEveryNumberAsItWas) {
  Put({{"00000001", 3, "M-00000001", "0"}, {"00000002", 1, "M-00000002", "0"}, {"00000003", 2, "M-00000003", "0"}});
  const std::vector<std::string> before = Stored();
  company_->Settings().SetIsAccountingRenumberingNeeded(true);
  Open(0, true);
  ASSERT_EQ(Prepare(), R::Done);
  for (int failing : {1, 2, 3}) {
    TTstRenumDocs::failingPost = failing;
    EXPECT_THROW(renumbering_->Apply({}), TpExceptionRuntime) << failing;
    EXPECT_EQ(Stored(), before) << failing;
    EXPECT_TRUE(company_->Settings().GetIsAccountingRenumberingNeeded());
    EXPECT_TRUE(renumbering_->Prepared()) << "applied again once the fault is gone";
  }
  TTstRenumDocs::failingPost = 0;
  renumbering_->Apply({});
  EXPECT_EQ(Stored(), (std::vector<std::string>{"00000001:M-00000003:0", "00000002:M-00000001:0",
                                                "00000003:M-00000002:0"}));
  EXPECT_FALSE(company_->Settings().GetIsAccountingRenumberingNeeded());
}

TEST_P(LegalNumberRenumberingTest, AMissingBranchOrASeriesThatCannotGrowIsRefused) {
  Put({{"00000001", 1, "M-00000001", "0"}, {"00000002", 2, "M-00000002", "0"}});
  Open();
  EXPECT_EQ(Prepare("9999999"), R::Refused);
  EXPECT_EQ(message_, "legal number series [M-09999999] is full");
  EXPECT_EQ(Logged(), (std::vector<std::string>{}));
  EXPECT_FALSE(renumbering_->Prepared());
  EXPECT_THROW(renumbering_->Apply({}), TpExceptionProgram);

  Put({{"07000001", 3, "Q-00000001", "0", "07"}});
  EXPECT_EQ(Prepare("0000002"), R::Refused);
  EXPECT_EQ(message_, "branch [07] does not exist, its documents cannot be renumbered");
  EXPECT_EQ(Logged(), (std::vector<std::string>{}));
  EXPECT_FALSE(renumbering_->Prepared());
}

TEST_P(LegalNumberRenumberingTest, AnAbortedPreparationCannotBeApplied) {
  Put({{"00000001", 3, "M-00000001", "0"}, {"00000002", 1, "M-00000002", "0"}});
  Open();
  int calls = 0;
  EXPECT_EQ(renumbering_->Prepare("0000001", [&] { return ++calls < 2; }, message_), R::Aborted);
  EXPECT_FALSE(renumbering_->Prepared());
  EXPECT_EQ(Logged(), (std::vector<std::string>{}));
}

TEST_P(LegalNumberRenumberingTest, TheTypedStartIsSevenDigits) {
  const struct {
    const char* text;
    TDataStatus status;
    const char* message;
  } cases[] = {
      {"0000001", dsAllFine, ""},
      {"0999999", dsAllFine, ""},
      {"1000000", dsWarning, "seems much too large for a starting number"},
      {"123", dsOutOfRange, "the typed number was invalid"},
      {"00000011", dsOutOfRange, "the typed number was invalid"},
      {"00A0001", dsOutOfRange, "the typed number was invalid"},
      {"", dsOutOfRange, "the typed number was invalid"},
  };
  for (const auto& c : cases) {
    std::string message;
    EXPECT_EQ(TLegalNumberRenumbering::CheckStart(c.text, message), c.status) << c.text;
    EXPECT_EQ(message, c.message) << c.text;
  }
  // The proposal: the first number when it is of the older 7-digit form.
  Put({{"00000001", 1, "", "0"}, {"00000002", 2, "0000042", "0"}, {"00000003", 3, "M-00000001", "0"}});
  EXPECT_EQ(Open().ProposedStart(), "0000042");
}

TEST_P(LegalNumberRenumberingTest, OneRenumberingAtATimeUnderTheMajorOperation) {
  Put({{"00000001", 1, "M-00000001", "0"}});
  Open();
  EXPECT_EQ(company_->GetMajorOperationInfo().MajorOperation, moRenumbering);
  TRenumberingTarget target;
  target.TableClass = &TTstRenumDocs::StaticClass();
  EXPECT_EQ(TLegalNumberRenumbering::Open(sys(), *company_, target, true), nullptr);
  renumbering_.reset();
  EXPECT_EQ(company_->GetMajorOperationInfo().MajorOperation, moNone);
  EXPECT_NE(TLegalNumberRenumbering::Open(sys(), *company_, target, true), nullptr);
}

KELM_INSTANTIATE_ENGINE_TESTS(LegalNumberRenumberingTest);

}  // namespace
}  // namespace kelm::test
