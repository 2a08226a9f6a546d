// The limits of a new code, the refusals of the change-code window, and
// where "locate preventing object" leads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/change_code_rules.h"

namespace kelm::test {
namespace {

TEST(ChangeCodeRules, LimitsAndRefusalsOfANewCode) {
  struct Case {
    const char* name;
    const char* current;
    TChangeCodeTreeFacts tree;
    int extra;
    bool fixedCodes;
    const char* typed;
    int minimum;
    TChangeCodeLimits limits;
    std::string refusal;
  } cases[] = {
      {"plain table", "K1", {}, 0, false, "NEW1", 0, {8, false, 0}, ""},
      {"reserved length", "K1", {}, 2, false, "NEW12345", 0, {6, false, 0}, "the new code is longer than 6 characters"},
      {"empty", "K1", {}, 0, false, "   ", 0, {8, false, 0}, "you must specify the new code"},
      {"too short", "K1", {}, 0, false, "N", 2, {8, false, 0}, "code should at least have a length of 2 digits"},
      {"branch codes keep their length", "B01", {}, 5, true, "B1", 0, {3, true, 0},
       "code should have a length of 3 digits"},
      {"chart root", "1", {TreeTypeChart, false, 0, 0, 3}, 0, false, "23", 0, {1, false, 0},
       "the new code is longer than 1 characters"},
      {"chart with two siblings", "101", {TreeTypeChart, true, 2, 2, 3}, 0, false, "1011", 0, {3, true, 2},
       "code should have a length of 3 digits"},
      {"chart with two siblings, same length", "101", {TreeTypeChart, true, 2, 2, 3}, 0, false, "107", 0,
       {3, true, 2}, ""},
      {"chart only child", "101", {TreeTypeChart, true, 2, 1, 5}, 0, false, "10", 0, {6, false, 2},
       "you must specify the new code"},
      {"directory node", "A.B", {TreeTypeDirectory, true, 1, 3, 5}, 0, false, "A.CC", 0, {6, false, 2}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TChangeCodeLimits limits = ChangeCodeLimits(c.current, 8, c.extra, c.fixedCodes, c.tree);
    EXPECT_EQ(limits.MaxLength, c.limits.MaxLength);
    EXPECT_EQ(limits.FixedLength, c.limits.FixedLength);
    EXPECT_EQ(limits.ProtectedLength, c.limits.ProtectedLength);
    EXPECT_EQ(ChangeCodeRefusal(c.typed, limits, c.minimum, {}), c.refusal);
  }
  EXPECT_EQ(ChangeCodeRefusal("N1", {8, false, 0}, 0, {"ALI", "SAMI"}),
            "you cannot change a code while \r\nALI, SAMI");
  EXPECT_FALSE(NewCodeKeyAccepted(U'.'));
  EXPECT_TRUE(NewCodeKeyAccepted(U'A'));
}

TEST(ChangeCodeRules, WhereLocateLeads) {
  struct Case {
    const char* table;
    const char* codes;
    TLocateKind kind;
    const char* key;
    const char* date;
  } cases[] = {
      {"CCentJrl", "0000001A.2", TLocateKind::CostCentreShare, "0000001A", ""},
      {"CCPrjMng", "E7.45123.3", TLocateKind::Attendance, "E7", "45123"},
      {"StkQty", "I1.W1", TLocateKind::ItemQuantities, "MASTER", ""},
      {"PayItem", "E7.P1", TLocateKind::EmployeeSelector, "E7", ""},
      {"DbCrDoc", "00000002.1", TLocateKind::DebitCreditNotes, "00000002", ""},
      {"StkDoc", "00000003.9", TLocateKind::StockDocument, "00000003", ""},
      {"AuxilAct", "C.100", TLocateKind::DefaultBrowser, "C.100", ""},
      {"EvlTypPr", "T1.X", TLocateKind::DefaultBrowser, "T1", ""},
      {"Goods", "G1", TLocateKind::None, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const TLocateRequest r = LocatePreventingObject(c.table, c.codes, "MASTER");
    EXPECT_EQ(r.Kind, c.kind);
    EXPECT_EQ(r.Key, c.key);
    EXPECT_EQ(r.Date, c.date);
    EXPECT_EQ(LocateIsAllowedForTable(c.table), c.kind != TLocateKind::None);
  }
  EXPECT_EQ(CostCentreShareBrowser(20), TLocateBrowser::Vouchers);
  EXPECT_EQ(CostCentreShareBrowser(10), TLocateBrowser::Cheques);
  EXPECT_EQ(CostCentreShareBrowser(19), TLocateBrowser::AssetTransactions);
  EXPECT_EQ(CostCentreShareBrowser(21), TLocateBrowser::None);
  EXPECT_EQ(StockDocumentBrowser(3), TLocateBrowser::Sales);
  EXPECT_EQ(StockDocumentBrowser(6), TLocateBrowser::Purchases);
  EXPECT_EQ(StockDocumentBrowser(7), TLocateBrowser::Transfers);
  EXPECT_EQ(StockDocumentBrowser(10), TLocateBrowser::None);
}

}  // namespace
}  // namespace kelm::test
