// The windows of business units, locations, responsibles and reasons for
// free goods on both engines, driven as an operator would: records typed
// and applied (a location under its father), the default records refused
// to deletion with the table's reason, the accounting tag of a father unit
// hidden, the check boxes of a reason written; every text translated and
// each window pictured in English and Arabic.
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>

#include "accounting/forms/bill_location_selector.h"
#include "accounting/forms/business_unit_selector.h"
#include "accounting/forms/master_selector_support.h"
#include "accounting/forms/reason_free_selector.h"
#include "accounting/forms/responsible_selector.h"
#include "accounting/forms/zone_selector.h"
#include "accounting/masters/assignment_neighbours.h"
#include "accounting/masters/bill_location_neighbours.h"
#include "accounting/masters/bill_location_table.h"
#include "accounting/masters/business_unit_table.h"
#include "accounting/masters/reason_for_free_table.h"
#include "foundation/date_periods.h"
#include "foundation/date_text.h"
#include "foundation/translation_checks.h"
#include "foundation/translation_source.h"

namespace kelm::test {
namespace {

class MasterWindowsTest : public MasterWindowTest {
 protected:
  // "code|name" (then the flags given) of every record of the window's table.
  std::vector<std::string> Stored(std::vector<int> flags = {}) {
    auto table = TpCustomTable::CreateOfClass(WindowTable().ClassType(), KELMsystem()->Tables(), company);
    std::vector<std::string> rows;
    table->SetOrderPrimary();
    for (table->First(); !table->Eof(); table->Next()) {
      std::string row = table->FldRdString(0) + "|" + table->GetMainDescriptionField();
      for (int flag : flags) row += table->FldRdBoolean(flag) ? "|T" : "|F";
      rows.push_back(row);
    }
    return rows;
  }
  TpCustomTable& WindowTable() { return static_cast<TMasterSelector*>(window)->Table(); }
  // Moves the list to a code, down then up as the arrow keys do.
  void GoTo(const char* grid, const std::string& code) {
    for (int i = 0; i < 20 && WindowTable().FldRdString(0) != code; ++i) Down(grid);
    for (int i = 0; i < 20 && WindowTable().FldRdString(0) != code; ++i) {
      auto* g = Child<TDBLineGrid>(grid);
      g->setFocus();
      QTest::keyClick(g, Qt::Key_Up);
    }
    ASSERT_EQ(WindowTable().FldRdString(0), code);
  }
  // Ticks or clears a check box with the space bar.
  void Toggle(const char* box) {
    auto* b = Child<QCheckBox>(box);
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Space);
  }
};

TEST_P(MasterWindowsTest, ALocationIsTypedAndAppliedUnderItsFather) {
  ASSERT_NE(Open<TSelectorBillLocation>(), nullptr);
  for (const auto& [code, name] : {std::pair{"SAFE", "main safe"}, std::pair{"SAFE.1", "first drawer"}}) {
    Click("New");
    Type("Code", code);
    Type("LocationName", name);
    Click("Apply");
    EXPECT_EQ(WindowTable().State(), TableState::Browse) << code;
  }
  EXPECT_EQ(Stored(), (std::vector<std::string>{"SAFE|Main safe", "SAFE.1|First drawer"}));
  GoTo("Locations", "SAFE.1");
  EXPECT_EQ(WindowTable().FldRdString(TpCompTreeTable::TREEFATHER), "SAFE");
}

// The cheques and the scheduler's answer: one paper of each at every location asked.
class PapersAtLocations : public TBillLocationNeighbours {
 public:
  std::vector<std::string> asked;
  bool HasCheques(const CompanyContext&) override { return true; }
  bool HasBills(const CompanyContext&) override { return true; }
  std::vector<TLocationCheque> ChequesAt(TableSystem&, const CompanyContext&, std::string_view code) override {
    asked.push_back("cheques " + std::string(code));
    return {{"100", "ACME", FirstDayOfMonth(2026, 3), LastDayOfMonth(2026, 3), TAmount::FromUnits(250), "USD"}};
  }
  std::vector<TLocationBill> BillsAt(TableSystem&, const CompanyContext&, std::string_view code) override {
    asked.push_back("bills " + std::string(code));
    return {{"4111", "client 4111", FirstDayOfMonth(2026, 4), TAmount::FromRaw(-1234500), "EUR"}};
  }
};

TEST_P(MasterWindowsTest, ALocationListsThePapersHeldThereAndWithoutTheSchedulerNoBills) {
  {
    auto locations = TpCustomTable::CreateCompany<TTblBillLocation>(KELMsystem()->Tables(), *company);
    locations->Insert();
    locations->FldWrString(TTblBillLocation::CODE, "O'HARA");
    locations->FldWrString(TTblBillLocation::NAME, "person with a quote");
    locations->Post();
  }
  PapersAtLocations papers;
  BillLocationNeighboursGuard guard(papers);
  ASSERT_NE(Open<TSelectorBillLocation>(), nullptr);
  auto* pages = Child<QTabWidget>("Pages");
  EXPECT_TRUE(pages->isTabVisible(1));
  EXPECT_TRUE(pages->isTabVisible(2));
  ASSERT_FALSE(papers.asked.empty());
  EXPECT_EQ(papers.asked.back(), "cheques O'HARA");
  const auto row = [this](const char* list) {
    auto* table = Child<QTableWidget>(list);
    std::vector<std::string> cells;
    for (int c = 0; table->rowCount() > 0 && c < table->columnCount(); ++c)
      cells.push_back(FromQString(table->item(0, c)->text()));
    return cells;
  };
  EXPECT_EQ(row("RelatedBillsList"),
            (std::vector<std::string>{"4111", "client 4111", Date2Short(FirstDayOfMonth(2026, 4)), "123.45 EUR"}));
  EXPECT_EQ(row("RelatedChequesList"),
            (std::vector<std::string>{"100", "ACME", Date2Short(FirstDayOfMonth(2026, 3)),
                                      Date2Short(LastDayOfMonth(2026, 3)), "250.00", "USD"}));
  // A location being typed lists nothing.
  Click("New");
  EXPECT_EQ(row("RelatedChequesList"), std::vector<std::string>{});
  Click("Cancel");

  Close();
  TpCompanyRecord record = company->CompanyRecord();
  record.options = TUserOptionSet{HasAccounting, HasInvoicing, HasStock, HasPayroll};
  company->SetCompanyRecord(record);
  papers.asked.clear();
  ASSERT_NE(Open<TSelectorBillLocation>(), nullptr);
  EXPECT_FALSE(Child<QTabWidget>("Pages")->isTabVisible(1));
  EXPECT_TRUE(Child<QTabWidget>("Pages")->isTabVisible(2));
  for (const std::string& asked : papers.asked) EXPECT_EQ(asked.rfind("bills", 0), std::string::npos) << asked;
}

// The employees' and fixed assets' answer: one of each for every code asked.
class AssignedPeople : public TAssignmentNeighbours {
 public:
  bool HasEmployees(const CompanyContext&) override { return true; }
  bool HasFixedAssetItems(const CompanyContext&) override { return true; }
  std::vector<TAssignedRow> EmployeesOfBusinessUnit(TableSystem&, const CompanyContext&, std::string_view unit) override {
    return {{"E" + std::string(unit), "R1", "employee of " + std::string(unit)}};
  }
  std::vector<TAssignedRow> FixedAssetItemsOfResponsible(TableSystem&, const CompanyContext&,
                                                         std::string_view responsible) override {
    return {{"CAR", "GARAGE", "car of " + std::string(responsible)}};
  }
};

TEST_P(MasterWindowsTest, TheEmployeesOfAUnitAndTheItemsOfAResponsibleAreListed) {
  AssignedPeople people;
  AssignmentNeighboursGuard guard(people);
  const auto row = [this](const char* list) {
    auto* table = Child<QTableWidget>(list);
    std::vector<std::string> cells;
    for (int c = 0; table->rowCount() > 0 && c < table->columnCount(); ++c)
      cells.push_back(FromQString(table->item(0, c)->text()));
    return cells;
  };
  ASSERT_NE(Open<TSelectorBusUnit>(), nullptr);
  EXPECT_TRUE(Child<QTabWidget>("Pages")->isTabVisible(1));
  EXPECT_EQ(row("EmployeesList"), (std::vector<std::string>{"EDEFAULT", "R1", "employee of DEFAULT"}));
  ASSERT_NE(Open<TSelectorRespons>(), nullptr);
  EXPECT_TRUE(Child<QTabWidget>("Pages")->isTabVisible(1));
  EXPECT_EQ(row("FixedAssetItemsList"), (std::vector<std::string>{"CAR", "GARAGE", "car of STANDARD"}));
}

TEST_P(MasterWindowsTest, TheDefaultRecordsAreRefusedToDeletion) {
  const struct {
    const char* what;
    std::function<void()> open;
    const char* grid;
    const char* code;
    const char* reason;
  } cases[] = {
      {"business units", [this] { Open<TSelectorBusUnit>(); }, "Units", "DEFAULT",
       "you cannot delete the default business unit"},
      {"responsibles", [this] { Open<TSelectorRespons>(); }, "Responsibles", "STANDARD",
       "you cannot delete the default responsibility"},
  };
  for (const auto& c : cases) {
    c.open();
    ASSERT_NE(window, nullptr) << c.what;
    GoTo(c.grid, c.code);
    const auto before = Stored();
    NoticeWatcher notices;
    Click("Delete");
    QCoreApplication::processEvents();
    EXPECT_EQ(notices.texts, (std::vector<std::string>{c.reason})) << c.what;
    EXPECT_EQ(Stored(), before) << c.what;
  }
}

TEST_P(MasterWindowsTest, AResponsibleIsTypedAppliedAndDeleted) {
  ASSERT_NE(Open<TSelectorRespons>(), nullptr);
  Click("New");
  Type("Code", "KEEPER");
  Type("ResponsibleName", "store keeper");
  Click("Apply");
  EXPECT_EQ(Stored(), (std::vector<std::string>{"KEEPER|Store keeper", "STANDARD|Default responsibility"}));
  GoTo("Responsibles", "KEEPER");
  NoticeWatcher yes(TMsgAnswer::Yes);
  Click("Delete");
  QCoreApplication::processEvents();
  EXPECT_EQ(Stored(), (std::vector<std::string>{"STANDARD|Default responsibility"}));
}

TEST_P(MasterWindowsTest, TheAccountingTagIsTypedInUpperCaseAndHiddenOnAFather) {
  ASSERT_NE(Open<TSelectorBusUnit>(), nullptr);
  for (const auto& [code, name] : {std::pair{"01", "north"}, std::pair{"01.05", "harbour"}}) {
    Click("New");
    Type("Code", code);
    Type("UnitName", name);
    Click("Apply");
  }
  GoTo("Units", "01.05");
  EXPECT_TRUE(Child<QWidget>("AccountingTag")->isVisibleTo(window));
  Type("AccountingTag", "tag5");
  Click("Apply");
  auto units = TpCustomTable::CreateCompany<TTblBusinessUnit>(KELMsystem()->Tables(), *company);
  units->SetOrderPrimary();
  ASSERT_TRUE(units->SeekExact({TpKey("01.05")}));
  EXPECT_EQ(units->FldRdString(TTblBusinessUnit::ACCOUNTINGTAG), "TAG5");
  GoTo("Units", "01");
  EXPECT_FALSE(Child<QWidget>("AccountingTag")->isVisibleTo(window));
  EXPECT_FALSE(Child<QWidget>("AccountingTagLabel")->isVisibleTo(window));
}

TEST_P(MasterWindowsTest, AReasonStartsExceptionalAndItsCheckBoxesWriteItsFlags) {
  ASSERT_NE(Open<TSelectorReasonFree>(), nullptr);
  Click("New");
  EXPECT_TRUE(Child<QCheckBox>("FreeExceptional")->isChecked());
  EXPECT_FALSE(Child<QCheckBox>("IsPrinted")->isChecked());
  Type("Code", "PROMO");
  Type("ReasonName", "promotion");
  Toggle("IsPrinted");
  Click("Apply");
  GoTo("Reasons", "GIFT");
  Toggle("FreeExceptional");
  EXPECT_TRUE(Child<QPushButton>("Apply")->isEnabled());
  Click("Apply");
  const int exceptional = TTblResnFree::FREEEXCEPTIONAL, printed = TTblResnFree::ISPRINTED;
  EXPECT_EQ(Stored({exceptional, printed}),
            (std::vector<std::string>{"FREE|Free of Charge|T|F", "GIFT|Gift|F|F", "PROMO|Promotion|T|T",
                                      "REPLACE|Replacement|T|F", "SAMPLE|Samples|T|F"}));
}

TEST_P(MasterWindowsTest, EveryTextOfTheWindowsIsTranslatedAndEachIsPictured) {
  const struct {
    const char* picture;
    std::function<void()> open;
    std::function<void()> picture_it;
  } windows[] = {
      {"zone_selector", [this] { Open<TSelectorZone>(); }, [this] { Picture<TSelectorZone>("zone_selector"); }},
      {"business_unit_selector", [this] { Open<TSelectorBusUnit>(); },
       [this] { Picture<TSelectorBusUnit>("business_unit_selector"); }},
      {"bill_location_selector", [this] { Open<TSelectorBillLocation>(); },
       [this] { Picture<TSelectorBillLocation>("bill_location_selector"); }},
      {"responsible_selector", [this] { Open<TSelectorRespons>(); },
       [this] { Picture<TSelectorRespons>("responsible_selector"); }},
      {"reason_free_selector", [this] { Open<TSelectorReasonFree>(); },
       [this] { Picture<TSelectorReasonFree>("reason_free_selector"); }},
  };
  const auto source = ReadTranslationSource(KELM_TRANSLATIONS_DIR);
  for (const auto& w : windows) {
    w.open();
    ASSERT_NE(window, nullptr) << w.picture;
    std::vector<SourceText> shown;
    shown.push_back({FromQString(window->objectName()), FromQString(window->windowTitle())});
    for (QLabel* label : window->findChildren<QLabel*>())
      if (!label->text().isEmpty()) shown.push_back({FromQString(label->objectName()), FromQString(label->text())});
    for (QPushButton* button : window->findChildren<QPushButton*>())
      shown.push_back({FromQString(button->objectName()), FromQString(button->text())});
    for (QCheckBox* box : window->findChildren<QCheckBox*>())
      shown.push_back({FromQString(box->objectName()), FromQString(box->text())});
    auto* pages = Child<QTabWidget>("Pages");
    for (int i = 0; i < pages->count(); ++i) shown.push_back({"Pages", FromQString(pages->tabText(i))});
    for (QTableWidget* list : window->findChildren<QTableWidget*>())
      for (int column = 0; column < list->columnCount(); ++column)
        shown.push_back({FromQString(list->objectName()), FromQString(list->horizontalHeaderItem(column)->text())});
    for (TDBLineGrid* grid : window->findChildren<TDBLineGrid*>())
      for (int column = 0; column < 2; ++column) shown.push_back({FromQString(grid->objectName()), grid->TitleText(column)});
    for (const TranslationProblem& p : UntranslatedTexts(shown, source)) ADD_FAILURE() << w.picture << ": " << p.Text();
    w.picture_it();
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(MasterWindowsTest);

}  // namespace
}  // namespace kelm::test
