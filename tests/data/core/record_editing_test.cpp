// Posting: duplicate keys through DoKeyViolation, a record changed by another
// session through the locked-record path, the apply and cancel messages.
#include <gtest/gtest.h>

#include <chrono>

#include "data/custom_table.h"
#include "data/engine/db_error.h"
#include "data/private_messages.h"
#include "table_test_support.h"

namespace kelm::test {
namespace {

// A table whose key violations are handled as the test says.
class TTstDup : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstDup, TpGlobalTable)

 public:
  enum : int { CODE, NAME };
  enum class Mode { Neither, KeepQuiet, TryAgainWithNewKey };
  static inline Mode mode = Mode::Neither;
  int violations = 0;
  int afterInsertPosts = 0;

 protected:
  TTstDup() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "Dups";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == CODE) DefFldString("CODE", 8);
    if (fieldNo == NAME) DefFldString("NAME", 30, {frMainDescription});
  }
  void DoKeyViolation(bool& tryAgain, bool& keepQuiet) override {
    ++violations;
    keepQuiet = mode == Mode::KeepQuiet;
    if (mode == Mode::TryAgainWithNewKey) {
      FldWrString(CODE, "K" + std::to_string(violations + 1));
      tryAgain = true;
    }
  }
  void AfterInsertPost() override { ++afterInsertPosts; }
};

class RecordEditingTest : public TableFrameworkTest {
 protected:
  void TearDown() override {
    TTstDup::mode = TTstDup::Mode::Neither;
    TTstLocked::netLockTimeOut = 300;
    TableFrameworkTest::TearDown();
  }
};

TEST_P(RecordEditingTest, DuplicateKeyGoesThroughDoKeyViolation) {
  auto session = NewSession({&TTstDup::StaticClass()});
  auto table = TpCustomTable::Create<TTstDup>(session->system());
  table->Insert();
  table->FldWrString(TTstDup::CODE, "K1");
  table->Post();
  table->Insert();
  table->FldWrString(TTstDup::CODE, "K2");
  table->Post();
  EXPECT_EQ(table->afterInsertPosts, 2);

  struct Case {
    TTstDup::Mode mode;
    bool raises;
    int64_t records;  // after the post
  };
  const Case cases[] = {
      {TTstDup::Mode::KeepQuiet, false, 2},
      {TTstDup::Mode::TryAgainWithNewKey, false, 3},
      {TTstDup::Mode::Neither, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    TTstDup::mode = c.mode;
    table->violations = 0;
    session->services().ClearLogs();
    table->Insert();
    table->FldWrString(TTstDup::CODE, "K1");
    table->FldWrString(TTstDup::NAME, "second K1");
    bool raised = false;
    try {
      table->Post();
    } catch (const db::DbError& e) {
      raised = true;
      EXPECT_EQ(e.kind(), db::DbErrorKind::DuplicateKey);
      EXPECT_TRUE(TestServices::Has(session->services().runtimeErrors,
                                    std::string("Post: ") + e.what() + " Key value [K1]. "));
    }
    EXPECT_EQ(raised, c.raises);
    EXPECT_GE(table->violations, 1);
    // Kept quiet or refused: the record is cancelled; tried again: posted under its new key.
    EXPECT_EQ(table->State(), TableState::Browse);
    EXPECT_EQ(table->GetRecordCount(), c.records);
    if (c.mode == TTstDup::Mode::KeepQuiet) {
      EXPECT_TRUE(session->services().runtimeErrors.empty());
    }
    if (c.mode == TTstDup::Mode::TryAgainWithNewKey) {
      EXPECT_EQ(table->FldRdString(TTstDup::CODE), "K3");
    }
  }
}

TEST_P(RecordEditingTest, SecondSessionPostingAChangedRecordTakesTheLockedPath) {
  TTstLocked::netLockTimeOut = 300;
  auto s1 = NewSession({&TTstLocked::StaticClass()});
  auto first = TpCustomTable::Create<TTstLocked>(s1->system());
  first->Insert();
  first->FldWrString(0, "K1");
  first->FldWrString(1, "first");
  first->Post();

  auto s2 = NewSession({&TTstLocked::StaticClass()});
  auto second = TpCustomTable::Create<TTstLocked>(s2->system());
  second->First();
  ASSERT_EQ(second->FldRdString(1), "first");

  first->FldWrString(1, "changed by one");
  second->FldWrString(1, "changed by two");
  first->Post();

  const auto start = std::chrono::steady_clock::now();
  try {
    second->Post();
    ADD_FAILURE() << "posted over the other session's change";
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.kind(), db::DbErrorKind::RowChanged);
  }
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(300));
  EXPECT_LT(waited, std::chrono::seconds(5));
  EXPECT_EQ(s2->services().warnings,
            std::vector<std::string>{"you cannot post your changes on locked record 'K1: changed by two' now\r\nit is locked"});
  // The edit is still there for the caller to cancel; the first session's change stands.
  EXPECT_EQ(second->State(), TableState::Edit);
  second->Cancel();
  second->Refresh();
  EXPECT_EQ(second->FldRdString(1), "changed by one");

  // Without a lock timeout there is no wait.
  TTstLocked::netLockTimeOut = 0;
  auto s3 = NewSession({&TTstLocked::StaticClass()});
  auto third = TpCustomTable::Create<TTstLocked>(s3->system());
  third->First();
  third->FldWrString(1, "by three");
  // The first session changes the record again.
  first->FldWrString(1, "changed again");
  first->Post();
  const auto again = std::chrono::steady_clock::now();
  EXPECT_THROW(third->Post(), db::DbError);
  EXPECT_LT(std::chrono::steady_clock::now() - again, std::chrono::milliseconds(250));
  EXPECT_EQ(s3->services().warnings.size(), 1u);
}

TEST_P(RecordEditingTest, ApplyAndCancelMessagesPostAndCancel) {
  auto session = NewSession({&TTstLocked::StaticClass()});
  auto table = TpCustomTable::Create<TTstLocked>(session->system());
  table->Insert();
  table->FldWrString(0, "M1");
  EXPECT_TRUE(table->KELMmessageHandler(static_cast<int>(PrivateMessage::PMRecordPost)));
  EXPECT_EQ(table->GetRecordCount(), 1);
  table->FldWrString(1, "not kept");
  EXPECT_TRUE(table->KELMmessageHandler(static_cast<int>(PrivateMessage::PMRecordCancel)));
  EXPECT_EQ(table->FldRdString(1), "");
  EXPECT_FALSE(table->KELMmessageHandler(12345));
  EXPECT_TRUE(TestServices::Has(session->services().programErrors, "KELMmessageHandler: message unknown (12345)"));
}

KELM_INSTANTIATE_ENGINE_TESTS(RecordEditingTest);

}  // namespace
}  // namespace kelm::test
