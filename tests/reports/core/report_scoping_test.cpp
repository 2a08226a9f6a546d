// The scope of a report without its panels: the SQL conditions (their
// literal text as the debug page shows it, and the rows their bound form
// selects on both engines), the panel headers, the printed scope lines and
// the usual suppliers' range that runs to the last leaf account.
#include <gtest/gtest.h>

#include "data/query.h"
#include "foundation/date_range.h"
#include "foundation/date_text.h"
#include "reports/core/scoping_test_tables.h"
#include "reports/report_scoping.h"

namespace kelm::test {
namespace {

constexpr TpDate kMarch15 = civil::SerialFromCivil(2026, 3, 15);

// A scope with one scoping in use.
TReportScoping With(TReportScopingTable value, TScopeChoice choice, std::string from = {}, std::string to = {}) {
  TReportScoping scoping;
  TScopingChoices& c = scoping[value];
  c.Enabled = c.HasRecords = true;
  c.Choice = choice;
  c.ValueFrom = std::move(from);
  c.ValueTo = std::move(to);
  return scoping;
}

struct ConditionCase {
  const char* what;
  TReportScoping scoping;
  TReportScopingTable value;
  const char* alias;
  const char* field;
  const char* discAlias;
  std::string expected;
};

TEST(ReportScopingConditions, LiteralTextsOfTheConditions) {
  auto salesmen = With(stbSalesmen, TScopeChoice::Select, "01", "05");
  auto salesmenOnlySpecific = salesmen;
  salesmenOnlySpecific[stbSalesmen].IncludeNoSpecific = false;
  auto allSalesmenOnlySpecific = With(stbSalesmen, TScopeChoice::All);
  allSalesmenOnlySpecific[stbSalesmen].IncludeNoSpecific = false;
  auto apostrophe = With(stbWarehouses, TScopeChoice::Select, "O'B", "P");
  auto itemsAll = With(stbStkItems, TScopeChoice::All);
  auto itemsAllDiscontinued = itemsAll;
  itemsAllDiscontinued[stbStkItems].IncludeDiscontinued = true;
  itemsAllDiscontinued[stbStkItems].DiscontinuedBeforeDate = kMarch15;
  auto itemsRange = With(stbStkItems, TScopeChoice::Select, "A", "B");
  auto itemsRangeDiscontinued = itemsRange;
  itemsRangeDiscontinued[stbStkItems].IncludeDiscontinued = true;
  itemsRangeDiscontinued[stbStkItems].DiscontinuedBeforeDate = kMarch15;
  auto notEnabled = salesmen;
  notEnabled[stbSalesmen].Enabled = false;
  auto noRecords = salesmen;
  noRecords[stbSalesmen].HasRecords = false;
  auto noneChosen = With(stbWarehouses, TScopeChoice::None);

  const ConditionCase cases[] = {
      {"salesmen 01-05 with no specific", salesmen, stbSalesmen, "doc.", "Salesman", "",
       " and ((doc.Salesman between '01' and '05') or (doc.Salesman is null or doc.Salesman = '') )"},
      {"salesmen 01-05, specific only", salesmenOnlySpecific, stbSalesmen, "doc.", "Salesman", "",
       " and ((doc.Salesman between '01' and '05'))"},
      {"all salesmen, specific only", allSalesmenOnlySpecific, stbSalesmen, "doc.", "Salesman", "",
       " and (not doc.Salesman is null and doc.Salesman <> '') "},
      {"an apostrophe in a code", apostrophe, stbWarehouses, "w.", "CODE", "",
       " and ((w.CODE between 'O''B' and 'P'))"},
      {"all stock items: discontinued left out", itemsAll, stbStkItems, "Item.", "CODE", "",
       " and (Item.DISCONTDATE <= '01/01/1925')"},
      {"all stock items, discontinued before a date", itemsAllDiscontinued, stbStkItems, "Item.", "CODE", "",
       " and ((Item.DISCONTDATE <= '01/01/1925') or ((Item.DISCONTDATE > '01/01/1925') and "
       "(Item.DISCONTDATE <= '03/15/2026'))) "},
      {"a range of items, discontinued date on another table", itemsRange, stbStkItems, "Line.", "ITEM", "Item.",
       " and ((Line.ITEM between 'A' and 'B') and (Item.DISCONTDATE <= '01/01/1925'))"},
      {"a range of items with discontinued ones", itemsRangeDiscontinued, stbStkItems, "Item.", "CODE", "",
       " and ((Item.CODE between 'A' and 'B') and ((Item.DISCONTDATE <= '01/01/1925') or ((Item.DISCONTDATE > "
       "'01/01/1925') and (Item.DISCONTDATE <= '03/15/2026'))))"},
      {"a scoping not in use", notEnabled, stbSalesmen, "doc.", "Salesman", "", ""},
      {"a master table without records", noRecords, stbSalesmen, "doc.", "Salesman", "", ""},
      {"all warehouses", With(stbWarehouses, TScopeChoice::All), stbWarehouses, "w.", "CODE", "", ""},
      {"\"None\" adds nothing", noneChosen, stbWarehouses, "w.", "CODE", "", ""},
  };
  for (const ConditionCase& c : cases) {
    const SqlFragment f = c.scoping.GetScopeCondition(c.value, c.alias, c.field, c.discAlias);
    EXPECT_EQ(f.literalText(), c.expected) << c.what;
  }
  // Nothing typed reaches the text: the codes are bound.
  const SqlFragment bound = apostrophe.GetScopeCondition(stbWarehouses, "w.", "CODE");
  EXPECT_EQ(bound.text(), " and ((w.CODE between ? and ?))");
  EXPECT_EQ(bound.values(), (std::vector<db::DbValue>{std::string("O'B"), std::string("P")}));
}

TEST(ReportScopingConditions, CompanionConditions) {
  auto groups = With(stbSalesmen, TScopeChoice::Select, "A", "B");
  EXPECT_EQ(groups.GetScopeCondition(stbSalesmen, "i.", "SALESMAN", "", "t.", "FATHER", "\"grp\"").literalText(),
            "and (t.FATHER in (select treefather from \"grp\" where SALESMAN between 'A' and 'B' and treefather "
            "is not null) or i.SALESMAN between 'A' and 'B')");
  EXPECT_TRUE(With(stbSalesmen, TScopeChoice::All)
                  .GetScopeCondition(stbSalesmen, "i.", "SALESMAN", "", "t.", "FATHER", "\"grp\"")
                  .empty());

  auto levels = With(stbStkGroup2, TScopeChoice::Select, "G1", "G1");
  levels[stbStkGroup4].Enabled = levels[stbStkGroup4].HasRecords = true;
  levels[stbStkGroup4].IncludeNoSpecific = false;
  EXPECT_EQ(levels.GetStkGroupsScopeCondition("s.").literalText(),
            " and ((s.GROUP2 between 'G1' and 'G1') or (s.GROUP2 is null or s.GROUP2 = '') ) and (not s.GROUP4 is null and "
            "s.GROUP4 <> '') ");

  EXPECT_EQ(With(stbWarehouses, TScopeChoice::Select, "W1", "W3").GetWhouseTypeScopeCondition("d.").literalText(),
            " and ((d.WhseFromType = 'P')  and ((d.WhseFromCode between 'W1' and 'W3')))");
  EXPECT_TRUE(With(stbWarehouses, TScopeChoice::All).GetWhouseTypeScopeCondition("d.").empty());

  auto employees = With(stbEmployee, TScopeChoice::Select, "E1", "E9");
  EXPECT_EQ(employees.GetEmployeeScopeCondition("e.", "CODE", true).literalText(),
            " and ((e.IsEmployee = true)  and ((e.CODE between 'E1' and 'E9')))");
  EXPECT_EQ(employees.GetEmployeeScopeCondition("e.", "CODE", false).literalText(),
            " and ((e.CODE between 'E1' and 'E9'))");
  EXPECT_EQ(With(stbEmployee, TScopeChoice::All).GetEmployeeScopeCondition("e.", "CODE", true).literalText(),
            " and ((e.IsEmployee = true) )");
  EXPECT_TRUE(With(stbEmployee, TScopeChoice::All).GetEmployeeScopeCondition("e.", "CODE", false).empty());

  auto properties = With(stbAuxGroupDefs, TScopeChoice::All);
  EXPECT_TRUE(properties.GetOnlyScopedGrpsScopeCondition("g.", "DETAIL").empty());
  properties[stbAuxGroupDefs].ChosenValues = {{"COL", "RED"}, {"SIZ", "L'X"}};
  EXPECT_EQ(properties.GetOnlyScopedGrpsScopeCondition("g.", "DETAIL").literalText(),
            "and ( ((g.GroupCode = 'COL') and (g.DETAIL = 'RED'))  or ((g.GroupCode = 'SIZ') and (g.DETAIL = "
            "'L''X')) )");
}

TEST(ReportScopingHeaders, PanelHeadersAndDisorder) {
  struct Case {
    const char* what;
    TReportScoping scoping;
    TReportScopingTable value;
    std::string text;
    bool bold, red;
  };
  auto onlySpecific = With(stbSalesmen, TScopeChoice::Select, "01", "05");
  onlySpecific[stbSalesmen].IncludeNoSpecific = false;
  auto openCentres = With(stbCostCenter, TScopeChoice::All);
  openCentres[stbCostCenter].IncludeClosedCCenters = false;
  auto discontinued = With(stbStkItems, TScopeChoice::All);
  discontinued[stbStkItems].IncludeDiscontinued = true;
  discontinued[stbStkItems].DiscontinuedBeforeDate = kMarch15;
  auto clients = With(stbAuxilAct, TScopeChoice::All);
  clients.IdentifyAuxiliariesAs = taClients;
  auto nick = With(stbStkGroup1, TScopeChoice::All);
  nick.StockGroupNickNames[0] = "Brand";
  const Case cases[] = {
      {"all", With(stbWarehouses, TScopeChoice::All), stbWarehouses, "      Warehouses", false, false},
      {"a range", With(stbWarehouses, TScopeChoice::Select, "A", "B"), stbWarehouses,
       "     Warehouses (from A to B)", true, false},
      {"one code", With(stbWarehouses, TScopeChoice::Select, "A", "A"), stbWarehouses,
       "     Warehouses (restricted to A)", true, false},
      {"disordered", With(stbWarehouses, TScopeChoice::Select, "B", "A"), stbWarehouses,
       "     Warehouses (from B to A) -- disordered scoping --", true, true},
      {"none", With(stbWarehouses, TScopeChoice::None), stbWarehouses, "     Warehouses (none selected)", true, false},
      {"specific only", onlySpecific, stbSalesmen,
       "     Salesmen (from 01 to 05) (restricted to invoices with specific Salesmen only)", true, false},
      {"open cost centres", openCentres, stbCostCenter, "      Cost Centers (restricted to open Cost Centers only)",
       false, false},
      {"discontinued included", discontinued, stbStkItems,
       "      Stock Items (discontinued Stock Items on or before " + Date2Pack(kMarch15) + " included)", false,
       false},
      {"auxiliaries as clients", clients, stbAuxilAct, "      Clients", false, false},
      {"a stock group's nick name", nick, stbStkGroup1, "      Brand", false, false},
  };
  for (const Case& c : cases) {
    const TScopePanelHeader h = c.scoping.PanelHeader(c.value);
    EXPECT_EQ(h.Text, c.text) << c.what;
    EXPECT_EQ(h.Bold, c.bold) << c.what;
    EXPECT_EQ(h.Red, c.red) << c.what;
    EXPECT_EQ(c.scoping.FOrderDisrupted(), c.red) << c.what;
  }
  // A disordered range on a panel that is not in use stops nothing.
  auto unused = With(stbWarehouses, TScopeChoice::Select, "B", "A");
  unused[stbWarehouses].HasRecords = false;
  EXPECT_FALSE(unused.FOrderDisrupted());
  EXPECT_EQ(TReportScoping().GetScopeTableCaption(stbWarehouses), "");
}

TEST(ReportScopingHeaders, PrintedScopeLines) {
  TReportScoping scoping = With(stbWarehouses, TScopeChoice::Select, "W1", "W3");
  auto set = [&scoping](TReportScopingTable value, TScopeChoice choice, std::string from, std::string to) {
    TScopingChoices& c = scoping[value];
    c.Enabled = c.HasRecords = true;
    c.Choice = choice;
    c.ValueFrom = std::move(from);
    c.ValueTo = std::move(to);
    return &c;
  };
  set(stbSalesmen, TScopeChoice::Select, "07", "07")->NameOfFrom = "John";
  set(stbBranches, TScopeChoice::None, "", "");
  set(stbCostCenter, TScopeChoice::All, "", "")->IncludeClosedCCenters = false;
  set(stbZones, TScopeChoice::All, "", "")->IncludeNoSpecific = false;
  set(stbPrcList, TScopeChoice::All, "", "");  // all: no line
  set(stbAuxGroupDefs, TScopeChoice::All, "", "")->ChosenValues = {{"COL", "RED"}, {"COL", "BLUE"}, {"SIZ", "L"}};
  set(stbAuxilAct, TScopeChoice::Select, "A", "B");
  scoping.SkipAuxiliariesInHeaderInfo = true;
  std::vector<std::string> lines{"kept"};
  scoping.GetScopeHeaderInfo(lines);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "kept",
                       "Warehouses from W1 to W3 ",
                       "Salesmen restricted to 07, John ",
                       "no Branches selected ",
                       "restricted to Auxiliary Properties COL of details [RED, BLUE] and SIZ of details [L]",
                       "(restricted to auxiliaries with specific Zones only)",
                       "(restricted to open Cost Centers only)",
                   }));
}

// The bound conditions select the rows their literal text names, on both engines.
class ReportScopingRowsTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    company_ = &AddCompany("C1", 1, {});
    session_ = NewSession({&TTstScpItems::StaticClass(), &TTstScpAccounts::StaticClass()}, {company_});
    items_ = TpCustomTable::Create<TTstScpItems>(session_->system());
    struct Row {
      const char* code;
      const char* salesman;
      TpDate discontinued;
    };
    for (const Row& r : {Row{"A1", "01", 0}, Row{"A2", "03", 0}, Row{"A3", "05", 0}, Row{"A4", "06", 0},
                         Row{"A5", "", 0}, Row{"B1", "O'B", 0}, Row{"B2", "02", civil::SerialFromCivil(2026, 1, 10)},
                         Row{"B3", "04", civil::SerialFromCivil(2026, 6, 1)}}) {
      items_->Insert();
      items_->FldWrString(TTstScpItems::CODE, r.code);
      items_->FldWrString(TTstScpItems::SALESMAN, r.salesman);
      items_->FldWrDate(TTstScpItems::DISCONTDATE, r.discontinued);
      items_->Post();
    }
  }
  void TearDown() override {
    items_.reset();
    session_.reset();
    TableFrameworkTest::TearDown();
  }
  // The item codes the condition keeps, in code order.
  std::vector<std::string> Codes(const SqlFragment& condition) {
    TpQuery query(session_->system());
    query.Add("select Item.CODE from " + items_->SQLTableName() + " Item where 1 = 1" + condition.text() +
              " order by Item.CODE");
    query.SetParams(condition.values());
    std::vector<std::string> codes;
    for (query.Open(); !query.Eof(); query.Next()) codes.push_back(query.AsString(0));
    return codes;
  }

  TestCompany* company_ = nullptr;
  std::unique_ptr<TestSession> session_;
  std::unique_ptr<TTstScpItems> items_;
};

TEST_P(ReportScopingRowsTest, BoundConditionsSelectTheRowsTheyName) {
  using Texts = std::vector<std::string>;
  auto salesmen = With(stbSalesmen, TScopeChoice::Select, "01", "05");
  auto onlySpecific = salesmen;
  onlySpecific[stbSalesmen].IncludeNoSpecific = false;
  auto allSpecific = With(stbSalesmen, TScopeChoice::All);
  allSpecific[stbSalesmen].IncludeNoSpecific = false;
  auto apostrophe = With(stbSalesmen, TScopeChoice::Select, "O'B", "O'B");
  apostrophe[stbSalesmen].IncludeNoSpecific = false;
  auto notDiscontinued = With(stbStkItems, TScopeChoice::All);
  auto discontinuedBefore = notDiscontinued;
  discontinuedBefore[stbStkItems].IncludeDiscontinued = true;
  discontinuedBefore[stbStkItems].DiscontinuedBeforeDate = kMarch15;
  auto itemRange = With(stbStkItems, TScopeChoice::Select, "A2", "B2");
  itemRange[stbStkItems].IncludeDiscontinued = true;
  itemRange[stbStkItems].DiscontinuedBeforeDate = kMarch15;

  EXPECT_EQ(Codes(salesmen.GetScopeCondition(stbSalesmen, "Item.", "SALESMAN")),
            (Texts{"A1", "A2", "A3", "A5", "B2", "B3"}));
  EXPECT_EQ(Codes(onlySpecific.GetScopeCondition(stbSalesmen, "Item.", "SALESMAN")),
            (Texts{"A1", "A2", "A3", "B2", "B3"}));
  EXPECT_EQ(Codes(allSpecific.GetScopeCondition(stbSalesmen, "Item.", "SALESMAN")),
            (Texts{"A1", "A2", "A3", "A4", "B1", "B2", "B3"}));
  EXPECT_EQ(Codes(apostrophe.GetScopeCondition(stbSalesmen, "Item.", "SALESMAN")), (Texts{"B1"}));
  EXPECT_EQ(Codes(notDiscontinued.GetScopeCondition(stbStkItems, "Item.", "CODE")),
            (Texts{"A1", "A2", "A3", "A4", "A5", "B1"}));
  EXPECT_EQ(Codes(discontinuedBefore.GetScopeCondition(stbStkItems, "Item.", "CODE")),
            (Texts{"A1", "A2", "A3", "A4", "A5", "B1", "B2"}));
  EXPECT_EQ(Codes(itemRange.GetScopeCondition(stbStkItems, "Item.", "CODE")), (Texts{"A2", "A3", "A4", "A5", "B1", "B2"}));
}

TEST_P(ReportScopingRowsTest, UsualSuppliersRunToTheLastLeafUnderAParent) {
  auto accounts = TpCustomTable::CreateCompany<TTstScpAccounts>(session_->system(), *company_);
  // "A%" is a parent whose code holds a LIKE wildcard: "AB.9" must not count as its child.
  for (const auto& [code, father] : std::vector<std::pair<std::string, std::string>>{
           {"A%", ""}, {"A%.1", "A%"}, {"AB", ""}, {"AB.9", "AB"}, {"S1", ""}, {"S1.A", "S1"}, {"S1.B", "S1"},
           {"S1.B.X", "S1.B"}, {"S1.C", "S1"}, {"S2", ""}})
    PutAccount(*accounts, code, father);
  EXPECT_EQ(LastLeafUnder(*accounts, "S1"), "S1.C");
  EXPECT_EQ(LastLeafUnder(*accounts, "S1.B"), "S1.B.X");
  EXPECT_EQ(LastLeafUnder(*accounts, "A%"), "A%.1");
  EXPECT_EQ(LastLeafUnder(*accounts, "S2"), "");

  auto suppliers = With(stbSuppliers, TScopeChoice::Select, "A%", "S1");
  suppliers[stbSuppliers].LookupTable = accounts.get();
  suppliers[stbSuppliers].IncludeNoSpecific = false;
  EXPECT_EQ(suppliers.GetScopeCondition(stbSuppliers, "Item.", "SUPPLIER").literalText(),
            " and ((Item.SUPPLIER between 'A%' and 'S1.C'))");
  suppliers[stbSuppliers].ValueTo = "S2";
  EXPECT_EQ(suppliers.GetScopeCondition(stbSuppliers, "Item.", "SUPPLIER").literalText(),
            " and ((Item.SUPPLIER between 'A%' and 'S2'))");
}

KELM_INSTANTIATE_ENGINE_TESTS(ReportScopingRowsTest);

}  // namespace
}  // namespace kelm::test
