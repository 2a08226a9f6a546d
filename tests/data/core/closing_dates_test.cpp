// End-of-period closing dates: recording a closing, finding the last, the
// one before it and the last before a date, and the events of their changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/closing_dates.h"
#include "foundation/date_text.h"
#include "foundation/dates.h"
#include "foundation/system_clock.h"
#include "table_test_support.h"

namespace kelm::test {
namespace {

TpDate Day(int year, int month, int day) {
  return DateRec2Date(TpDateRec{static_cast<uint16_t>(day), static_cast<TpMonth>(month - 1),
                                static_cast<uint16_t>(year), static_cast<uint16_t>(month), dwMonday});
}

// Today is 15 June 2024.
bool FixedClock(LocalDateTime& now) {
  now = LocalDateTime{2024, 6, 15, 10, 0, 0};
  return true;
}

constexpr TKELMuserOption kHasAccounting = 49;

class ClosingDatesTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    previousClock_ = InstallLocalClock(FixedClock);
    ResetSystemDateGuard();
    company_ = &AddCompany("C1", 1, {kHasAccounting});
    session_ = NewSession({&TTblEopClosingDates::StaticClass()}, {company_}, TUserOptionSet{kHasAccounting});
    table_ = TpCustomTable::CreateCompany<TTblEopClosingDates>(session_->system(), *company_);
  }
  void TearDown() override {
    table_.reset();
    session_.reset();
    InstallLocalClock(previousClock_);
    ResetSystemDateGuard();
    TableFrameworkTest::TearDown();
  }
  void Close(TpDate date, const std::string& label, TEoPActionType action = atDifOfExchAndClosing) {
    table_->AppendNewDate(date);
    table_->FldWrString(TTblEopClosingDates::ACCOUNTINGLABEL, label);
    table_->SetAction(action);
    table_->Post();
  }
  TestServices& services() { return session_->services(); }

  LocalClock previousClock_ = nullptr;
  TestCompany* company_ = nullptr;
  std::unique_ptr<TestSession> session_;
  std::unique_ptr<TTblEopClosingDates> table_;
};

TEST_P(ClosingDatesTest, FindsTheLastTheOneBeforeAndTheLastBeforeADate) {
  EXPECT_EQ(TTblEopClosingDates::GetLastEopDate(company_, false), 0);
  EXPECT_EQ(TTblEopClosingDates::GetBeforeLastEopDate(company_), 0);

  Close(Day(2013, 12, 31), "closing 2013");
  EXPECT_EQ(TTblEopClosingDates::GetLastEopDate(company_, false), Day(2013, 12, 31));
  EXPECT_EQ(TTblEopClosingDates::GetBeforeLastEopDate(company_), 0);

  Close(Day(2014, 12, 31), "closing 2014", atDifOfExchangeOnly);
  Close(Day(2024, 12, 31), "closing 2024");  // after today
  struct Case {
    const char* what;
    TpDate found, expected;
  };
  for (const Case& c : std::vector<Case>{
           {"last", TTblEopClosingDates::GetLastEopDate(company_, false), Day(2024, 12, 31)},
           {"last up to today", TTblEopClosingDates::GetLastEopDate(company_, true), Day(2014, 12, 31)},
           {"before last", TTblEopClosingDates::GetBeforeLastEopDate(company_), Day(2014, 12, 31)},
           {"before a closing date",
            TTblEopClosingDates::GetPriorEopDate2RequestedDate(company_, Day(2014, 12, 31)), Day(2013, 12, 31)},
           {"before a date between",
            TTblEopClosingDates::GetPriorEopDate2RequestedDate(company_, Day(2014, 6, 1)), Day(2013, 12, 31)},
           {"before the first", TTblEopClosingDates::GetPriorEopDate2RequestedDate(company_, Day(2013, 12, 31)), 0},
       })
    EXPECT_EQ(c.found, c.expected) << c.what;

  table_->SetOrderPrimary();
  ASSERT_TRUE(table_->SeekExact({TpKey::Date(Day(2014, 12, 31))}));
  EXPECT_EQ(table_->GetAction(), atDifOfExchangeOnly);
  EXPECT_EQ(table_->FldRdString(TTblEopClosingDates::ACCOUNTINGLABEL), "closing 2014");
}

TEST_P(ClosingDatesTest, AnExistingDateIsWarnedAboutAndNothingIsAppended) {
  Close(Day(2013, 12, 31), "closing 2013");
  services().ClearLogs();
  table_->AppendNewDate(Day(2013, 12, 31));
  EXPECT_EQ(services().warnings, (std::vector<std::string>{"end of period date already exists"}));
  EXPECT_EQ(table_->State(), TableState::Browse);
  EXPECT_EQ(table_->GetRecordCount(), 1);
  EXPECT_EQ(table_->FldRdString(TTblEopClosingDates::ACCOUNTINGLABEL), "closing 2013");
}

TEST_P(ClosingDatesTest, CreationsAndChangesAreLogged) {
  table_->Open();
  services().ClearLogs();
  Close(Day(2013, 12, 31), "closing 2013");
  EXPECT_EQ(services().events,
            (std::vector<std::string>{"RcdNew: New end of period closing date [2013-12-31] in \"end-of-period closing "
                                      "dates\" table [EopDates]"}));
  struct Case {
    const char* what;
    std::function<void(TTblEopClosingDates&)> change;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"label only", [](TTblEopClosingDates& t) { t.FldWrString(TTblEopClosingDates::ACCOUNTINGLABEL, "renamed"); },
       {}},
      {"action", [](TTblEopClosingDates& t) { t.SetAction(atDifOfExchangeOnly); },
       {"RcdMdf: Modified end of period closing, action changed from 'diff. of exch. and closing processing' to "
        "'difference of exchange only' "}},
      {"date", [](TTblEopClosingDates& t) { t.FldWrDate(TTblEopClosingDates::EOPDATE, Day(2014, 1, 31)); },
       {"RcdMdf: Modified end of period closing, date changed from " + Date2Short(Day(2013, 12, 31)) + " to " +
        Date2Short(Day(2014, 1, 31)) + " "}},
      {"both",
       [](TTblEopClosingDates& t) {
         t.SetAction(atDifOfExchAndClosing);
         t.FldWrDate(TTblEopClosingDates::EOPDATE, Day(2013, 12, 31));
       },
       {"RcdMdf: Modified end of period closing, action changed from 'difference of exchange only' to 'diff. of "
        "exch. and closing processing', date changed from " +
        Date2Short(Day(2014, 1, 31)) + " to " + Date2Short(Day(2013, 12, 31)) + " "}},
  };
  for (const Case& c : cases) {
    services().ClearLogs();
    table_->SetOrderPrimary();
    table_->First();
    c.change(*table_);
    table_->Post();
    EXPECT_EQ(services().events, c.events) << c.what;
  }
}

TEST_P(ClosingDatesTest, ALabelWiderThanItsFieldIsRefused) {
  table_->AppendNewDate(Day(2013, 12, 31));
  try {
    table_->FldWrString(TTblEopClosingDates::ACCOUNTINGLABEL, std::string(51, 'x'));
    FAIL() << "a label of 51 characters was taken";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("a text of 51 characters is longer than the field's width of 50"),
              std::string::npos)
        << e.what();
  }
  table_->Cancel();
  EXPECT_EQ(table_->GetRecordCount(), 0);
}

KELM_INSTANTIATE_ENGINE_TESTS(ClosingDatesTest);

}  // namespace
}  // namespace kelm::test
