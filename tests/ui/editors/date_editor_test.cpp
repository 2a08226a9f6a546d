// The date editor on a window, typed into as an operator would: dates typed
// digit by digit, limits brought back on exit with their messages (the
// company's opening and seal dates included), bounding editors, the
// calendar drop-down, and the data-aware editor on a real table of both engines.
#include "ui/editors/date_editor.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <functional>
#include <QTest>
#include <QVBoxLayout>

#include "../form_test_support.h"
#include "../modal_helper.h"
#include "../ui_test_support.h"
#include "app/core/company.h"
#include "app/core/company_settings.h"
#include "app/core/kelm_system.h"
#include "data/core/table_test_support.h"
#include "support/test_app_services.h"
#include "foundation/civil_calendar.h"
#include "foundation/date_names.h"
#include "foundation/regional.h"
#include "foundation/date_text.h"
#include "foundation/format.h"
#include "foundation/system_clock.h"
#include "ui/bubble_message.h"
#include "ui/buttons.h"
#include "ui/label.h"
#include "ui/data_link.h"
#include "ui/editors/date_calendar_form.h"
#include "ui/form_modal.h"
#include "ui/month_calendar.h"

namespace kelm {
namespace {

TpDate D(int year, int month, int day) { return civil::SerialFromCivil(year, month, day); }

// Today is 15 March 2025 for every test here.
bool MidMarch2025(LocalDateTime& now) {
  now = {2025, 3, 15, 10, 0, 0};
  return true;
}

struct FixedToday {
  LocalClock machine;
  FixedToday() : machine(InstallLocalClock(MidMarch2025)) { ResetSystemDateGuard(); }
  ~FixedToday() {
    InstallLocalClock(machine);
    ResetSystemDateGuard();
  }
};

// Keys of a case: '>' Right, '<' Left, 'U' Up, 'N' Down, 'P' Page Up, 'X'
// Delete, '~' Backspace; any other character is typed.
void Type(QWidget* editor, std::string_view keys) {
  for (const char ch : keys) {
    switch (ch) {
      case '>': QTest::keyClick(editor, Qt::Key_Right); break;
      case '<': QTest::keyClick(editor, Qt::Key_Left); break;
      case 'U': QTest::keyClick(editor, Qt::Key_Up); break;
      case 'N': QTest::keyClick(editor, Qt::Key_Down); break;
      case 'P': QTest::keyClick(editor, Qt::Key_PageUp); break;
      case 'X': QTest::keyClick(editor, Qt::Key_Delete); break;
      case '~': QTest::keyClick(editor, Qt::Key_Backspace); break;
      default: QTest::keyClick(editor, ch); break;
    }
  }
}

struct DateWindow : ::testing::Test {
  FixedToday today;
  test::TestAppServices app;
  test::TestSystem system;
  QWidget form;
  QVBoxLayout* layout = new QVBoxLayout(&form);
  TGetDate* date = new TGetDate(&form);
  QLineEdit* other = new QLineEdit(&form);
  void SetUp() override {
    form.setObjectName("FormDates");
    date->setObjectName("DocDate");
    layout->addWidget(date);
    layout->addWidget(other);
    form.resize(260, 90);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    (void)QTest::qWaitForWindowActive(&form);
    other->setFocus();
    QApplication::processEvents();
  }
  void TearDown() override { BubbleMessageRemove(); }
  // A balloon shown on a refused exit may take the activation: the window gets it back first.
  void Activate() {
    BubbleMessageRemove();
    form.activateWindow();
    (void)QTest::qWaitForWindowActive(&form);
  }
  void Enter(TGetDate* editor) {
    Activate();
    other->setFocus();
    QApplication::processEvents();
    editor->setFocus();
    QApplication::processEvents();
  }
  void Leave() {
    Activate();
    other->setFocus();
    QApplication::processEvents();
  }
  bool Focused(QWidget* editor) const { return form.focusWidget() == editor; }
};

TEST_F(DateWindow, ANewEditorShowsTheWorkingDate) {
  EXPECT_EQ(date->DateAsDate(), D(2025, 3, 15));
  EXPECT_EQ(date->text().toStdString(), Date2Str(dfShortFormat, D(2025, 3, 15)));
  Enter(date);
  // Focused: the day's name, then the packed date with the day's first digit selected.
  EXPECT_TRUE(date->text().endsWith(" 15-03-2025")) << date->text().toStdString();
  EXPECT_EQ(date->selectedText(), "1");
}

TEST_F(DateWindow, DatesTypedDigitByDigit) {
  date->SetMaxDateType(dmaxSystem);
  const struct {
    const char* what;
    TpDate start;
    const char* keys;
    TpDate typed;
  } cases[] = {
      {"digit by digit", D(2025, 2, 15), "010625", D(2025, 6, 1)},
      {"3, 1 in the day of February moves on to March", D(2025, 2, 15), "31", D(2025, 3, 31)},
      {"a first day digit of 4 completes the day", D(2025, 2, 15), "45", D(2025, 5, 4)},
      {"5 then / pads the day and goes to the month", D(2025, 2, 15), "5/3", D(2025, 3, 5)},
      {"the day held from 31-01 through February", D(2025, 1, 31), ">>02", D(2025, 2, 28)},
      {"and given back in March", D(2025, 1, 31), ">>02<<03", D(2025, 3, 31)},
      {"a day's step drops the held day", D(2025, 1, 31), ">>02U", D(2025, 3, 1)},
      {"two year digits 68 are 2068", D(2025, 2, 15), ">>>>68", D(2068, 2, 15)},
      {"two year digits 69 are 1969", D(2025, 2, 15), ">>>>69", D(2069 - 100, 2, 15)},
      {"a week forward, a day either way", D(2025, 2, 15), "P+-+", D(2025, 2, 23)},
      {"Backspace brings back the digit of the value at entry", D(2025, 2, 15), "2~", D(2025, 2, 15)},
  };
  for (const auto& c : cases) {
    date->SetDateAsDate(c.start);
    Enter(date);
    Type(date, c.keys);
    EXPECT_EQ(Date2Pack(date->DateAsDate()), Date2Pack(c.typed)) << c.what;
    Leave();
    EXPECT_EQ(date->DateAsDate(), c.typed) << c.what;
    EXPECT_EQ(date->DataStatus(), dsAllFine) << c.what;
    EXPECT_EQ(date->text().toStdString(), Date2Str(dfShortFormat, c.typed)) << c.what;
  }
}

TEST_F(DateWindow, OutOfLimitsIsRedKeepsTheFocusAndIsBroughtBack) {
  const struct {
    const char* what;
    std::function<void(TGetDate*)> limits;
    TpDate start;
    const char* keys;
    TpDate corrected;
    std::string message;
  } cases[] = {
      {"after today", [](TGetDate*) {}, D(2025, 3, 15), "16", D(2025, 3, 15),
       Format("cannot be %s to %s", {"past", Date2Long(D(2025, 3, 15))})},
      {"before a minimum", [](TGetDate* e) { e->SetMinAsDate(D(2025, 3, 10)); }, D(2025, 3, 15), "0",
       D(2025, 3, 10), Format("cannot be %s to %s", {"prior", Date2Long(D(2025, 3, 10))})},
      {"a minimum given as text", [](TGetDate* e) { e->SetMinAsText("12-03-2025"); }, D(2025, 3, 14), "0",
       D(2025, 3, 12), Format("cannot be %s to %s", {"prior", Date2Long(D(2025, 3, 12))})},
      {"no transaction in the past", [](TGetDate* e) { e->SetNotAllowXactionInPastDate(); }, D(2025, 3, 15), "0",
       D(2025, 3, 15), "you are not allowed to issue transactions in past date"},
  };
  for (const auto& c : cases) {
    auto* editor = new TGetDate(&form);
    layout->insertWidget(0, editor);
    c.limits(editor);
    editor->SetDateAsDate(c.start);
    Enter(editor);
    Type(editor, c.keys);
    EXPECT_TRUE(editor->ShownRed()) << c.what;
    Leave();
    EXPECT_TRUE(Focused(editor)) << c.what;
    EXPECT_EQ(editor->DataStatus(), dsOutOfRange) << c.what;
    EXPECT_EQ(editor->ErrorMessage(), c.message) << c.what;
    EXPECT_EQ(Date2Pack(editor->DateAsDate()), Date2Pack(c.corrected)) << c.what;
    EXPECT_FALSE(editor->ShownRed()) << c.what;
    // Corrected, the date lets the focus go.
    Leave();
    EXPECT_FALSE(Focused(editor)) << c.what;
    BubbleMessageRemove();
    delete editor;
  }
}

TEST_F(DateWindow, EmptyDatesOnlyWhereAllowed) {
  Enter(date);
  Type(date, "X");
  EXPECT_EQ(date->DateAsDate(), D(2025, 3, 15));
  date->SetVoidAllowed(true);
  Type(date, "X");
  EXPECT_EQ(date->DateAsDate(), 0);
  Leave();
  EXPECT_EQ(date->DataStatus(), dsAllFine);
  EXPECT_EQ(date->text(), QString::fromStdString(date->FormattedDate()));
  // Not allowed again: an empty date becomes the working date on entry.
  date->SetVoidAllowed(false);
  Enter(date);
  EXPECT_EQ(date->DateAsDate(), D(2025, 3, 15));
}

TEST_F(DateWindow, BoundingEditorsRefuseAnEndBeforeTheStart) {
  auto* from = new TGetDate(&form);
  from->setObjectName("DateFrom");
  layout->insertWidget(0, from);
  from->SetDateAsDate(D(2025, 3, 10));
  date->SetDateControlMin(from);
  ASSERT_EQ(date->DateControlMin(), from);
  from->SetDateControlMax(date);
  date->SetDateAsDate(D(2025, 3, 12));
  Enter(date);
  Type(date, "NNN");
  Leave();
  EXPECT_TRUE(Focused(date));
  EXPECT_EQ(date->DataStatus(), dsOutOfRange);
  EXPECT_EQ(date->ErrorMessage(), Format("cannot be prior to %s", {Date2Long(D(2025, 3, 10))}));
  // The bound reports without changing the date.
  EXPECT_EQ(date->DateAsDate(), D(2025, 3, 9));
  Type(date, "UU");
  Leave();
  EXPECT_FALSE(Focused(date));
  EXPECT_EQ(date->DateAsDate(), D(2025, 3, 11));

  // An editor may not bound itself: refused with a message box, not kept.
  test::WhenModalShows([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Return); });
  date->SetDateControlMax(date);
  EXPECT_EQ(date->DateControlMax(), nullptr);
}

TEST_F(DateWindow, TheCalendarOpensOnTheDatePicksAndEscapeRestores) {
  date->SetMaxDateType(dmaxSystem);
  date->SetDateAsDate(D(2025, 1, 31));
  Enter(date);
  // Month forward keeps the day within February; a click on a day writes it; OK keeps it.
  test::WhenModalShows([](QWidget* modal) {
    auto* calendar = qobject_cast<TGetDateCalendarForm*>(modal);
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->Grid()->CalendarDate(), D(2025, 1, 31));
    EXPECT_EQ(calendar->MnthYear->text().toStdString(), Format("%s %d", {MonthNameFromDate(true, D(2025, 1, 31)), 2025}));
    calendar->MonthUpButton()->click();
    EXPECT_EQ(calendar->GetCalendarDate(), D(2025, 2, 28));
    calendar->YearUpButton()->click();
    EXPECT_EQ(calendar->GetCalendarDate(), D(2026, 2, 28));
    calendar->YearDnButton()->click();
    TpCalendar* grid = calendar->Grid();
    int col = 0, row = 0;
    for (int r = 1; r < 7; ++r)
      for (int c = 0; c < 7; ++c)
        if (grid->GetCellText(c, r) == "10") col = c, row = r;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, col)).center());
    EXPECT_EQ(calendar->GetCalendarDate(), D(2025, 2, 10));
    QTest::keyClick(grid, Qt::Key_Return);
  });
  QTest::keyClick(date, Qt::Key_Space);
  QTest::qWait(50);
  QApplication::processEvents();
  EXPECT_EQ(date->DateAsDate(), D(2025, 2, 10));

  // Escape puts back the date from before the calendar opened.
  test::WhenModalShows([this](QWidget* modal) {
    auto* calendar = qobject_cast<TGetDateCalendarForm*>(modal);
    calendar->MonthDnButton()->click();
    EXPECT_EQ(date->DateAsDate(), D(2025, 1, 10));
    QTest::keyClick(calendar->Grid(), Qt::Key_Escape);
  });
  QTest::keyClick(date, Qt::Key_Space);
  QTest::qWait(50);
  QApplication::processEvents();
  EXPECT_EQ(date->DateAsDate(), D(2025, 2, 10));
}

TEST_F(DateWindow, ADayPickedOutsideTheLimitsIsBroughtBackWhenTheCalendarCloses) {
  date->SetMinAsDate(D(2025, 3, 1));
  Enter(date);
  test::WhenModalShows([this](QWidget* modal) {
    auto* calendar = qobject_cast<TGetDateCalendarForm*>(modal);
    calendar->MonthDnButton()->click();
    // Checks are suspended while the calendar is open.
    EXPECT_EQ(date->DateAsDate(), D(2025, 2, 15));
    QTest::keyClick(calendar->Grid(), Qt::Key_Return);
  });
  QTest::keyClick(date, Qt::Key_Space);
  QTest::qWait(50);
  QApplication::processEvents();
  EXPECT_EQ(date->DateAsDate(), D(2025, 3, 1));
}

TEST_F(DateWindow, TheWeekStartsOnSaturdayInTheRegionsThatSayIt) {
  const struct {
    TUserFiscalRegion region;
    int firstColumn;  // the grid counts from Sunday
  } cases[] = {{usrRegionSaudiArabia, 6}, {usrRegionLebanon, 1}};
  for (const auto& c : cases) {
    system.context.fiscalRegion = c.region;
    TGetDateCalendarForm calendar(date);
    EXPECT_EQ(calendar.Grid()->StartOfWeek(), c.firstColumn) << FiscalRegionName(c.region);
  }
}

TEST_F(DateWindow, TheValueIsKeptForTheNextOpening) {
  date->SetSaveValue(true);
  date->SetDateAsDate(D(2025, 3, 3));
  date->SaveContents();
  TGetDate again(&form);
  again.setObjectName("DocDate");
  again.SetSaveValue(true);
  again.RestoreContents();
  EXPECT_TRUE(again.HasSavedValue());
  EXPECT_EQ(again.DateAsDate(), D(2025, 3, 3));
}

// ---- On a form of a company -------------------------------------------------------------------

class CompanyDateTest : public test::FormsTest {
 protected:
  FixedToday today;
};

TEST_P(CompanyDateTest, OpeningAndSealDatesBoundTheDate) {
  TpCompany* company = KELMsystem()->CurrentCompany();
  ASSERT_NE(company, nullptr);
  TpCompanySettings settings(*company, &KELMsystem()->Tables());
  const struct {
    const char* what;
    TpDate opening, seal;
    TpDate limit;
    const char* word;
  } cases[] = {
      {"opening date only", D(2025, 1, 1), 0, D(2025, 1, 2), "opening-date"},
      {"a later seal date", D(2025, 1, 1), D(2025, 2, 28), D(2025, 3, 1), "seal-date"},
  };
  for (const auto& c : cases) {
    settings.SetOpeningDate(c.opening);
    if (c.seal != 0) settings.SetSealDate(c.seal);
    TpFormModal form;
    auto* layout = new QVBoxLayout(&form);
    auto* date = new TGetDate(&form);
    auto* other = new QLineEdit(&form);
    layout->addWidget(date);
    layout->addWidget(other);
    date->SetMinDateType(dminOpeningDate);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    (void)QTest::qWaitForWindowActive(&form);
    EXPECT_EQ(date->MinAsDate(), c.limit) << c.what;
    date->setFocus();
    QApplication::processEvents();
    // 1 December 2024, typed.
    Type(date, "011224");
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(date->ErrorMessage(), Format("cannot be %s to %s, on %s", {"prior", c.word, Date2Long(c.limit)}))
        << c.what;
    EXPECT_EQ(date->DateAsDate(), c.limit) << c.what;
    BubbleMessageRemove();
  }
}

INSTANTIATE_TEST_SUITE_P(SQLite, CompanyDateTest, ::testing::Values(db::EngineKind::SQLite), test::EngineParamName);

// ---- Bound to a table ------------------------------------------------------------------------

class BoundDateTest : public test::TableFrameworkTest {};

TEST_P(BoundDateTest, TypedDatesReachTheFieldWithinItsLimits) {
  FixedToday today;
  test::TestAppServices app;
  test::TestSystem system;
  auto session = NewSession({&test::TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<test::TTstCodes>(session->system());
  table->Insert();
  table->FldWrString(test::TTstCodes::CODE, "C1");
  table->FldWrDate(test::TTstCodes::DUE, D(2024, 6, 15));
  table->Post();

  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  TpDataSource source(table.get(), &form);
  auto* due = new TDBGetDate(&form);
  auto* docDate = new TDBGetDate(&form);
  auto* other = new QLineEdit(&form);
  layout->addWidget(due);
  layout->addWidget(docDate);
  layout->addWidget(other);
  due->SetDataSource(&source);
  due->SetDataField("DUE");
  docDate->SetDataSource(&source);
  docDate->SetDataField("DOCDATE");
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.activateWindow();
  (void)QTest::qWaitForWindowActive(&form);
  other->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(due->DateAsDate(), D(2024, 6, 15));
  // The field's limits and its empty date.
  EXPECT_EQ(due->MinAsDate(), D(2024, 1, 1));
  EXPECT_EQ(due->MaxAsDate(), D(2024, 12, 31));
  EXPECT_TRUE(docDate->VoidAllowed());
  EXPECT_FALSE(due->VoidAllowed());

  due->setFocus();
  QApplication::processEvents();
  Type(due, "2009");
  other->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(table->State(), TableState::Edit);
  EXPECT_EQ(table->FldRdDate(test::TTstCodes::DUE), D(2024, 9, 20));
  // Beyond the field's maximum: brought back to it.
  due->setFocus();
  QApplication::processEvents();
  Type(due, ">>>>25");
  other->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(due->ErrorMessage(), Format("cannot be %s to %s", {"past", Date2Long(D(2024, 12, 31))}));
  BubbleMessageRemove();
  form.activateWindow();
  (void)QTest::qWaitForWindowActive(&form);
  other->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(table->FldRdDate(test::TTstCodes::DUE), D(2024, 12, 31));
  BubbleMessageRemove();

  // An empty date takes the working date at the first digit typed.
  EXPECT_EQ(docDate->DateAsDate(), 0);
  table->Post();
  form.activateWindow();
  (void)QTest::qWaitForWindowActive(&form);
  docDate->setFocus();
  QApplication::processEvents();
  Type(docDate, "01");
  EXPECT_EQ(docDate->DateAsDate(), D(2025, 3, 1));
  other->setFocus();
  QApplication::processEvents();
  table->Post();
  table->First();
  source.NotifyRecordChange();
  EXPECT_EQ(table->FldRdDate(test::TTstCodes::DUE), D(2024, 12, 31));
  EXPECT_EQ(table->FldRdDate(test::TTstCodes::DOCDATE), D(2025, 3, 1));
  EXPECT_EQ(due->DateAsDate(), D(2024, 12, 31));
}

KELM_INSTANTIATE_ENGINE_TESTS(BoundDateTest);

}  // namespace
}  // namespace kelm
