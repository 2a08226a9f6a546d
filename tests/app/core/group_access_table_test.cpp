// The group rights table: reading pads and decodes, a record lives only while
// it differs from the default, semaphores refuse where the operation runs,
// and the one-time carry-over of the production-costs right.
#include "app/core/group_access_table.h"

#include <gtest/gtest.h>

#include <string>

#include "app/core/semaphore_rights.h"
#include "data/registry_keys.h"
#include "foundation/errors.h"
#include "foundation/system_clock.h"
#include "rights_test_support.h"

namespace kelm::test {
namespace {

std::string With(std::string rights, int group, char c) {
  rights[static_cast<std::size_t>(group - 1)] = c;
  return rights;
}

using GroupAccessTest = RightsTableTest;

TEST_P(GroupAccessTest, ReadingPadsDecodesAndRefusesBadGroups) {
  Store("SHORT", "WWRXQWWWRW");  // 10 characters, a "Q" in fifth place
  struct Case {
    const char* id;
    const char* group;
    TAccessRight expected;
  } cases[] = {
      {"NORECORD", "01", AccessReadWrite}, {"NORECORD", "24", AccessReadWrite},
      {"SHORT", "03", AccessReadOnly},     {"SHORT", "04", AccessHidden},
      {"SHORT", "05", AccessHidden},  // "Q"
      {"SHORT", "09", AccessReadOnly},     {"SHORT", "11", AccessReadWrite},  // padded with "W"
      {"SHORT", "24", AccessReadWrite},    {"SHORT", "25", AccessHidden},
      {"SHORT", "00", AccessHidden},       {"SHORT", "AB", AccessHidden},
      {"short", "03", AccessReadOnly},  // identifiers are upper case
  };
  for (const Case& c : cases)
    EXPECT_EQ(TTblGroupAccess::GetControlAccessRight(c.id, c.group), c.expected) << c.id << " group " << c.group;

  auto t = Rights();
  t->SetOrderPrimary();
  ASSERT_TRUE(t->SeekExact({TpKey("SHORT")}));
  EXPECT_EQ(t->GetAccess(), "WWRXQWWWRW" + std::string(14, 'W'));
  EXPECT_EQ(t->FldRdDate(TTblGroupAccess::LASTUSED), SystemDate()) << "reading stamps the last use";
}

TEST_P(GroupAccessTest, ARecordIsKeptOnlyWhileItDiffersFromTheDefault) {
  auto t = Rights();
  t->WriteAccessRight("FORM\\BUTTON", AccessReadWrite, "03", AccessReadOnly);
  EXPECT_EQ(Stored("FORM\\BUTTON"), With(AccessTemplate(AccessReadWrite), 3, 'R'));
  t->WriteAccessRight("FORM\\BUTTON", AccessReadWrite, "07", AccessHidden);
  EXPECT_EQ(Stored("FORM\\BUTTON"), With(With(AccessTemplate(AccessReadWrite), 3, 'R'), 7, 'X'));
  t->WriteAccessRight("FORM\\BUTTON", AccessReadWrite, "07", AccessReadWrite);
  t->WriteAccessRight("FORM\\BUTTON", AccessReadWrite, "03", AccessReadWrite);
  EXPECT_EQ(Stored("FORM\\BUTTON"), "-");

  // A label's default is read only: hiding it for one group keeps the others at read only.
  t->WriteAccessRight("FORM\\LABEL", AccessReadOnly, "02", AccessHidden);
  EXPECT_EQ(Stored("FORM\\LABEL"), With(AccessTemplate(AccessReadOnly), 2, 'X'));
  t->WriteAccessRight("FORM\\LABEL", AccessReadOnly, "02", AccessReadOnly);
  EXPECT_EQ(Stored("FORM\\LABEL"), "-");

  // Semaphores: read-write is the default, and writing it creates nothing.
  t->SetSempahoreAccessRight(semDeleteObjects, "05", AccessReadWrite);
  EXPECT_EQ(Stored("$SEM$DELETEOBJECTS"), "-");
  t->SetSempahoreAccessRight(semDeleteObjects, "05", AccessReadOnly);
  EXPECT_EQ(Stored("$SEM$DELETEOBJECTS"), With(AccessTemplate(AccessReadWrite), 5, 'R'));

  // Bad group codes change nothing.
  for (const char* bad : {"25", "00", "AB", ""}) {
    t->WriteAccessRight("FORM\\OTHER", AccessReadWrite, bad, AccessHidden);
    t->SetSempahoreAccessRight(semDeleteObjects, bad, AccessHidden);
  }
  EXPECT_EQ(Stored("FORM\\OTHER"), "-");
  EXPECT_EQ(Stored("$SEM$DELETEOBJECTS"), With(AccessTemplate(AccessReadWrite), 5, 'R'));
  t->SetOrderPrimary();
  ASSERT_TRUE(t->SeekExact({TpKey("$SEM$DELETEOBJECTS")}));
  t->SetGroupAccess("25", AccessHidden);
  EXPECT_EQ(t->State(), TableState::Browse);
  EXPECT_EQ(t->GetGroupAccess("AB"), AccessHidden);
}

TEST_P(GroupAccessTest, ChangesAreLoggedOnlyWhenTheLogIsOnAndTheStringChanges) {
  auto t = Rights();
  t->SetSempahoreAccessRight(semReviewAcctVoucher, "02", AccessHidden);
  // The table's own creation may be logged, no change of a right.
  for (const std::string& event : session_->services().events) EXPECT_NE(event.rfind("AccRght", 0), 0u) << event;
  session_->services().ClearLogs();

  context_.changeLog = true;
  context_.activeFormCaption = "Rights wizard";
  t->SetSempahoreAccessRight(semReviewAcctVoucher, "04", AccessReadOnly);
  t->SetSempahoreAccessRight(semReviewAcctVoucher, "04", AccessReadOnly);  // no change
  context_.activeFormCaption.clear();
  t->SetSempahoreAccessRight(semReviewAcctVoucher, "02", AccessReadWrite);
  const std::string after = With(With(AccessTemplate(AccessReadWrite), 2, 'X'), 4, 'R');
  ASSERT_EQ(session_->services().events.size(), 2u);
  EXPECT_EQ(session_->services().eventKinds, std::vector<std::string>({"2 -", "2 -"}));
  EXPECT_EQ(session_->services().events[0], "AccRght: Access right [$SEM$REVIEWVOUCHERS] of operator group [04] has been altered to [" +
                                    after + "]. Current active form is [Rights wizard]");
  EXPECT_EQ(session_->services().events[1], "AccRght: Access right [$SEM$REVIEWVOUCHERS] of operator group [02] has been altered to [" +
                                    With(AccessTemplate(AccessReadWrite), 4, 'R') + "]. ");
}

TEST_P(GroupAccessTest, SemaphoresRefuseReadOnlyAndHiddenButNotAdministratorsOrWithoutSystem) {
  Store("$SEM$INVMODIFYPASTDATE", With(With(AccessTemplate(AccessReadWrite), 3, 'R'), 4, 'X'));
  context_.operators["CLERK"] = {false, "04"};
  context_.operators["BOSS"] = {true, "04"};
  struct Case {
    const char* label;
    std::function<void(TestRightsContext&)> setUp;
    bool allowed;
  } cases[] = {
      {"read-only group", [](TestRightsContext&) {}, false},
      {"hidden group", [](TestRightsContext& c) { c.Login("04"); }, false},
      {"read-write group", [](TestRightsContext& c) { c.Login("05"); }, true},
      {"administrator", [](TestRightsContext& c) { c.Login("03", true); }, true},
      {"no system object", [](TestRightsContext& c) { c.systemExists = false; }, true},
  };
  for (const Case& c : cases) {
    TestRightsContext context = context_;
    context.Login("03");
    c.setUp(context);
    std::string message;
    EXPECT_EQ(OperatorHasAccessOnThisSemphRight(semModifyInvoiceInPast, message, context), c.allowed) << c.label;
    EXPECT_EQ(message, "you are not allowed to modify an invoice with past date") << c.label;
  }
  std::string message = "kept";
  EXPECT_TRUE(OperatorHasAccessOnThisSemphRight(semNone, message));
  EXPECT_EQ(message, "kept");

  EXPECT_EQ(TTblGroupAccess::GetOperSemaphoreAccessRight(semModifyInvoiceInPast, "CLERK", context_), AccessHidden);
  EXPECT_EQ(TTblGroupAccess::GetOperSemaphoreAccessRight(semModifyInvoiceInPast, "BOSS", context_), AccessReadWrite);
  // An operator code the operator table does not know holds no right.
  EXPECT_EQ(TTblGroupAccess::GetOperSemaphoreAccessRight(semModifyInvoiceInPast, "NOBODY", context_), AccessHidden);
}

TEST_P(GroupAccessTest, AnOperationRefusedByRightsFailsInTheCore) {
  Store("$SEM$DELETEOBJECTS", With(AccessTemplate(AccessReadWrite), 3, 'R'));
  try {
    RequireSemaphoreRight(semDeleteObjects, {"account"});
    FAIL() << "no refusal";
  } catch (const EAccessRightRefused& e) {
    EXPECT_STREQ(e.what(), "you are not allowed to delete this account");
  }
  EXPECT_THROW(RequireSemaphoreRight(semDeleteObjects, context_), TpExceptionRuntime);
  context_.Login("06");
  EXPECT_NO_THROW(RequireSemaphoreRight(semDeleteObjects, {"account"}));
  context_.Login("03", true);
  EXPECT_NO_THROW(RequireSemaphoreRight(semDeleteObjects, {"account"}));
}

TEST_P(GroupAccessTest, NewGroupsTakeTheMaximumOrACopyOfAnotherGroup) {
  Store("A", "XRWWWWWWWWWWWWWWWWWWWWWW", 'W');
  Store("B", "RRRRRRRRRRRRRRRRRRRRRRXR", 'R');
  TTblGroupAccess::DuplicateGroupAccess("24", "01");
  EXPECT_EQ(Stored("A"), "XRWWWWWWWWWWWWWWWWWWWWWX");
  EXPECT_EQ(Stored("B"), "RRRRRRRRRRRRRRRRRRRRRRXR");
  TTblGroupAccess::ResetMaxAccessForAll("01");
  TTblGroupAccess::ResetMaxAccessForAll("23");
  EXPECT_EQ(Stored("A"), "WRWWWWWWWWWWWWWWWWWWWWWX");
  EXPECT_EQ(Stored("B"), "RRRRRRRRRRRRRRRRRRRRRRRR");
}

TEST_P(GroupAccessTest, ProductionCostRightsCarryOverOnceFromOlderData) {
  const std::string running = "1901-1600-15.02.16";
  auto preVersion = [] {
    TpRegistryKeyString key(nullptr, "KELM2.EXE.PRE.VERSION", false, rkcSystemGlobal, 0, "test", "");
    return key.GetString();
  };
  auto setPreVersion = [](const std::string& value) {
    TpRegistryKeyString key(nullptr, "KELM2.EXE.PRE.VERSION", false, rkcSystemGlobal, 0, "test", "");
    key.SetString(value);
  };
  const std::string costs = "$SEM$ALLOWVIEWINGITEMCOSTSTHROUGHOUTKELM2";
  struct Case {
    const char* label;
    const char* stored;  // nullptr: no key
    bool carried;
  } cases[] = {
      {"no key", nullptr, true},  // first: the data are fresh
      {"data of an older program", "00-1101-1200-11.10.01", true},
      {"data already past the date", "00-1101-1200-11.12.01", false},
      {"a stamp that is no version", "00-", false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Rights()->ZapTable());
    if (c.stored) setPreVersion(c.stored);  // the first case finds the fresh data without the key
    Store("$SEM$SHOWPRODUCTIONCOSTS", With(With(AccessTemplate(AccessReadWrite), 2, 'R'), 6, 'X'));
    TTblGroupAccess::CarryOverProductionCostsRights(running);
    EXPECT_EQ(Stored(costs), c.carried ? With(With(AccessTemplate(AccessReadWrite), 2, 'R'), 6, 'X') : "-") << c.label;
    EXPECT_EQ(preVersion(), c.carried ? "00-" + running : std::string(c.stored)) << c.label;
  }
}

TEST(GroupAccessCodes, GroupNumbersAndWizardRows) {
  EXPECT_EQ(GroupStrToInt("07"), 7);
  EXPECT_EQ(GroupStrToInt("24"), 24);
  struct Bad {
    const char* code;
    const char* message;
  } bad[] = {{"AB", "GroupStrToInt: group-code [AB] invalid"},
             {"", "GroupStrToInt: group-code [] invalid"},
             {"25", "GroupStrToInt: group-code [25] out-of-range"},
             {"00", "GroupStrToInt: group-code [00] out-of-range"}};
  for (const Bad& b : bad) {
    try {
      GroupStrToInt(b.code);
      ADD_FAILURE() << b.code;
    } catch (const TpExceptionRuntime& e) {
      EXPECT_STREQ(e.what(), b.message);
    }
  }
  EXPECT_EQ(GetSempahoreItemId(0), semNone);
  EXPECT_EQ(GetSempahoreItemId(39), semIssueInvoiceWithoutOrder);
  EXPECT_EQ(GetSempahoreItemId(40), semModifyWarrantyDates);  // the production-costs semaphore is never offered
  EXPECT_EQ(GetSempahoreItemId(79), semAllowRateOutsideRateMarginsForVouchers);
  EXPECT_EQ(GetSempahoreItemId(80), semNone);
  EXPECT_EQ(GetSempahoreItemId(-1), semNone);
  EXPECT_EQ(SemaphoreIdentifier(semAllowViewingItemCostsThroughOutKELM2), "$SEM$ALLOWVIEWINGITEMCOSTSTHROUGHOUTKELM2");
  EXPECT_EQ(SemaphoreCaption(semModifyInvoiceInPast), "allow modifying invoices with past date");
  EXPECT_EQ(SemaphoreMessage(semAllowSellAuxilPassLatePaymGracePeriod),
            "you are not allowed to %s an auxiliary who exceeded\rthe allowed \"late payment grace period\"");
}

KELM_INSTANTIATE_ENGINE_TESTS(GroupAccessTest);

}  // namespace
}  // namespace kelm::test
