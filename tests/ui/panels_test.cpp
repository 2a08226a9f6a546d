// Containers on a shown window: rolling panels, kept splitter sizes, group
// boxes under access rights, and the shared in-place hint.
#include "ui/panels.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/hint_window.h"
#include "ui/ui_services.h"

namespace kelm {
namespace {

TEST(CollapsePanel, LoadedCollapsedThenExpandedByClick) {
  QWidget window;
  auto* panel = new TCollapsePanel(&window);
  panel->setObjectName("Totals");
  panel->setFixedHeight(120);
  panel->resize(200, 120);
  std::vector<std::string> events;
  panel->OnCloseUp = [&] { events.push_back("up"); };
  panel->OnPullDown = [&] { events.push_back("down"); };
  panel->SetCollapse(true);  // as loaded with Collapsed set
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(panel->height(), 17);
  EXPECT_TRUE(panel->CollapserDown->isVisible());
  EXPECT_FALSE(panel->CollapserUp->isVisible());
  EXPECT_EQ(panel->LastSteps().front(), 120);
  EXPECT_EQ(panel->LastSteps().back(), 17);
  for (int h : panel->LastSteps()) {
    if (h != 17) {
      EXPECT_EQ(h % 5, 0);
    }
  }
  QTest::mouseClick(panel->CollapserDown, Qt::LeftButton);
  EXPECT_EQ(panel->height(), 120);
  EXPECT_TRUE(panel->CollapserUp->isVisible());
  EXPECT_EQ(panel->LastSteps().front(), 20);  // from the header height + 1, every multiple of 5
  EXPECT_EQ(events, std::vector<std::string>({"up", "down"}));
  panel->SetHeaderHeight(25);
  EXPECT_EQ(panel->CollapserUp->height(), 24);
}

TEST(AutoHidePanel, ShrinksAtLoadAndDeploysAfterTheMouseRests) {
  TAutoHidePanel panel;
  panel.resize(200, 80);
  panel.ShrinkedWidth = 200;
  panel.ShrinkedHeight = 10;
  panel.SetAutoDeployTime(50);
  panel.SetAutoCloseTime(50);
  panel.Loaded();
  EXPECT_TRUE(panel.IsCollapsed());
  EXPECT_EQ(panel.height(), 10);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(&panel, &enter);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !panel.IsCollapsed(); }, 5000));
  EXPECT_EQ(panel.height(), 80);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&panel, &leave);
  EXPECT_TRUE(QTest::qWaitFor([&] { return panel.IsCollapsed(); }, 5000));
}

TEST(Splitter, RedWhileDraggedAndNothingKeptWithoutASystem) {
  QWidget window;
  window.resize(300, 400);
  auto* layout = new QVBoxLayout(&window);
  auto* splitter = new TpSplitter(Qt::Vertical, &window);
  splitter->setObjectName("SplitLines");
  splitter->addWidget(new QFrame);
  splitter->addWidget(new QFrame);
  layout->addWidget(splitter);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  splitter->SetControlSize(250);
  QSplitterHandle* handle = splitter->handle(1);
  QTest::mousePress(handle, Qt::LeftButton, {}, handle->rect().center());
  EXPECT_EQ(handle->palette().color(QPalette::Window), QColor(Qt::red));
  QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->rect().center());
  EXPECT_NE(handle->palette().color(QPalette::Window), QColor(Qt::red));
  EXPECT_NEAR(splitter->GetControlSize(), 250, 2);
  EXPECT_EQ(splitter->Description(), "splitter positioning: SplitLines");
  splitter->SaveContents();
  splitter->SetControlSize(100);
  splitter->RestorePosition();
  EXPECT_NEAR(splitter->GetControlSize(), 100, 2);
}

TEST(GroupBox, TranslatesItsTitleAndIsFreeWithoutASystem) {
  QWidget window;
  TpGroupBox free("Free", &window);
  free.Loaded();
  EXPECT_FALSE(free.isHidden());
  EXPECT_TRUE(free.isEnabled());
  free.TranslateCaption([](QWidget*, std::string_view t) { return "[" + std::string(t) + "]"; });
  EXPECT_EQ(free.title(), "[Free]");
  EXPECT_EQ(free.PreTranslateCaption(), "Free");
  free.Localized = false;
  free.TranslateCaption([](QWidget*, std::string_view) { return std::string("x"); });
  EXPECT_EQ(free.title(), "[Free]");
}

// A label that shows its whole text in the hint window when asked.
struct LongLabel : QLineEdit {
  int asked = 0;
  bool event(QEvent* e) override {
    if (e->type() == TShowHintEvent::kType) {
      ++asked;
      PublicHintWindow().ShowHintWindow(text(), rect(), true, font(), false, taLeftJustify);
      static_cast<TShowHintEvent*>(e)->shown = true;
      return true;
    }
    return QLineEdit::event(e);
  }
};

TEST(HintWindow, WaitsForTheDelayShowsAndHidesOnAKey) {
  QWidget window;
  auto* first = new LongLabel;
  auto* second = new LongLabel;
  first->setText("first label with a long text");
  second->setText("second label");
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(first);
  layout->addWidget(second);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  TpHintWindow& hint = PublicHintWindow();
  hint.StartShowingHintFor(first);
  hint.StartShowingHintFor(second);  // moved on before the pause
  EXPECT_EQ(hint.CaptiveControl(), second);
  EXPECT_EQ(hint.Status(), hsWaitDelay);
  const int delay = QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay);
  EXPECT_TRUE(QTest::qWaitFor([&] { return second->asked > 0; }, delay + 5000));
  EXPECT_EQ(first->asked, 0);
  EXPECT_EQ(second->asked, 1);
  EXPECT_TRUE(hint.IsHintShowingFor(second));
  EXPECT_TRUE(hint.isVisible());
  EXPECT_EQ(hint.text(), "second label");
  QTest::keyClick(second, Qt::Key_A);
  EXPECT_FALSE(hint.isVisible());
  EXPECT_EQ(hint.Status(), hsInactive);
}

TEST(HintWindow, TextWiderThanTheScreenIsReBroken) {
  QFont font;
  const QFontMetrics fm(font);
  const QString text = QString("word ").repeated(200) + "\nend";
  const int screen = 400;
  const QString broken = TpHintWindow::BreakToWidth(text, fm, screen);
  const QStringList lines = broken.split('\n');
  EXPECT_GT(lines.size(), 3);
  for (const QString& line : lines) EXPECT_LT(fm.horizontalAdvance(line) + 8, screen + fm.maxWidth());
  EXPECT_EQ(QString(broken).remove('\n'), QString(text).remove('\n'));
}

}  // namespace
}  // namespace kelm
