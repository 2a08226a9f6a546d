// The preview window driven as the operator drives it: clicking its buttons,
// typing in its page and zoom boxes, pressing keys on the page, while the
// pages of a run come in and after.
#include "reports/framework/preview_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>

#include "preview_test_pages.h"
#include "reports/framework/preview_page_view.h"
#include "reports/framework/preview_panel.h"
#include "ui/qt_text.h"

namespace kelm::reports {
namespace {

class PreviewWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(1000, 700);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }

  ReportPage Page(int number) {
    return test::LedgerPage(number, "Ledger", {"Cash sales " + std::to_string(number), "Bank charges"});
  }
  void Start() {
    std::string error;
    ASSERT_TRUE(form.Device().Start({"Ledger"}, error));
  }
  void Add(int number) {
    std::string error;
    ASSERT_TRUE(form.Device().AddPage(Page(number), error)) << error;
  }
  // A run of `count` pages, generated to its end.
  void Run(int count) {
    Start();
    for (int n = 1; n <= count; ++n) Add(n);
    std::string error;
    ASSERT_TRUE(form.Device().Finish(error));
  }

  QToolButton* Button(const char* name) {
    auto* b = form.findChild<QToolButton*>(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
  }
  QLineEdit* Edit(const char* name) { return form.findChild<QLineEdit*>(name); }
  void Click(const char* name) {
    QToolButton* b = Button(name);
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  void Type(const char* edit, const QString& text) {
    QLineEdit* e = Edit(edit);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
  }
  QString ZoomShown() { return Edit("ZoomPercentageEdit")->text(); }
  bool NoticeShown() { return form.findChild<QWidget*>("Distortion")->isVisible(); }
  QWidget* Viewer() { return form.Preview().Viewer(); }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Viewer(), static_cast<Qt::Key>(key), modifiers);
  }

  TpPrintPreviewForm form;
};

TEST_F(PreviewWindowTest, ZoomButtonsStepByTensAndTheNoticeFollowsTheZoom) {
  Run(2);
  EXPECT_TRUE(Button("WholePageButton")->isChecked());
  EXPECT_EQ(ZoomShown(), QString::number(form.Preview().ComputedZoom()) + "%");

  Click("Percent100Button");
  EXPECT_EQ(ZoomShown(), "100%");
  EXPECT_FALSE(NoticeShown());
  Click("ZoomInButton");
  EXPECT_EQ(ZoomShown(), "120%");
  EXPECT_TRUE(NoticeShown());
  Type("ZoomPercentageEdit", "95");
  EXPECT_EQ(ZoomShown(), "95%");
  Click("ZoomInButton");
  EXPECT_EQ(ZoomShown(), "100%");
  EXPECT_FALSE(NoticeShown());
  Click("ZoomOutButton");
  EXPECT_EQ(ZoomShown(), "80%");
  // Zoom out from 20 asks for 0: the page is then shown at the smallest zoom.
  Type("ZoomPercentageEdit", "20");
  Click("ZoomOutButton");
  EXPECT_EQ(ZoomShown(), QString::number(kPreviewMinimumZoom) + "%");
  Type("ZoomPercentageEdit", "240");
  Click("ZoomInButton");
  Click("ZoomInButton");
  EXPECT_EQ(ZoomShown(), "250%");

  Type("ZoomPercentageEdit", "150%");
  EXPECT_EQ(ZoomShown(), "150%");
  EXPECT_TRUE(NoticeShown());
  EXPECT_EQ(form.Preview().Viewer()->Zoom(), 150);
  Type("ZoomPercentageEdit", "100");
  EXPECT_FALSE(NoticeShown());
  EXPECT_TRUE(Button("Percent100Button")->isChecked());
  Type("ZoomPercentageEdit", "much");
  EXPECT_EQ(ZoomShown(), "100%");

  Click("PageWidthButton");
  EXPECT_TRUE(Button("PageWidthButton")->isChecked());
  EXPECT_FALSE(Button("WholePageButton")->isChecked());
  // The page's width fills the viewer.
  const int pageWidth = form.Preview().Viewer()->width();
  const int viewerWidth = form.findChild<QScrollArea*>("PnlViewer")->viewport()->width();
  EXPECT_LE(pageWidth, viewerWidth);
  EXPECT_GT(pageWidth, viewerWidth - 40);
}

TEST_F(PreviewWindowTest, KeypadAndCtrlWheelZoom) {
  Run(1);
  Type("ZoomPercentageEdit", "40");
  Key(Qt::Key_Minus, Qt::KeypadModifier);
  EXPECT_EQ(ZoomShown(), "25%");
  Key(Qt::Key_Minus, Qt::KeypadModifier);
  EXPECT_EQ(ZoomShown(), "25%");
  Key(Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_EQ(ZoomShown(), "50%");
  // The minus of the main keyboard is no zoom key.
  Key(Qt::Key_Minus);
  EXPECT_EQ(ZoomShown(), "50%");

  QWidget* viewport = form.findChild<QScrollArea*>("PnlViewer")->viewport();
  const auto wheel = [&](int delta) {
    QWheelEvent event(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
  };
  wheel(120);
  EXPECT_EQ(ZoomShown(), "70%");
  wheel(-120);
  wheel(-120);
  EXPECT_EQ(ZoomShown(), "30%");
}

TEST_F(PreviewWindowTest, PagesByButtonsTypedNumbersAndKeys) {
  Run(3);
  QSignalSpy beeps(&form.Preview(), &TpPreview::WarningBeep);
  EXPECT_EQ(form.Preview().CurrentPage(), 1);
  EXPECT_FALSE(Button("FirstButton")->isEnabled());
  EXPECT_FALSE(Button("PriorButton")->isEnabled());
  EXPECT_EQ(form.StatusText(), "Page 1 of 3");

  Type("PageNoEdit", "2");
  EXPECT_EQ(form.Preview().CurrentPage(), 2);
  Type("PageNoEdit", "-3");
  EXPECT_EQ(form.Preview().CurrentPage(), 1);
  Type("PageNoEdit", "word");
  EXPECT_EQ(form.Preview().CurrentPage(), 1);
  EXPECT_EQ(Edit("PageNoEdit")->text(), "1");

  Click("LastButton");
  EXPECT_EQ(form.Preview().CurrentPage(), 3);
  EXPECT_FALSE(Button("NextButton")->isEnabled());
  EXPECT_EQ(form.StatusText(), "Page 3 of 3");
  Click("PriorButton");
  Click("FirstButton");
  Click("NextButton");
  EXPECT_EQ(form.Preview().CurrentPage(), 2);
  EXPECT_EQ(beeps.count(), 0);

  const struct {
    int key, page, beeps;
  } keys[] = {
      {Qt::Key_End, 3, 0},  {Qt::Key_PageDown, 3, 1}, {Qt::Key_PageUp, 2, 1},
      {Qt::Key_Home, 1, 1}, {Qt::Key_PageUp, 1, 2},   {Qt::Key_Home, 1, 3},
  };
  for (const auto& k : keys) {
    Key(k.key);
    EXPECT_EQ(form.Preview().CurrentPage(), k.page) << k.key;
    EXPECT_EQ(beeps.count(), k.beeps) << k.key;
  }
  // The page shown is the page drawn.
  EXPECT_EQ(form.Preview().Viewer()->Page()->number, 1);
}

TEST_F(PreviewWindowTest, TheFirstPageShowsWhileTheRunGoesOnAndCancelStopsIt) {
  Start();
  Add(1);
  EXPECT_EQ(form.Preview().Viewer()->Page()->number, 1);
  EXPECT_EQ(form.StatusText(), "Page 1 of 1");
  EXPECT_EQ(Button("CancelButton")->text(), "Cancel");
  EXPECT_FALSE(Edit("PageNoEdit")->isEnabled());
  EXPECT_FALSE(Button("ZoomInButton")->isEnabled());
  EXPECT_FALSE(Button("TextSearchButton")->isEnabled());
  Add(2);
  // A page handed again replaces the one shown.
  Add(2);
  EXPECT_EQ(form.Preview().PageCount(), 2);

  // Closing while pages come does nothing.
  QTest::keyClick(&form, Qt::Key_Escape);
  form.close();
  EXPECT_TRUE(form.isVisible());

  Click("CancelButton");
  std::string error;
  EXPECT_FALSE(form.Device().AddPage(Page(3), error));
  EXPECT_EQ(error, "The report was cancelled");
  form.Device().Abort();
  EXPECT_TRUE(form.Preview().Cancelled());
  EXPECT_EQ(form.Preview().PageCount(), 2);
  EXPECT_EQ(Button("CancelButton")->text(), "Close");
  for (const char* name : {"NextButton", "LastButton", "ZoomInButton", "WholePageButton", "TextSearchButton"})
    EXPECT_FALSE(Button(name)->isEnabled()) << name;
  EXPECT_FALSE(Edit("PageNoEdit")->isEnabled());
  Click("CancelButton");
  EXPECT_FALSE(form.isVisible());
}

TEST_F(PreviewWindowTest, AFinishedRunClosesByItsCloseButtonOrEscape) {
  Start();
  Add(1);
  std::string error;
  ASSERT_TRUE(form.Device().Finish(error));
  EXPECT_EQ(Button("CancelButton")->text(), "Close");
  EXPECT_TRUE(Button("ZoomInButton")->isEnabled());
  EXPECT_TRUE(Edit("PageNoEdit")->isEnabled());
  Key(Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(PreviewWindowTest, RunPreviewShowsModallyUntilClosedAndTheOperatorCanCancelBetweenPages) {
  form.hide();
  int cancelHandlerCalls = 0;
  form.Preview().SetCancelHandler([&] { ++cancelHandlerCalls; });
  std::vector<int> shownWhileGenerating;
  const int result = form.RunPreview([&](ReportDevice& device) {
    std::string error;
    ASSERT_TRUE(device.Start({"Ledger"}, error));
    for (int n = 1; n <= 5; ++n) {
      if (!device.AddPage(Page(n), error)) {
        device.Abort();
        break;
      }
      shownWhileGenerating.push_back(form.Preview().Viewer()->Page()->number);
      EXPECT_TRUE(form.isVisible());
      EXPECT_TRUE(form.isModal());
      // The operator cancels as page 2 shows.
      if (n == 2) {
        QTest::mouseClick(Button("CancelButton"), Qt::LeftButton);
        // Then, once the run has stopped, closes the window.
        QTimer::singleShot(0, &form, [this] { Click("CancelButton"); });
      }
    }
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(shownWhileGenerating, (std::vector<int>{1, 1}));
  EXPECT_EQ(cancelHandlerCalls, 1);
  EXPECT_TRUE(form.Preview().Cancelled());
  EXPECT_EQ(form.Preview().PageCount(), 2);
}

TEST_F(PreviewWindowTest, TextSearchGoesToEachPlaceInTurnAndMarksOnlyIt) {
  Run(3);
  EXPECT_FALSE(form.Preview().SearchShown());
  Click("TextSearchButton");
  EXPECT_TRUE(form.Preview().SearchShown());
  EXPECT_TRUE(form.findChild<QWidget*>("AccessoryToolbar")->isVisible());
  QLineEdit* edit = Edit("SearchEdit");
  QTest::keyClicks(edit, "cash sales");
  QTest::keyClick(edit, Qt::Key_Return);
  ASSERT_EQ(form.Preview().SearchHits().size(), 3u);
  EXPECT_EQ(form.Preview().CurrentHit(), 0);
  EXPECT_EQ(form.Preview().CurrentPage(), 1);
  QTest::mouseClick(Button("FindNextButton"), Qt::LeftButton);
  EXPECT_EQ(form.Preview().CurrentPage(), 2);
  QTest::mouseClick(Button("FindNextButton"), Qt::LeftButton);
  QTest::mouseClick(Button("FindNextButton"), Qt::LeftButton);
  EXPECT_EQ(form.Preview().CurrentPage(), 1);
  QTest::mouseClick(Button("FindPreviousButton"), Qt::LeftButton);
  EXPECT_EQ(form.Preview().CurrentPage(), 3);

  QTest::mouseClick(form.findChild<QCheckBox*>("MatchCaseBox"), Qt::LeftButton);
  EXPECT_TRUE(form.Preview().SearchHits().empty());
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(form.StatusText(), "Text not found");

  Click("TextSearchButton");
  EXPECT_FALSE(form.Preview().SearchShown());
  EXPECT_FALSE(form.findChild<QWidget*>("AccessoryToolbar")->isVisible());
}

TEST_F(PreviewWindowTest, AnOpenSearchCoversThePagesAsTheyCome) {
  Click("TextSearchButton");
  QTest::keyClicks(Edit("SearchEdit"), "bank");
  Start();
  Add(1);
  Add(2);
  EXPECT_EQ(form.Preview().SearchHits().size(), 2u);
  EXPECT_EQ(form.Preview().SearchHits()[1].pageIndex, 1);
  // Page 1 generated again: its places are found anew, not twice.
  Add(1);
  EXPECT_EQ(form.Preview().SearchHits().size(), 2u);
}

TEST_F(PreviewWindowTest, PrintEmailAndExportAreTheReportFormsHooks) {
  Run(1);
  for (const char* name : {"PrintButton", "EmailButton", "ExportButton"})
    EXPECT_FALSE(form.Preview().ToolShown(Button(name))) << name;
  std::vector<std::string> called;
  form.Preview().SetPrintHandler([&] { called.push_back("print"); });
  form.Preview().SetEmailHandler([&] { called.push_back("e-mail"); });
  form.Preview().SetExportHandler([&] { called.push_back("export"); });
  QApplication::processEvents();
  Click("ExportButton");
  Click("PrintButton");
  Click("EmailButton");
  EXPECT_EQ(called, (std::vector<std::string>{"export", "print", "e-mail"}));
}

TEST_F(PreviewWindowTest, TheOutlineOpensWithTheReportsAndLeadsToItsPages) {
  Run(3);
  EXPECT_FALSE(form.Preview().OutlineVisible());
  form.Preview().SetOutline({{0, "Salesman 01", 1}, {1, "Client A", 1}, {0, "Salesman 02", 3}});
  EXPECT_TRUE(form.Preview().OutlineVisible());
  auto* tree = form.findChild<QTreeWidget*>("OutlineViewer");
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), "Client A");
  QTreeWidgetItem* second = tree->topLevelItem(1);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(second).center());
  EXPECT_EQ(form.Preview().CurrentPage(), 3);
  Click("FirstButton");
  EXPECT_EQ(tree->currentItem()->text(0), "Client A");
}

TEST_F(PreviewWindowTest, ThePageIsDrawnWhereItsCommandsSay) {
  Run(1);
  Click("Percent100Button");
  const ReportPage& page = form.Preview().Pages()[0];
  const QImage picture = form.Preview().Viewer()->grab().toImage();
  const auto at = [&](ReportPoint p) { return picture.pixelColor(form.Preview().Viewer()->ViewerPoint(p)); };
  const auto& box = std::get<ShapeCommand>(page.commands[4]);
  EXPECT_EQ(at({box.frame.left + box.frame.width / 2, box.frame.top + box.frame.height / 2}), QColor(0xE0, 0xE0, 0xE0));
  const auto& rule = std::get<LineCommand>(page.commands[3]);
  EXPECT_LT(at({(rule.from.x + rule.to.x) / 2, rule.from.y}).lightness(), 100);
  EXPECT_EQ(at({5000, 5000}), QColor(Qt::white));
  // The heading's run leaves ink between its start and its end.
  const TextRun& heading = std::get<TextCommand>(page.commands[0]).runs[0];
  int dark = 0;
  const QPoint from = form.Preview().Viewer()->ViewerPoint({heading.origin.x, heading.origin.y - 3000});
  const QPoint to = form.Preview().Viewer()->ViewerPoint({heading.origin.x + heading.width, heading.origin.y});
  for (int x = from.x(); x < to.x(); ++x)
    for (int y = from.y(); y < to.y(); ++y)
      if (picture.pixelColor(x, y).lightness() < 128) ++dark;
  EXPECT_GT(dark, 30);
  // The run is fitted to its laid-out width: nothing drawn past its end.
  int beyond = 0;
  for (int x = to.x() + 2; x < to.x() + 60; ++x)
    for (int y = from.y(); y < to.y(); ++y)
      if (picture.pixelColor(x, y).lightness() < 128) ++beyond;
  EXPECT_EQ(beyond, 0);
}

TEST_F(PreviewWindowTest, ARotatedTextTurnsAboutItsFramesTopLeft) {
  ReportPage page;
  TextCommand text = test::OneLineText("Turned a quarter", 100000, 150000, 60000, 14, true);
  text.rotationDegrees = 90;
  page.commands.push_back(text);
  std::string error;
  ASSERT_TRUE(form.Device().Start({}, error));
  ASSERT_TRUE(form.Device().AddPage(page, error));
  ASSERT_TRUE(form.Device().Finish(error));
  Click("Percent100Button");
  const QImage picture = form.Preview().Viewer()->grab().toImage();
  PreviewPageView* viewer = form.Preview().Viewer();
  const auto inkIn = [&](ReportRect r) {
    int dark = 0;
    const QPoint a = viewer->ViewerPoint({r.left, r.top}), b = viewer->ViewerPoint({r.Right(), r.Bottom()});
    for (int x = a.x(); x < b.x(); ++x)
      for (int y = a.y(); y < b.y(); ++y)
        if (picture.pixelColor(x, y).lightness() < 128) ++dark;
    return dark;
  };
  // Counter-clockwise: the text runs upwards from the frame's top left, to its right.
  EXPECT_GT(inkIn({100000, 100000, 8000, 50000}), 30);
  EXPECT_EQ(inkIn({100000, 150000, 60000, 8000}), 0);
}

TEST_F(PreviewWindowTest, APictureForTheFileExportsOnlyIsLeftToItsText) {
  // A rich text hands the spreadsheet a picture of itself; the preview, as
  // the printer, draws the text alone.
  auto black = std::make_shared<QImage>(40, 40, QImage::Format_RGB32);
  black->fill(Qt::black);
  ReportPage page;
  for (const bool drawn : {true, false}) {
    ImageCommand image;
    image.frame = {drawn ? 20000 : 80000, 20000, 20000, 20000};
    image.image = black;
    image.drawn = drawn;
    page.commands.push_back(image);
  }
  std::string error;
  ASSERT_TRUE(form.Device().Start({}, error));
  ASSERT_TRUE(form.Device().AddPage(page, error));
  ASSERT_TRUE(form.Device().Finish(error));
  Click("Percent100Button");
  const QImage picture = form.Preview().Viewer()->grab().toImage();
  PreviewPageView* viewer = form.Preview().Viewer();
  EXPECT_EQ(picture.pixelColor(viewer->ViewerPoint({30000, 30000})), QColor(Qt::black));
  EXPECT_EQ(picture.pixelColor(viewer->ViewerPoint({90000, 30000})), QColor(Qt::white));
}

}  // namespace
}  // namespace kelm::reports
