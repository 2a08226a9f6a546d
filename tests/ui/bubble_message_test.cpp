// Balloons are raised at controls of a shown window and dismissed as a user
// would: a key, a click, the timer, Escape on a modal one.
#include "ui/bubble_message.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include "modal_helper.h"
#include "test_ui_services.h"
#include "ui/page_control.h"

namespace kelm {
namespace {

struct Balloons : ::testing::Test {
  QWidget window;
  QLineEdit* edit = new QLineEdit(&window);
  test::TestUiServices ui;
  TBubbleMessageSetting& settings = ui.bubbleSettings;
  void SetUp() override {
    window.resize(300, 200);
    window.move(100, 200);
    edit->move(50, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  void TearDown() override {
    BubbleMessageRemove();
  }
};

TEST_F(Balloons, SettingsPerKindOfMessage) {
  settings = {boShowModal, 1, boKeepShowed, 2, boDonotShow, 3};
  struct Row {
    TBubbleType type;
    bool show;
    int ms;
  };
  for (const Row& row : {Row{bblNone, true, 0}, Row{bblInfo, true, 0}, Row{bblWarning, true, 0},
                         Row{bblError, false, 0}, Row{TBubbleType(7), true, 4000}}) {
    bool show = !row.show;
    int ms = -1;
    GetBubbleMessageSettings(row.type, show, ms);
    EXPECT_EQ(show, row.show) << row.type;
    EXPECT_EQ(ms, row.ms) << row.type;
  }
  settings.InfoMsgOption = boShowWithTimer;
  bool show;
  int ms;
  GetBubbleMessageSettings(bblInfo, show, ms);
  EXPECT_EQ(ms, 1000);
}

TEST_F(Balloons, TitleTextAndOnlyOneAtATime) {
  BubbleMessageAtControl(edit, "Quantity exceeds stock", "", false, bblWarning);
  TBubbleMessage* first = TBubbleMessage::Current();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Title(), "Warning");
  EXPECT_EQ(first->Text(), "Quantity exceeds stock");
  QPointer<TBubbleMessage> guard(first);
  BubbleMessageAtControl(edit, "Bad code", "", false, bblError);
  EXPECT_TRUE(guard.isNull());
  EXPECT_EQ(TBubbleMessage::Current()->Title(), "Error");
  BubbleMessageAtControl(edit, "Saved", "Items", false, bblInfo);
  EXPECT_EQ(TBubbleMessage::Current()->Title(), "Items");
}

TEST_F(Balloons, OpensLeftNearTheRightEdgeAndBelowNearTheTop) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  struct Row {
    QPoint at;
    TBalloonTail tail;
  };
  for (const Row& row :
       {Row{QPoint(100, 300), TBalloonTail::BottomLeft},
        Row{QPoint(screen.width() - 5, 300), TBalloonTail::BottomRight}, Row{QPoint(100, 5), TBalloonTail::TopLeft},
        Row{QPoint(screen.width() - 5, 5), TBalloonTail::TopRight}}) {
    BubbleMessageAtPoint(row.at, "A longer text so that the balloon is wide", "Note");
    TBubbleMessage* b = TBubbleMessage::Current();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Tail(), row.tail);
    const bool left = row.tail == TBalloonTail::BottomRight || row.tail == TBalloonTail::TopRight;
    EXPECT_EQ(b->x(), left ? row.at.x() - b->width() + 20 : row.at.x() - 20);
    EXPECT_TRUE(
        b->mask().contains(left ? QPoint(b->width() - 21, row.tail == TBalloonTail::TopRight ? 5 : b->height() - 3)
                                : QPoint(20, row.tail == TBalloonTail::TopLeft ? 5 : b->height() - 3)));
  }
  // A control near the right edge: the anchor is its centre.
  window.move(screen.width() - 200, 300);
  BubbleMessageAtControl(edit, "Near the edge of the screen, a long message", "", false, bblInfo);
  EXPECT_EQ(TBubbleMessage::Current()->Tail(), TBalloonTail::BottomRight);
}

TEST_F(Balloons, ErrorsNotShownUnlessTheCallerInsists) {
  settings.ErrorMsgOption = boDonotShow;
  BubbleMessageAtControl(edit, "Posting failed", "", false, bblError);
  EXPECT_EQ(TBubbleMessage::Current(), nullptr);
  bool wasModal = false;
  QString text;
  test::WhenModalShows([&](QWidget* modal) {
    auto* b = qobject_cast<TBubbleMessage*>(modal);
    wasModal = b && b->IsModal();
    text = b ? b->Text() : QString();
    QTest::keyClick(modal, Qt::Key_Escape);
  });
  BubbleMessageAtControlDisregardSystemProperties(edit, "Posting failed", boShowModal, false, bblError, "", 0);
  EXPECT_TRUE(wasModal);
  EXPECT_EQ(text, "Posting failed");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(TBubbleMessage::Current(), nullptr);
  BubbleMessageAtControlDisregardSystemProperties(edit, "x", boDonotShow, false, bblError, "", 0);
  EXPECT_EQ(TBubbleMessage::Current(), nullptr);
}

TEST_F(Balloons, ClosesOnKeysClicksAndTimerAsItsOptionSays) {
  // Kept until the next key or click: the info option is "show with timer" with keys reacting.
  settings.InfoMsgOption = boShowWithTimer;
  settings.InfoTimer = 60;
  BubbleMessageAtControl(edit, "Next key closes", "", false, bblInfo);
  QPointer<TBubbleMessage> b = TBubbleMessage::Current();
  ASSERT_TRUE(b && b->ReactsToKeyPress());
  QTest::keyClick(edit, Qt::Key_A);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(b.isNull());

  // Kept showing: keys do not close it; a click on it does.
  settings.InfoMsgOption = boKeepShowed;
  BubbleMessageAtControl(edit, "Stays", "", false, bblInfo);
  b = TBubbleMessage::Current();
  QTest::keyClick(edit, Qt::Key_B);
  EXPECT_FALSE(b.isNull());
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(15, 15));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(b.isNull());

  // The timer closes it.
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QCoreApplication::processEvents();
  BubbleMessageAtControlDisregardSystemProperties(edit, "Soon gone", boShowWithTimer, false, bblInfo, "", 1);
  b = TBubbleMessage::Current();
  ASSERT_FALSE(b.isNull());
  QTest::qWait(500);
  EXPECT_FALSE(b.isNull());  // one second of life
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return b.isNull();
      },
      5000));
}

TEST_F(Balloons, HiddenControlsAndPagesNotInFront) {
  auto* tabs = new QTabWidget(&window);
  auto* page1 = new QWidget;
  auto* page2 = new QWidget;
  tabs->addTab(page1, "One");
  tabs->addTab(page2, "Two");
  auto* onPage2 = new QLineEdit(page2);
  tabs->show();
  ASSERT_TRUE(page2->isHidden());
  BubbleMessageAtControl(onPage2, "On the page behind", "", false, bblInfo);
  EXPECT_NE(TBubbleMessage::Current(), nullptr);
  BubbleMessageRemove();
  tabs->setTabVisible(1, false);
  BubbleMessageAtControl(onPage2, "Tab not shown", "", false, bblInfo);
  EXPECT_EQ(TBubbleMessage::Current(), nullptr);
  edit->hide();
  BubbleMessageAtControl(edit, "Hidden", "", false, bblInfo);
  EXPECT_EQ(TBubbleMessage::Current(), nullptr);
}

TEST_F(Balloons, PagesOfTheProgramsPageControl) {
  auto* pages = new TpPageControl(&window);
  auto* first = new TpTabPage(pages, "First");
  auto* second = new TpTabPage(pages, "Second");
  auto* onSecond = new QLineEdit(second);
  (void)first;
  pages->resize(200, 100);
  pages->show();
  pages->SetActivePage(first);
  ASSERT_FALSE(second->isVisible());
  BubbleMessageAtControl(onSecond, "Fill the code", "", false, bblWarning);
  EXPECT_NE(TBubbleMessage::Current(), nullptr);
  BubbleMessageRemove();
  second->SetVisible(false);  // no tab for that page
  BubbleMessageAtControl(onSecond, "Fill the code", "", false, bblWarning);
  EXPECT_EQ(TBubbleMessage::Current(), nullptr);
}

}  // namespace
}  // namespace kelm
