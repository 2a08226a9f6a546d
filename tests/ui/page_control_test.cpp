// The page control as an operator uses it: clicking tabs, Ctrl+Tab, a window
// that refuses to change page, pages hidden by company options, the kept
// active page, hover hints and tab marks.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QVBoxLayout>

#include "foundation/errors.h"
#include "ui/page_control.h"
#include "ui_test_support.h"

namespace kelm {
namespace {

using test::TestSystem;

// A window with a page control of `count` pages, each holding an editor.
struct PageWindow {
  explicit PageWindow(int count, const char* name = "PageForm") {
    window.setObjectName(name);
    window.resize(500, 300);
    auto* layout = new QVBoxLayout(&window);
    pc = new TpPageControl;
    pc->setObjectName("Pages");
    layout->addWidget(pc);
    for (int i = 0; i < count; ++i) {
      auto* page = new TpTabPage(pc, "Page " + std::to_string(i));
      page->setObjectName(QString("Page%1").arg(i));
      auto* edit = new QLineEdit(page);
      edit->setObjectName("Edit");
      edit->setGeometry(5, 5, 100, 20);
      pages.push_back(page);
      edits.push_back(edit);
    }
    pc->OnChange = [this](TpPageControl*) { ++changes; };
    pc->FOnActiveTabPageChanged = [this](TpPageControl*, TpTabPage* p) { announced.push_back(p); };
  }
  void Show() {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  void ClickTab(int position) {
    QTest::mouseClick(pc->TabBarWidget(), Qt::LeftButton, {}, pc->TabRect(position).center());
  }

  QWidget window;
  TpPageControl* pc;
  std::vector<TpTabPage*> pages;
  std::vector<QLineEdit*> edits;
  int changes = 0;
  std::vector<TpTabPage*> announced;
};

TEST(PageControl, RefusedChangeHoldsForClicksAndCtrlTab) {
  TestSystem system;
  PageWindow w(3);
  w.pc->Loaded();
  w.pc->RestoreContents();
  w.Show();
  ASSERT_EQ(w.pc->ActivePage(), w.pages[0]);
  w.edits[0]->setFocus();
  QTest::keyClicks(w.edits[0], "abc");

  bool allow = false;
  w.pc->OnCanChangeTab = [&](TpPageControl*, bool& a) { a = allow; };
  const int changesBefore = w.changes;
  w.ClickTab(1);
  EXPECT_EQ(w.pc->ActivePage(), w.pages[0]);
  EXPECT_EQ(w.pc->TabIndex(), 0);
  QTest::keyClick(w.edits[0], Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(w.pc->ActivePage(), w.pages[0]);
  EXPECT_TRUE(w.pages[0]->isVisible());
  EXPECT_FALSE(w.pages[1]->isVisible());
  EXPECT_EQ(w.changes, changesBefore);

  // The window's flag refuses as well, whatever the handler says.
  allow = true;
  w.pc->SetTabChangeDisabled(true);
  w.ClickTab(2);
  QTest::keyClick(w.edits[0], Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(w.pc->ActivePage(), w.pages[0]);
  w.pc->SetTabChangeDisabled(false);

  w.ClickTab(1);
  EXPECT_EQ(w.pc->ActivePage(), w.pages[1]);
  EXPECT_TRUE(w.pages[1]->isVisible());
  EXPECT_FALSE(w.pages[0]->isVisible());
  EXPECT_EQ(w.changes, changesBefore + 1);
  EXPECT_EQ(w.announced.back(), w.pages[1]);

  // The focus follows into the new page; Ctrl+Tab walks on, wrapping.
  w.edits[1]->setFocus();
  QTest::keyClick(w.edits[1], Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(w.pc->ActivePage(), w.pages[2]);
  EXPECT_EQ(QApplication::focusWidget(), w.edits[2]);
  QTest::keyClick(w.edits[2], Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(w.pc->ActivePage(), w.pages[0]);
  QTest::keyClick(w.edits[0], Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(w.pc->ActivePage(), w.pages[2]);
}

TEST(PageControl, KeptPageRestoresOnlyAVisiblePage) {
  TestSystem system;
  {
    PageWindow w(4);
    w.pc->SetSaveValue(true);
    w.pc->Loaded();
    w.pc->RestoreContents();
    w.pc->SetActivePage(w.pages[2]);
    w.pc->SaveContents();
  }
  {  // the same window reopens on the kept page
    PageWindow w(4);
    w.pc->SetSaveValue(true);
    w.pc->Loaded();
    w.pc->RestoreContents();
    EXPECT_EQ(w.pc->ActivePage(), w.pages[2]);
  }
  {  // the kept page is hidden now (and so is the first): the first visible page
    PageWindow w(4);
    w.pc->SetSaveValue(true);
    w.pages[0]->SetVisible(false);
    w.pages[2]->SetVisible(false);
    w.pc->Loaded();
    w.pc->RestoreContents();
    EXPECT_EQ(w.pc->ActivePage(), w.pages[1]);
  }
  {  // a damaged value restores nothing
    PageWindow w(4);
    w.pc->SetSaveValue(true);
    const std::string key = ProgramKeyPath("TESTER", "OP1", "", "Layouts", pkAddOperator);
    system.File().WriteText(key, "PAGEFORM\\PAGES", "two");
    w.pc->Loaded();
    w.pc->RestoreContents();
    EXPECT_EQ(w.pc->ActivePage(), w.pages[0]);
  }
  {  // without SaveValue nothing is read
    PageWindow w(4);
    system.File().WriteText(ProgramKeyPath("TESTER", "OP1", "", "Layouts", pkAddOperator), "PAGEFORM\\PAGES", "3");
    w.pc->Loaded();
    w.pc->RestoreContents();
    EXPECT_EQ(w.pc->ActivePage(), w.pages[0]);
  }
}

TEST(PageControl, PagesFollowTheCompanysOptions) {
  TestSystem system;
  system.context.hasCompany = false;
  PageWindow w(3);
  w.pages[1]->UsageOptions().SetOptionRequiredAny1(4);
  w.pages[1]->UsageOptions().SetOptionRequiredAny2(7);
  w.pc->Loaded();
  // No company: even a page without requirement stays hidden.
  EXPECT_EQ(w.pc->TabCount(), 0);

  system.context.hasCompany = true;
  system.context.companyOptions = {7};
  PageWindow v(3);
  v.pages[1]->UsageOptions().SetOptionRequiredAny1(4);
  v.pages[1]->UsageOptions().SetOptionRequiredAny2(7);
  v.pages[2]->UsageOptions().SetOptionRequiredAny1(5);
  v.pc->Loaded();
  EXPECT_TRUE(v.pages[1]->Visible());
  EXPECT_FALSE(v.pages[2]->Visible());
  EXPECT_EQ(v.pc->TabCount(), 2);
  EXPECT_EQ(v.pages[1]->TabIndex(), 1);
  EXPECT_EQ(v.pages[2]->TabIndex(), -1);
  // Asking to show a page whose option the company lacks keeps it hidden.
  v.pages[2]->SetVisible(true);
  EXPECT_FALSE(v.pages[2]->Visible());

  // A page for another fiscal region is hidden at load.
  system.context.fiscalRegion = usrRegionAny;
  PageWindow r(2);
  r.pages[1]->UsageOptions().UserRegionRestrict = static_cast<TUserFiscalRegion>(1);
  r.pc->Loaded();
  EXPECT_FALSE(r.pages[1]->Visible());
  EXPECT_EQ(r.pc->TabCount(), 1);
  system.context.fiscalRegion = static_cast<TUserFiscalRegion>(1);
  PageWindow q(2);
  q.pages[1]->UsageOptions().UserRegionRestrict = static_cast<TUserFiscalRegion>(1);
  q.pc->Loaded();
  EXPECT_TRUE(q.pages[1]->Visible());
}

TEST(PageControl, HidingTheActivePage) {
  TestSystem system;
  PageWindow w(3);
  w.pc->Loaded();
  w.pc->RestoreContents();
  w.Show();
  w.pc->SetActivePage(w.pages[2]);
  w.pages[2]->SetVisible(false);
  EXPECT_EQ(w.pc->ActivePage(), w.pages[1]);
  EXPECT_EQ(w.pc->TabCount(), 2);

  w.pc->SetTabChangeDisabled(true);
  w.pages[1]->SetVisible(false);
  EXPECT_EQ(w.pc->ActivePage(), w.pages[1]);
  EXPECT_TRUE(w.pages[1]->isVisible());
  EXPECT_EQ(w.pc->TabCount(), 1);
}

TEST(PageControl, HoverHintAndMarksFollowTheShowingTabs) {
  TestSystem system;
  PageWindow w(4);
  for (int i = 0; i < 4; ++i) w.pages[i]->SetTabHint("  hint " + std::to_string(i) + " ");
  w.pages[0]->SetVisible(false);
  w.pages[2]->SetVisible(false);
  w.pc->Loaded();
  w.pc->RestoreContents();
  std::vector<int> tracked;
  w.pc->OnTabTrack = [&](TpPageControl*, int position) { tracked.push_back(position); };
  w.Show();
  ASSERT_EQ(w.pc->TabCount(), 2);
  EXPECT_EQ(w.pc->PageOfTab(1), w.pages[3]);

  QTest::mouseMove(w.pc->TabBarWidget(), w.pc->TabRect(1).center());
  EXPECT_EQ(w.pc->MouseOverTabHighLight(), 1);
  EXPECT_EQ(w.pc->MouseOverTab(), 3);
  EXPECT_EQ(w.pc->toolTip(), QString("hint 3"));
  ASSERT_FALSE(tracked.empty());
  EXPECT_EQ(tracked.back(), 1);

  w.pages[3]->SetNeedsAttention(true);
  const QImage picture = w.pc->TabBarWidget()->grab().toImage();
  const QRect second = w.pc->TabRect(1);
  EXPECT_EQ(picture.pixelColor(second.left() + 3, second.center().y() + 4), QColor(Qt::red));
  const QRect first = w.pc->TabRect(0);
  EXPECT_NE(picture.pixelColor(first.left() + 3, first.center().y() + 4), QColor(Qt::red));
}

class PageRightsTest : public test::UiRightsTest {};

TEST_P(PageRightsTest, HiddenRightKeepsTheTabButNeverShowsThePage) {
  TestSystem system;
  system.Login("5", false);
  SetRight("PAGEFORM\\PAGES\\PAGE1", "5", AccessHidden);
  SetRight("PAGEFORM\\PAGES\\PAGE2", "5", AccessReadOnly);
  PageWindow w(3);
  for (auto* p : w.pages) p->SetAccessRightMode(armGroupControl);
  w.pc->Loaded();
  w.pc->RestoreContents();
  w.Show();
  EXPECT_EQ(w.pc->TabCount(), 3);
  w.ClickTab(1);
  EXPECT_EQ(w.pc->ActivePage(), w.pages[1]);
  EXPECT_FALSE(w.pages[1]->isVisible());
  w.ClickTab(2);
  EXPECT_TRUE(w.pages[2]->isVisible());
  QTest::keyClicks(w.edits[2], "42");
  EXPECT_EQ(w.edits[2]->text(), QString("42"));
}

TEST(PageControl, ActivatingTheActivePageAgainAnnouncesNothing) {
  TestSystem system;
  PageWindow w(2);
  w.pc->Loaded();
  w.pc->SetActivePage(w.pages[1]);
  const int changes = w.changes;
  const std::size_t announced = w.announced.size();
  w.pc->SetActivePage(w.pages[1]);
  EXPECT_EQ(w.changes, changes);
  EXPECT_EQ(w.announced.size(), announced);
  EXPECT_EQ(w.pc->TabIndex(), 1);
}

TEST(PageControl, FrenchTranslationFixesOneTabWidth) {
  TestSystem system;
  test::TestLanguage language(InterfaceLanguageFrench);
  language.Add("General", "Général", "عام");
  language.Add("Addresses and phones", "Adresses et téléphones", "العناوين");
  PageWindow w(0);
  new TpTabPage(w.pc, "General");
  new TpTabPage(w.pc, "Addresses and phones");
  w.pc->Loaded();
  BroadcastTranslateCaption(&w.window, TranslateForControl);
  EXPECT_EQ(w.pc->GetPage(0)->Caption(), "Général");
  EXPECT_EQ(w.pc->GetPage(0)->PreTranslateCaption(), "General");
  const int expected =
      w.pc->TabBarWidget()->fontMetrics().horizontalAdvance(QString::fromUtf8("Adresses et téléphones")) + 10;
  EXPECT_EQ(w.pc->TabWidth(), expected);
  EXPECT_EQ(w.pc->TabRect(0).width(), expected);
}

TEST(PageControl, MisuseIsReported) {
  TestSystem system;
  PageWindow a(2);
  PageWindow b(1);
  try {
    a.pages[0]->SetPageIndex(2);
    FAIL();
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "2 is an invalid PageIndex value.  PageIndex must be between 0 and 1");
  }
  try {
    a.pc->SetActivePage(b.pages[0]);
    FAIL();
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "TabPage belongs to different PageControl");
  }
  a.pc->SetButtonStyle(true);
  try {
    a.pc->SetVerticalTabs(true);
    FAIL();
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "Buttons only supported when aligned along Top");
  }
  EXPECT_FALSE(a.pc->VerticalTabs());
  EXPECT_THROW(a.pc->SetTabPosition(tpBottomRight), TpExceptionProgram);
  EXPECT_EQ(a.pc->TabPosition(), tpTopLeft);
  EXPECT_THROW(a.pc->SetTabWidth(-1), TpExceptionProgram);
  try {
    a.pc->SetTabHeight(-1);
    FAIL();
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "TpPageControl property out of range");
  }
  // Moving a page moves its tab.
  a.pc->Loaded();
  a.pages[1]->SetPageIndex(0);
  EXPECT_EQ(a.pc->GetPage(0), a.pages[1]);
  EXPECT_EQ(a.pc->PageOfTab(0), a.pages[1]);
}

KELM_INSTANTIATE_ENGINE_TESTS(PageRightsTest);

}  // namespace
}  // namespace kelm
