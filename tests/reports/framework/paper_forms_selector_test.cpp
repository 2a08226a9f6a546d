// The paper layouts window on both engines, driven as an operator would:
// a new layout typed and applied, a copy of a layout, margins typed, the
// last layout refused to deletion, the copies' controls and the header
// choice; pictured in English and in Arabic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "foundation/amount.h"
#include "foundation/multi_language.h"
#include "foundation/translation_source.h"
#include "reports/framework/paper_forms_sample.h"
#include "reports/framework/paper_forms_selector.h"
#include "reports/paper_forms_table.h"
#include "reports/report_table_registration.h"
#include "ui/db_displays.h"
#include "ui/editors/custom_get_string.h"
#include "ui/editors/spin_editor.h"
#include "ui/page_control.h"
#include "ui/form_test_support.h"
#include "ui/qt_text.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {

using namespace amount_literals;
using P = TTblPaperForms;

class PaperFormsSelectorTest : public test::FormsTest {
 protected:
  void SetUp() override {
    test::FormsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    EnsureReportTableClasses(KELMsystem()->Tables());
    selector = TpFormChild::LaunchForm<TSelectorPaperForms>();
    ASSERT_NE(selector, nullptr);
    host->resize(1000, 1000);
    selector->Frame()->resize(900, 960);
    selector->Frame()->activateWindow();
    (void)QTest::qWaitForWindowActive(selector->Frame());
    // The layout's properties are typed on their page.
    Child<TpPageControl>("Pages")->SetActivePage(Child<TpTabPage>("PropertiesPage"));
  }
  void TearDown() override {
    if (selector) delete selector->Frame();
    test::ProcessDeletes();
    test::FormsTest::TearDown();
  }
  template <class W>
  W* Child(const char* name) {
    W* widget = selector->findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  void Click(const char* button) { QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton); }
  // A control just shown is laid out first, then clicked on its box.
  void ClickShown(QWidget* control) {
    QCoreApplication::processEvents();
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
  }
  // Types into an editor and leaves it, as Tab would.
  void Type(const char* editor, const char* text) {
    QWidget* widget = Child<QWidget>(editor);
    widget->setFocus();
    QTest::keyClicks(widget, text);
    QTest::keyClick(widget, Qt::Key_Tab);
  }
  std::unique_ptr<P> Layout(const std::string& code) {
    auto table = TpCustomTable::Create<P>(KELMsystem()->Tables());
    if (!table->FindClosestPaperLayout(code)) return nullptr;
    return table;
  }

  TSelectorPaperForms* selector = nullptr;
};

TEST_P(PaperFormsSelectorTest, ANewLayoutIsTypedAndApplied) {
  EXPECT_EQ(selector->Table().FldRdString(P::CODE), "A4");
  EXPECT_FALSE(Child<QPushButton>("Apply")->isEnabled());
  Click("New");
  EXPECT_FALSE(Child<QPushButton>("Duplicate")->isEnabled());
  Type("Code", "LETTER");
  Type("Description", "Letter paper");
  Click("Apply");
  EXPECT_EQ(selector->Table().State(), TableState::Browse);
  EXPECT_TRUE(Child<QPushButton>("Duplicate")->isEnabled());
  auto letter = Layout("LETTER");
  ASSERT_NE(letter, nullptr);
  EXPECT_EQ(letter->FldRdString(P::NAME), "Letter paper");
  EXPECT_EQ(letter->FldRdAmount(P::TOPMARGIN), 12.7_amt);
  EXPECT_TRUE(letter->FldRdBoolean(P::PRTCOPIESCOLLATE));
}

TEST_P(PaperFormsSelectorTest, ACopyTakesTheCurrentLayoutUnderTheCodeTyped) {
  Type("TopMargin", "30.5");
  Click("Apply");
  Click("Duplicate");
  EXPECT_EQ(selector->Table().State(), TableState::Insert);
  EXPECT_EQ(selector->Table().FldRdString(P::CODE), " ");
  Type("Code", "COPY");
  Click("Apply");
  auto copy = Layout("COPY");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->FldRdString(P::NAME), "A4 paper, portrait");
  EXPECT_EQ(copy->FldRdAmount(P::TOPMARGIN), 30.5_amt);
  EXPECT_EQ(copy->GetRecordCount(), 2);
}

TEST_P(PaperFormsSelectorTest, MarginsTypedAreStoredAndTheLastLayoutIsKept) {
  Type("TopMargin", "25.5");
  Click("Apply");
  Type("BottomMargin", "8");
  Click("Apply");
  auto a4 = Layout("A4");
  ASSERT_NE(a4, nullptr);
  EXPECT_EQ(a4->FldRdAmount(P::TOPMARGIN), 25.5_amt);
  EXPECT_EQ(a4->FldRdAmount(P::BOTMARGIN), 8_amt);
  // The sample draws the margins as they are.
  auto* sample = Child<TPaperFormSample>("PaperSample");
  EXPECT_EQ(sample->CurrentBands().topMargin, SampleMarginBandHeight(25));
  EXPECT_EQ(sample->CurrentBands().bottomMargin, SampleMarginBandHeight(8));

  test::NoticeWatcher watcher;
  Click("Delete");
  EXPECT_EQ(watcher.texts, std::vector<std::string>{"should keep at least one paper-layout definition"});
  EXPECT_EQ(a4->GetRecordCount(), 1);
}

TEST_P(PaperFormsSelectorTest, CopiesShowCollationAndMarksTheWatermarkGivesWay) {
  auto* collate = Child<TpDBCheckBox>("Collate");
  auto* mark = Child<TpDBCheckBox>("MarkCopies");
  auto* watermark = Child<TDBGetString>("WatermarkMessage");
  auto* none = Child<QLineEdit>("WatermarkNone");
  EXPECT_FALSE(collate->isVisibleTo(selector));
  EXPECT_FALSE(mark->isVisibleTo(selector));
  EXPECT_TRUE(watermark->isVisibleTo(selector));

  Type("Copies", "2");
  EXPECT_TRUE(collate->isVisibleTo(selector));
  EXPECT_TRUE(mark->isVisibleTo(selector));
  EXPECT_FALSE(Child<QLabel>("CollateWarning")->isVisibleTo(selector));  // collation is on
  ClickShown(collate);
  EXPECT_TRUE(Child<QLabel>("CollateWarning")->isVisibleTo(selector));
  ClickShown(mark);
  EXPECT_FALSE(watermark->isVisibleTo(selector));
  EXPECT_TRUE(none->isVisibleTo(selector));
  EXPECT_EQ(none->text(), "(none)");
  EXPECT_FALSE(none->isEnabled());
  Click("Apply");
  auto a4 = Layout("A4");
  EXPECT_EQ(a4->FldRdInteger(P::PRTCOPIES), 2);
  EXPECT_TRUE(a4->FldRdBoolean(P::MARKCOPIES));
  EXPECT_FALSE(a4->FldRdBoolean(P::PRTCOPIESCOLLATE));
}

TEST_P(PaperFormsSelectorTest, TheHeaderChoiceSetsItsTwoFlags) {
  struct Case {
    const char* radio;
    bool companyName, designed, recurrenceShown, designEnabled;
  };
  const Case cases[] = {
      {"HeaderDesigned", false, true, true, true},
      {"HeaderNone", false, false, false, false},
      {"HeaderCompany", true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio);
    QTest::mouseClick(Child<QRadioButton>(c.radio), Qt::LeftButton, {}, QPoint(5, 5));
    Click("Apply");
    auto a4 = Layout("A4");
    EXPECT_EQ(a4->FldRdBoolean(P::PRTHEADER), c.companyName);
    EXPECT_EQ(a4->FldRdBoolean(P::ADVANCEDHEADERDESIGN), c.designed);
    EXPECT_EQ(Child<QWidget>("HeaderRecurrence")->isVisibleTo(selector), c.recurrenceShown);
    EXPECT_EQ(Child<QPushButton>("HeaderDesign")->isEnabled(), c.designEnabled);
    EXPECT_EQ(Child<TPaperFormSample>("PaperSample")->CurrentBands().headerVisible, c.companyName || c.designed);
  }
}

TEST_P(PaperFormsSelectorTest, PicturedInEnglishAndArabic) {
  for (const bool arabic : {false, true}) {
    if (selector) delete selector->Frame();
    test::ProcessDeletes();
    std::unique_ptr<test::ArabicWindows> language;
    if (arabic) language = std::make_unique<test::ArabicWindows>(*env);
    selector = TpFormChild::LaunchForm<TSelectorPaperForms>();
    ASSERT_NE(selector, nullptr);
    host->resize(1000, 1000);
    selector->Frame()->resize(900, 960);
    QCoreApplication::processEvents();
    EXPECT_TRUE(selector->Frame()->grab().save(
        test::ArtefactPath(arabic ? "paper_forms_selector_ar.png" : "paper_forms_selector_en.png")));
    auto* pages = Child<TpPageControl>("Pages");
    pages->SetActivePage(Child<TpTabPage>("PropertiesPage"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(selector->Frame()->grab().save(test::ArtefactPath(
        arabic ? "paper_forms_selector_properties_ar.png" : "paper_forms_selector_properties_en.png")));
    EXPECT_EQ(selector->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
    delete selector->Frame();
    selector = nullptr;
    test::ProcessDeletes();
  }
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

KELM_INSTANTIATE_ENGINE_TESTS(PaperFormsSelectorTest);

}  // namespace
}  // namespace kelm
