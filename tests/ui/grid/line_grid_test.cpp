// The line grid as a user meets it, offscreen: keys, title buttons, column
// sizing, hints, the kept layout and copying to the clipboard.
#include "ui/grid/line_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <QVBoxLayout>

#include "../modal_helper.h"
#include "../ui_test_support.h"
#include "ui/form_events.h"
#include "ui/grid/grid_hot_bar.h"
#include "ui/grid/grid_hot_bar_glyphs.h"
#include "ui/hint_window.h"

namespace kelm {
namespace {

using test::WhenModalShows;

// A window with a grid of three columns of 64 pixels over three data rows,
// and an edit after it in the focus chain.
struct ShownGrid {
  QWidget window;
  TLineGrid* grid = new TLineGrid(&window);
  QLineEdit* after = new QLineEdit(&window);
  ShownGrid() {
    window.setObjectName("GridWindow");
    grid->setObjectName("Lines");
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(grid);
    layout->addWidget(after);
    grid->SetColCount(3);
    grid->SetDataRowCount(3);
    for (int c = 0; c < 3; ++c) grid->SetTitleCell(c, "T" + std::to_string(c));
    window.resize(320, 240);
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    grid->setFocus();
  }
  QWidget* Cells() { return grid->viewport(); }
  QPoint At(int col, int row) { return grid->CellRect(col, row).center(); }
};

TEST(LineGrid, EnterMovesAsTabDoes) {
  struct Case {
    bool tabsMoveCells;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int startCol, startRow;
    int col, row;  // -1: the focus went to the next control
  };
  const Case cases[] = {
      {true, Qt::Key_Tab, Qt::NoModifier, 0, 1, 1, 1},
      {true, Qt::Key_Return, Qt::NoModifier, 0, 1, 1, 1},
      {true, Qt::Key_Enter, Qt::NoModifier, 2, 1, 0, 2},  // the end of a row: the next row
      {true, Qt::Key_Return, Qt::NoModifier, 2, 3, 2, 3},  // the last cell: it stays
      {true, Qt::Key_Return, Qt::ShiftModifier, 0, 2, 2, 1},
      {false, Qt::Key_Tab, Qt::NoModifier, 0, 1, -1, -1},
      {false, Qt::Key_Return, Qt::NoModifier, 0, 1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tabsMoveCells << " key " << c.key << " from " << c.startCol << ","
                                    << c.startRow);
    ShownGrid s;
    s.grid->SetTabsMoveCells(c.tabsMoveCells);
    s.grid->SetCurrent(c.startCol, c.startRow);
    QTest::keyClick(s.grid, c.key, c.modifiers);
    if (c.col < 0) {
      EXPECT_TRUE(s.after->hasFocus());
    } else {
      EXPECT_TRUE(s.grid->hasFocus());
      EXPECT_EQ(s.grid->Col(), c.col);
      EXPECT_EQ(s.grid->Row(), c.row);
    }
  }
}

TEST(LineGrid, ArrowsAndControlHomeEndMoveTheCurrentCellWithinTheDataRows) {
  ShownGrid s;
  s.grid->SetDataRowCount(40);
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int col, row;
  };
  const Step steps[] = {
      {Qt::Key_Up, Qt::NoModifier, 0, 1},  // never onto the titles
      {Qt::Key_Right, Qt::NoModifier, 1, 1},     {Qt::Key_End, Qt::ControlModifier, 2, 40},
      {Qt::Key_Down, Qt::NoModifier, 2, 40},     {Qt::Key_Home, Qt::NoModifier, 0, 40},
      {Qt::Key_Home, Qt::ControlModifier, 0, 1},
  };
  for (const Step& step : steps) {
    QTest::keyClick(s.grid, step.key, step.modifiers);
    EXPECT_EQ(s.grid->Col(), step.col) << step.key;
    EXPECT_EQ(s.grid->Row(), step.row) << step.key;
  }
  QTest::keyClick(s.grid, Qt::Key_End, Qt::ControlModifier);
  EXPECT_FALSE(s.grid->CellRect(0, 40).isEmpty()) << "the current row scrolls into view";
  EXPECT_TRUE(s.grid->CellRect(0, 1).isEmpty());
  EXPECT_FALSE(s.grid->CellRect(0, 0).isEmpty()) << "the titles stay";
  // A typed character goes to the form's handler, which may keep it.
  QString typed;
  s.grid->OnKeyPress = [&](QString& key) { typed += key; };
  QTest::keyClicks(s.grid, "ab");
  EXPECT_EQ(typed, "ab");
}

TEST(LineGrid, AClickMakesTheDataCellUnderItCurrentMirroredInArabic) {
  struct Case {
    Qt::LayoutDirection direction;
    bool scrolledToEnd;
    int col, row;  // clicked
    int currentCol, currentRow;
  };
  const Case cases[] = {
      {Qt::LeftToRight, false, 2, 3, 2, 3},
      {Qt::LeftToRight, true, 1, 99998, 1, 99998},
      {Qt::LeftToRight, false, 1, 0, 0, 1},  // a title: the current cell stays
      {Qt::RightToLeft, false, 2, 3, 2, 3},
      {Qt::RightToLeft, true, 0, 99995, 0, 99995},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.direction << " " << c.col << "," << c.row);
    ShownGrid s;
    s.window.setLayoutDirection(c.direction);
    s.grid->SetDataRowCount(100000);
    if (c.scrolledToEnd) QTest::keyClick(s.grid, Qt::Key_End, Qt::ControlModifier);
    s.grid->SetCurrent(0, s.grid->Row());
    if (!c.scrolledToEnd) s.grid->SetCurrent(0, 1);
    const QRect rect = s.grid->CellRect(c.col, c.row);
    ASSERT_FALSE(rect.isEmpty());
    // In Arabic the first column is the rightmost.
    EXPECT_EQ(s.grid->CellRect(0, c.row).left() > s.grid->CellRect(1, c.row).left(), c.direction == Qt::RightToLeft);
    QTest::mouseClick(s.Cells(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(s.grid->Col(), c.currentCol);
    EXPECT_EQ(s.grid->Row(), c.currentRow);
  }
}

TEST(LineGrid, TitleButtonsClickWhenReleasedOverThePressedTitle) {
  struct Case {
    const char* what;
    int pressCol;
    int releaseCol, releaseRow;
    bool enabled;
    std::vector<int> clicks;
  };
  const Case cases[] = {
      {"pressed and released", 1, 1, 0, true, {1}},
      {"released over another title", 1, 2, 0, true, {}},
      {"released over a data cell", 1, 1, 1, true, {}},
      {"a disabled title", 2, 2, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShownGrid s;
    s.grid->SetTitlesAsButtons(true);
    std::vector<int> clicks;
    s.grid->OnTitleClick = [&](int col) { clicks.push_back(col); };
    s.grid->OnCheckTitleButtonEnabled = [&](int col, bool& enabled) { enabled = c.enabled || col != c.pressCol; };
    QTest::mousePress(s.Cells(), Qt::LeftButton, {}, s.At(c.pressCol, 0));
    EXPECT_EQ(s.grid->TitleButtonIsPressed(), c.enabled);
    QTest::mouseMove(s.Cells(), s.At(c.releaseCol, c.releaseRow));
    QTest::mouseRelease(s.Cells(), Qt::LeftButton, {}, s.At(c.releaseCol, c.releaseRow));
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_FALSE(s.grid->TitleButtonIsPressed());
    EXPECT_EQ(s.grid->Row(), 1) << "a title press moves no current cell";
  }
}

TEST(LineGrid, ALockedGridPaintsNothingUntilUnlockedThenAtOnce) {
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      paints += e->type() == QEvent::Paint ? 1 : 0;
      return false;
    }
  } counter;
  ShownGrid s;
  QTest::qWait(20);
  s.Cells()->installEventFilter(&counter);
  s.grid->PaintLock(true);
  for (int row = 1; row <= 3; ++row) s.grid->SetCell(0, row, "filled");
  QTest::qWait(20);
  EXPECT_EQ(counter.paints, 0);
  s.grid->PaintLock(false);
  EXPECT_GE(counter.paints, 1) << "unlocking paints before returning";
}

TEST(LineGrid, TitlesTakeTheGridsFontUntilGivenOneOfTheirOwn) {
  ShownGrid s;
  QFont large = s.grid->font();
  large.setPointSize(large.pointSize() + 6);
  s.grid->setFont(large);
  EXPECT_EQ(s.grid->FixedFont(), large);
  QFont bold = s.grid->font();
  bold.setBold(true);
  s.grid->SetFixedFont(bold);
  s.window.setFont(QFont("Serif", 7));
  s.grid->setFont(QFont("Serif", 9));
  EXPECT_EQ(s.grid->FixedFont(), bold);
}

TEST(LineGrid, ColumnBordersSizeWithEitherButtonWhenSizingIsOn) {
  struct Case {
    Qt::MouseButton button;
    bool sizing;
    int width;
  };
  const Case cases[] = {
      {Qt::LeftButton, true, 94},
      {Qt::RightButton, true, 94},  // a right press on the titles acts as a left one
      {Qt::LeftButton, false, 64},
      {Qt::RightButton, false, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << " sizing " << c.sizing);
    ShownGrid s;
    s.grid->SetColumnSizing(c.sizing);
    const QPoint border(s.grid->CellRect(0, 0).right() + 1, s.grid->CellRect(0, 0).center().y());
    QTest::mousePress(s.Cells(), c.button, {}, border);
    QTest::mouseMove(s.Cells(), border + QPoint(30, 0));
    QTest::mouseRelease(s.Cells(), c.button, {}, border + QPoint(30, 0));
    EXPECT_EQ(s.grid->ColWidth(0), c.width);
  }
}

TEST(LineGrid, ACellShowsItsHintOnlyWhenItsTextDoesNotFit) {
  struct Case {
    const char* text;
    bool shown;
  };
  const Case cases[] = {
      {"short", false},
      {"a text far too long for sixty-four pixels", true},
      {"a\nb", true},  // two narrow lines in a one-line cell
      {"", false},
  };
  ShownGrid s;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    s.grid->SetCell(1, 2, c.text);
    QTest::mouseMove(s.Cells(), s.At(0, 1));
    QTest::mouseMove(s.Cells(), s.At(1, 2));
    ASSERT_EQ(PublicHintWindow().CaptiveControl(), s.grid) << "the pointer over the grid waits for the hint";
    TShowHintEvent event(s.Cells()->mapToGlobal(s.At(1, 2)));
    QCoreApplication::sendEvent(s.grid, &event);
    EXPECT_EQ(event.shown, c.shown);
    if (c.shown) {
      EXPECT_TRUE(PublicHintWindow().isVisible());
    }
    QTest::keyClick(s.grid, Qt::Key_Shift);
    EXPECT_FALSE(PublicHintWindow().isVisible()) << "a key hides it";
  }
  // The form may change the text and its decision.
  s.grid->SetCell(1, 2, "short");
  s.grid->OnShowHint = [](int, int, bool& show, std::string& text) { show = true, text = "changed"; };
  QTest::mouseMove(s.Cells(), s.At(0, 1));
  QTest::mouseMove(s.Cells(), s.At(1, 2));
  TShowHintEvent event(s.Cells()->mapToGlobal(s.At(1, 2)));
  QCoreApplication::sendEvent(s.grid, &event);
  EXPECT_TRUE(event.shown);
  EXPECT_EQ(PublicHintWindow().text(), "changed");
  PublicHintWindow().StopShowingHint();
}

TEST(LineGrid, TheLayoutIsKeptPerOperatorUnlessTooLong) {
  test::TestSystem system;
  ShownGrid s;
  s.grid->SetColumnSizing(true);
  s.grid->SetColWidth(1, 120);
  s.grid->SetDefaultRowHeight(22);
  s.grid->SaveContents();
  struct Case {
    const char* what;
    int columns;  // of the grid restoring
    bool saveLayout;
    std::vector<int> widths;
    int height;
  };
  const Case cases[] = {
      {"restored", 3, true, {64, 120, 64}, 22},
      {"not restored without SaveLayout", 3, false, {64, 64, 64}, 18},
      {"more columns: the kept ones", 4, true, {64, 120, 64, 64}, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShownGrid again;
    again.grid->SetColumnSizing(true);
    again.grid->SetColCount(c.columns);
    again.grid->SetSaveLayout(c.saveLayout);
    again.grid->RestoreContents();
    std::vector<int> widths;
    for (int col = 0; col < c.columns; ++col) widths.push_back(again.grid->ColWidth(col));
    EXPECT_EQ(widths, c.widths);
    EXPECT_EQ(again.grid->DefaultRowHeight(), c.height);
  }
  // The default layout message restores whatever SaveLayout says.
  ShownGrid byMessage;
  byMessage.grid->SetColumnSizing(true);
  byMessage.grid->SetSaveLayout(false);
  SendFormMessage(byMessage.grid, PrivateMessage::PMDefaultPositionLayout);
  EXPECT_EQ(byMessage.grid->ColWidth(1), 120);

  // Seventy columns of 100 make more than 250 characters: the kept layout stays.
  s.grid->SetColCount(70);
  for (int col = 0; col < 70; ++col) s.grid->SetColWidth(col, 100);
  ASSERT_GT(s.grid->GetColumnsLayoutStr().size(), 250u);
  s.grid->SaveContents();
  ShownGrid after;
  after.grid->SetColumnSizing(true);
  after.grid->RestoreContents();
  EXPECT_EQ(after.grid->ColWidth(1), 120);
}

TEST(LineGrid, CopyAllPutsEveryCellAsDrawnOnTheClipboard) {
  test::TestUiServices ui;
  ShownGrid s;
  s.grid->SetDataRowCount(2);
  s.grid->SetCell(0, 1, "Apples");
  s.grid->SetCell(1, 1, "3");
  s.grid->SetCell(0, 2, "Pears");
  s.grid->SetCell(1, 2, "4");
  // The third column is computed as it is drawn.
  s.grid->OnBeforeDrawCell = [&](TLineGridCellDraw& cell) {
    if (cell.col == 2 && cell.row > 0)
      s.grid->SetCell(2, cell.row, std::to_string(std::stoi(s.grid->Cell(1, cell.row)) * 10));
  };
  QApplication::clipboard()->setText("before");
  std::string warning;
  WhenModalShows([&](QWidget* modal) {
    warning = "shown";
    QTest::keyClick(test::KeyTarget(modal), Qt::Key_Return);
  });
  s.grid->CopyAllToClipboard();
  EXPECT_EQ(QApplication::clipboard()->text(), "T0\tT1\tT2\t\r\nApples\t3\t30\t\r\nPears\t4\t40\t\r\n");
  EXPECT_FALSE(warning.empty()) << "\"all rows were copied\" shows";

  // A thousand rows ask first; declined, the clipboard keeps what it held.
  s.grid->OnBeforeDrawCell = nullptr;
  s.grid->SetDataRowCount(1000);
  QApplication::clipboard()->setText("before");
  WhenModalShows([](QWidget* modal) { QTest::keyClick(test::KeyTarget(modal), Qt::Key_Escape); });
  s.grid->CopyAllToClipboard();
  EXPECT_EQ(QApplication::clipboard()->text(), "before");
  // Accepted: copied, then the warning.
  WhenModalShows([](QWidget* modal) {
    auto* yes = modal->findChild<QPushButton*>("ButtonYes");
    ASSERT_NE(yes, nullptr);
    QTest::mouseClick(yes, Qt::LeftButton);
    WhenModalShows([](QWidget* next) { QTest::keyClick(test::KeyTarget(next), Qt::Key_Return); });
  });
  s.grid->CopyAllToClipboard();
  EXPECT_TRUE(QApplication::clipboard()->text().startsWith("T0\tT1\tT2\t\r\nApples\t3\t30\t\r\n"));
  EXPECT_EQ(QApplication::clipboard()->text().count("\r\n"), 1001);
}

TEST(LineGrid, TheHotBarInTheCornerCopiesAllRows) {
  test::TestUiServices ui;
  ShownGrid s;
  s.grid->SetCell(0, 1, "Apples");
  const int wait = TpGridHotBarController::kShowDelayMs + 200;
  auto moveTo = [&](QPoint inGrid, Qt::MouseButtons buttons) {
    const QPointF local = s.Cells()->mapFrom(s.grid, inGrid);
    QMouseEvent move(QEvent::MouseMove, local, s.Cells()->mapToGlobal(local), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(s.Cells(), &move);
  };
  struct Case {
    const char* name;
    QPoint at;  // in the grid's coordinates
    Qt::MouseButtons buttons;
    bool enabled;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"outside the corner", {30, 5}, Qt::NoButton, true, false},
      {"a held button", {10, 5}, Qt::LeftButton, true, false},
      {"switched off", {29, 19}, Qt::NoButton, false, false},
      {"in the corner", {29, 19}, Qt::NoButton, true, true},
  };
  for (const Case& c : cases) {
    s.grid->SetEnableCopyHotBar(c.enabled);
    moveTo(c.at, c.buttons);
    QTest::qWait(wait);
    EXPECT_EQ(s.grid->HotBar().Bar() != nullptr, c.shown) << c.name;
  }
  TpGridHotBar* bar = s.grid->HotBar().Bar();
  ASSERT_NE(bar, nullptr);
  // A list offers no selective copy and no column choice.
  for (auto type : {hbSelectiveStart, hbSelectiveCancel, hbSelectiveCopy, hbColFieldsOptions})
    EXPECT_FALSE(bar->Button(type)->isVisibleTo(bar)) << type;
  EXPECT_TRUE(bar->Button(hbCopyAll)->isVisibleTo(bar));

  QApplication::clipboard()->setText("before");
  WhenModalShows([](QWidget* modal) { QTest::keyClick(test::KeyTarget(modal), Qt::Key_Return); });
  QTest::mouseClick(bar->Button(hbCopyAll), Qt::LeftButton);
  EXPECT_EQ(QApplication::clipboard()->text(), "T0\tT1\tT2\t\r\nApples\t\t\t\r\n\t\t\t\r\n\t\t\t\r\n");
  QTest::qWait(50);
  EXPECT_EQ(s.grid->HotBar().Bar(), nullptr) << "the bar goes once its button is released";

  // Hiding the grid takes the bar away.
  moveTo({5, 5}, Qt::NoButton);
  QTest::qWait(wait);
  ASSERT_NE(s.grid->HotBar().Bar(), nullptr);
  s.grid->hide();
  QTest::qWait(50);
  EXPECT_EQ(s.grid->HotBar().Bar(), nullptr);
}

// Every button shows a picture of its own, drawn as its task reads: a red
// cross abandons, a green tick copies; a disabled button is greyed.
TEST(LineGrid, HotBarButtonsShowTheirPictures) {
  test::TestUiServices ui;
  QWidget window;
  window.resize(200, 60);
  TpGridHotBarController controller(&window, [](TpGridHotBarAction) {});
  auto* bar = new TpGridHotBar(controller, &window);
  bar->move(10, 10);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  std::vector<QImage> pictures;
  auto count = [](const QImage& image, auto&& wanted) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += wanted(image.pixelColor(x, y)) ? 1 : 0;
    return n;
  };
  for (int i = 0; i < kHotBarButtons; ++i) {
    SCOPED_TRACE(i);
    QToolButton* button = bar->Button(static_cast<TpGridHotBarBtnType>(i));
    EXPECT_TRUE(button->text().isEmpty());
    ASSERT_FALSE(button->icon().isNull());
    const QImage normal = button->icon().pixmap(kHotBarGlyphSize).toImage();
    EXPECT_GT(count(normal, [](const QColor& c) { return c.alpha() > 0; }), 10);
    EXPECT_NE(button->icon().pixmap(kHotBarGlyphSize, QIcon::Disabled).toImage(), normal);
    for (const QImage& other : pictures) EXPECT_NE(normal, other);
    pictures.push_back(normal);
  }
  auto reddish = [](const QColor& c) { return c.alpha() > 128 && c.red() > 150 && c.green() < 90 && c.blue() < 90; };
  auto greenish = [](const QColor& c) { return c.alpha() > 128 && c.green() > 110 && c.red() < 90 && c.blue() < 90; };
  EXPECT_GT(count(pictures[hbSelectiveCancel], reddish), 8);
  EXPECT_GT(count(pictures[hbSelectiveCopy], greenish), 8);
  EXPECT_EQ(count(pictures[hbCopyAll], reddish), 0);
  EXPECT_TRUE(bar->grab().scaled(bar->size() * 4).save(test::ArtefactPath("grid_hot_bar.png")));
}

}  // namespace
}  // namespace kelm
