// The designer of a paper layout's header and footer on both engines,
// opened from the layouts window and driven as an operator would: a label
// placed by a click, typed, moved by keys and by the mouse, saved, read back
// and printed to PDF; leaving without saving; the header's height limit; old
// text-form designs imported with what they lose listed; pictured in English
// and in Arabic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "foundation/multi_language.h"
#include "foundation/translation_source.h"
#include "reports/devices/pdf_device.h"
#include "reports/engine/band.h"
#include "reports/engine/band_template.h"
#include "reports/engine/data_pipeline.h"
#include "reports/engine/text_items.h"
#include "reports/framework/band_design_canvas.h"
#include "reports/framework/band_designer.h"
#include "reports/framework/paper_forms_selector.h"
#include "reports/framework/rb_report.h"
#include "reports/framework/report_paper_fit.h"
#include "reports/paper_forms_table.h"
#include "reports/report_table_registration.h"
#include "support/recorded_warnings.h"
#include "support/temp_dir.h"
#include "ui/form_test_support.h"
#include "ui/page_control.h"
#include "ui/qt_text.h"
#include "ui/ui_test_support.h"

namespace kelm::reports {
namespace {

using P = TTblPaperForms;
constexpr Micrometres kMm = 1000;

// The old text form a layout was given before designs were JSON, lines
// separated by a carriage return alone, around the band's inner lines.
std::string OldDesign(const std::string& bandClass, const std::string& inner = "") {
  return "object TemplateReport: TppReport\rPrinterSetup.PaperName = 'Letter'\rVersion = '6.03'\r"
         "object ppFooterBand1: " + bandClass + "\rmmBottomOffset = 0\rmmHeight = 15610\rmmPrintPosition = 0\r" +
         inner + "end\rend";
}

// Runs `act` on the designer once it shows modally.
void WhenDesigner(std::function<void(TBandDesigner&)> act) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    auto* designer = qobject_cast<TBandDesigner*>(QApplication::activeModalWidget());
    if (!designer || !designer->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    act(*designer);
    // A step that failed must not leave the test waiting on the window.
    if (designer->isVisible()) {
      ADD_FAILURE() << "the designer is still open";
      designer->done(QDialog::Rejected);
    }
  });
  timer->start();
}

template <class W>
W* In(QWidget& parent, const char* name) {
  W* widget = parent.findChild<W*>(name);
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

std::string PdfText(const std::filesystem::path& file) {
  QProcess process;
  process.start("pdftotext", {"-layout", QString::fromStdString(file.string()), "-"});
  process.waitForFinished(30000);
  return process.readAllStandardOutput().toStdString();
}

class BandDesignerTest : public test::FormsTest {
 protected:
  void SetUp() override {
    test::FormsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    EnsureReportTableClasses(KELMsystem()->Tables());
    previousPaper = InstallPrinterPaperSource([](const std::string&) {
      TPrinterPaper paper;
      paper.printerName = "Laser";
      paper.printableWidth = 203 * kMm, paper.printableHeight = 290 * kMm;
      return std::optional<TPrinterPaper>(paper);
    });
    OpenSelector();
  }
  void TearDown() override {
    CloseSelector();
    InstallPrinterPaperSource(previousPaper);
    test::FormsTest::TearDown();
  }
  void OpenSelector() {
    selector = TpFormChild::LaunchForm<TSelectorPaperForms>();
    ASSERT_NE(selector, nullptr);
    host->resize(1000, 1000);
    selector->Frame()->resize(900, 960);
    In<TpPageControl>(*selector, "Pages")->SetActivePage(In<TpTabPage>(*selector, "PropertiesPage"));
  }
  void CloseSelector() {
    if (selector) delete selector->Frame();
    selector = nullptr;
    test::ProcessDeletes();
  }
  void Click(const char* name) { QTest::mouseClick(In<QPushButton>(*selector, name), Qt::LeftButton); }
  // Chooses the designed header and footer and posts the choice.
  void ChooseDesigned() {
    for (const char* radio : {"HeaderDesigned", "FooterDesigned"})
      QTest::mouseClick(In<QRadioButton>(*selector, radio), Qt::LeftButton, {}, QPoint(5, 5));
    Click("Apply");
  }
  // Opens a designer from its button and acts in it until it closes.
  void Design(const char* button, std::function<void(TBandDesigner&)> act) {
    ASSERT_TRUE(In<QPushButton>(*selector, button)->isEnabled()) << button;
    WhenDesigner(std::move(act));
    Click(button);
  }
  std::unique_ptr<P> Layout(const std::string& code = "A4") {
    auto table = TpCustomTable::Create<P>(KELMsystem()->Tables());
    if (!table->FindClosestPaperLayout(code)) return nullptr;
    return table;
  }
  void StoreRaw(int field, const std::string& text) {
    auto a4 = Layout();
    a4->Edit();
    a4->FldWrMemo(field, text);
    a4->Post();
    CloseSelector();
    OpenSelector();
  }
  static void TypeHeight(TBandDesigner& designer, double inches) {
    auto* height = In<QDoubleSpinBox>(designer, "BandHeight");
    height->setFocus();
    height->selectAll();
    QTest::keyClicks(height, QString::number(inches, 'f', 2).toLatin1().constData());
    QTest::keyClick(height, Qt::Key_Tab);
  }
  static void PlaceLabel(TBandDesigner& designer, QPoint at, const char* text) {
    QTest::mouseClick(In<QToolButton>(designer, "TpRBLabel"), Qt::LeftButton);
    QTest::mouseClick(&designer.Canvas(), Qt::LeftButton, {}, at);
    auto* edit = In<QPlainTextEdit>(designer, "ItemText");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // Character by character: the test library types Latin-1 only.
    for (const QChar c : QString::fromUtf8(text))
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }

  TSelectorPaperForms* selector = nullptr;
  TPrinterPaperSource previousPaper;
  test::TempDir dir;
};

TEST_P(BandDesignerTest, ALabelPlacedMovedAndSavedPrintsInTheHeader) {
  ChooseDesigned();
  struct Box {
    Micrometres left, top, width;
  };
  std::vector<Box> seen;
  Design("HeaderDesign", [&](TBandDesigner& designer) {
    EXPECT_EQ(designer.windowTitle(), "header design");
    TBandDesignCanvas& canvas = designer.Canvas();
    const auto box = [&] {
      const ReportItem* item = canvas.Selected();
      seen.push_back(item ? Box{item->left, item->top, item->width} : Box{-1, -1, -1});
    };
    // 40 by 20 pixels at four to the millimetre.
    PlaceLabel(designer, QPoint(40, 20), "Acme letterhead");
    box();
    canvas.setFocus();
    for (int i = 0; i < 4; ++i) QTest::keyClick(&canvas, Qt::Key_Right);
    for (int i = 0; i < 2; ++i) QTest::keyClick(&canvas, Qt::Key_Down);
    box();
    // Dragged 20 pixels right and 8 down from inside the label.
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(60, 30));
    QTest::mouseMove(&canvas, QPoint(70, 34));
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(80, 38));
    box();
    for (int i = 0; i < 4; ++i) QTest::keyClick(&canvas, Qt::Key_Right, Qt::ShiftModifier);
    box();
    QTest::mouseClick(In<QPushButton>(designer, "ExitAndSave"), Qt::LeftButton);
  });
  ASSERT_EQ(seen.size(), 4u);
  const Box expected[] = {{10 * kMm, 5 * kMm, 30 * kMm},
                          {11 * kMm, 5500, 30 * kMm},
                          {16 * kMm, 7500, 30 * kMm},
                          {16 * kMm, 7500, 31 * kMm}};
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].left, expected[i].left) << i;
    EXPECT_EQ(seen[i].top, expected[i].top) << i;
    EXPECT_EQ(seen[i].width, expected[i].width) << i;
  }
  EXPECT_TRUE(selector->HeaderDesignSettled());
  EXPECT_EQ(selector->Table().State(), TableState::Edit);  // the window posts it
  Click("Apply");

  // Read back from the table.
  auto a4 = Layout();
  Report scratch;
  Band& band = scratch.AddBand(BandKind::Header);
  std::string error;
  ASSERT_TRUE(LoadBandTemplate(a4->ReadHeaderDesign(), band, error)) << error;
  ASSERT_EQ(band.Items().size(), 1u);
  const auto* label = dynamic_cast<const Label*>(band.Items().front().get());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->caption, "Acme letterhead");
  EXPECT_EQ(label->Bounds(), (ReportRect{16 * kMm, 7500, 31 * kMm, 5 * kMm}));
  EXPECT_EQ(band.height, TBandDesigner::kNewHeaderHeight);

  // And printed.
  MemoryPipeline rows{{"text"}};
  rows.AddRow({std::string("first row")});
  TpRBreport report;
  report.pipeline = &rows;
  Band& detail = report.AddBand(BandKind::Detail);
  detail.height = 5 * kMm;
  auto* text = detail.Create<DataText>();
  text->dataField = "text", text->width = 60 * kMm, text->height = 5 * kMm;
  ASSERT_TRUE(report.PrintStartCheck(ocPDF, "", "A4", false, a4.get()));
  const std::filesystem::path pdf = dir.path() / "designed.pdf";
  PdfDevice device(pdf);
  ASSERT_TRUE(report.Generate(device, error)) << error;
  report.PrintFinalize();
  const std::string printed = PdfText(pdf);
  EXPECT_NE(printed.find("Acme letterhead"), std::string::npos) << printed;
  EXPECT_NE(printed.find("first row"), std::string::npos) << printed;
}

TEST_P(BandDesignerTest, TheMouseAndTheKeysResizeDeleteAndStretchTheBand) {
  ChooseDesigned();
  using Gesture = std::function<void(TBandDesigner&, TBandDesignCanvas&)>;
  struct Case {
    const char* what;
    Gesture gesture;
    ReportRect box;  // of the label, when it is still there
    std::size_t items;
    Micrometres bandHeight;
  };
  const ReportRect placed{10 * kMm, 5 * kMm, 30 * kMm, 5 * kMm};  // at 40 by 20 pixels
  const Case cases[] = {
      {"the lower-right handle dragged", [](TBandDesigner&, TBandDesignCanvas& canvas) {
         QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(159, 39));
         QTest::mouseMove(&canvas, QPoint(170, 44));
         QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(179, 47));
       }, {10 * kMm, 5 * kMm, 35 * kMm, 7 * kMm}, 1, 15610},
      {"shift and the arrow keys", [](TBandDesigner&, TBandDesignCanvas& canvas) {
         canvas.setFocus();
         QTest::keyClick(&canvas, Qt::Key_Down, Qt::ShiftModifier);
         QTest::keyClick(&canvas, Qt::Key_Left, Qt::ShiftModifier);
       }, {10 * kMm, 5 * kMm, 29750, 5250}, 1, 15610},
      {"moved left past the band's edge", [](TBandDesigner&, TBandDesignCanvas& canvas) {
         QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(60, 30));
         QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(0, 10));
       }, {0, 0, 30 * kMm, 5 * kMm}, 1, 15610},
      {"the Delete key", [](TBandDesigner&, TBandDesignCanvas& canvas) {
         canvas.setFocus();
         QTest::keyClick(&canvas, Qt::Key_Delete);
       }, {}, 0, 15610},
      {"the delete button", [](TBandDesigner& designer, TBandDesignCanvas&) {
         QTest::mouseClick(In<QPushButton>(designer, "DeleteItem"), Qt::LeftButton);
       }, {}, 0, 15610},
      {"the band's lower edge dragged down by 10 mm", [](TBandDesigner&, TBandDesignCanvas& canvas) {
         QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(300, 62));
         QTest::mouseMove(&canvas, QPoint(300, 80));
         QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(300, 102));
       }, placed, 1, 25610},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::size_t items = 0;
    ReportRect box{};
    Micrometres height = 0;
    double shownHeight = 0;
    Design("FooterDesign", [&](TBandDesigner& designer) {
      PlaceLabel(designer, QPoint(40, 20), "Thank you");
      c.gesture(designer, designer.Canvas());
      items = designer.DesignedBand().Items().size();
      if (items) box = designer.DesignedBand().Items().front()->Bounds();
      height = designer.DesignedBand().height;
      shownHeight = In<QDoubleSpinBox>(designer, "BandHeight")->value();
      QTest::mouseClick(In<QPushButton>(designer, "ExitWithoutSaving"), Qt::LeftButton);
    });
    EXPECT_EQ(items, c.items);
    if (c.items) {
      EXPECT_EQ(box.left, c.box.left);
      EXPECT_EQ(box.top, c.box.top);
      EXPECT_EQ(box.width, c.box.width);
      EXPECT_EQ(box.height, c.box.height);
    }
    EXPECT_EQ(height, c.bandHeight);
    EXPECT_NEAR(shownHeight, c.bandHeight / 25400.0, 0.005);
  }
}

TEST_P(BandDesignerTest, LeavingWithoutSavingLeavesTheLayoutAsItWas) {
  ChooseDesigned();
  const std::string before = Layout()->FldRdMemo(P::FOOTERSPECIALDSGN);
  struct Case {
    const char* what;
    std::function<void(TBandDesigner&)> leave;
    bool settled;
  };
  const Case cases[] = {
      {"the exit without saving",
       [](TBandDesigner& d) { QTest::mouseClick(In<QPushButton>(d, "ExitWithoutSaving"), Qt::LeftButton); }, true},
      {"the menu's exit without saving",
       [](TBandDesigner& d) { In<QAction>(d, "ExitWithoutSavingAction")->trigger(); }, true},
      {"closed and the question answered No", [](TBandDesigner& d) {
         test::NoticeWatcher no(TMsgAnswer::No);
         d.close();
         EXPECT_EQ(no.texts, std::vector<std::string>{"save changes"});
       }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Design("FooterDesign", [&](TBandDesigner& designer) {
      EXPECT_EQ(designer.windowTitle(), "footer design");
      PlaceLabel(designer, QPoint(8, 8), "never kept");
      c.leave(designer);
    });
    EXPECT_EQ(selector->FooterDesignSettled(), c.settled);
    EXPECT_EQ(selector->Table().State(), TableState::Browse);
    EXPECT_EQ(Layout()->FldRdMemo(P::FOOTERSPECIALDSGN), before);
  }
  // Closed and answered Yes, the design is saved.
  Design("FooterDesign", [&](TBandDesigner& designer) {
    PlaceLabel(designer, QPoint(8, 8), "kept on Yes");
    test::NoticeWatcher yes(TMsgAnswer::Yes);
    designer.close();
  });
  EXPECT_EQ(selector->Table().State(), TableState::Edit);
  Click("Apply");
  EXPECT_NE(Layout()->ReadFooterDesign().find("kept on Yes"), std::string::npos);
}

TEST_P(BandDesignerTest, AHeaderHigherThanThreeAndFiftyFiveHundredthsInchesIsRefused) {
  ChooseDesigned();
  struct Case {
    double inches;
    bool saved;
  };
  for (const Case c : {Case{3.56, false}, Case{3.55, true}, Case{1.2, true}}) {
    SCOPED_TRACE(c.inches);
    const std::string before = Layout()->FldRdMemo(P::HEADERSPECIALDSGN);
    test::RecordedWarnings watcher;
    bool stillOpen = false;
    Design("HeaderDesign", [&](TBandDesigner& designer) {
      TypeHeight(designer, c.inches);
      PlaceLabel(designer, QPoint(8, 8), "Letterhead");
      QTest::mouseClick(In<QPushButton>(designer, "ExitAndSave"), Qt::LeftButton);
      stillOpen = designer.isVisible();
      if (stillOpen) QTest::mouseClick(In<QPushButton>(designer, "ExitWithoutSaving"), Qt::LeftButton);
    });
    EXPECT_EQ(stillOpen, !c.saved);
    EXPECT_EQ(watcher.warnings, c.saved ? std::vector<std::string>{}
                                     : std::vector<std::string>{"Header band should not be larger than 10 cm"});
    if (c.saved) Click("Apply");
    auto a4 = Layout();
    if (!c.saved) {
      EXPECT_EQ(a4->FldRdMemo(P::HEADERSPECIALDSGN), before);
      continue;
    }
    Report scratch;
    Band& band = scratch.AddBand(BandKind::Header);
    std::string error;
    ASSERT_TRUE(LoadBandTemplate(a4->ReadHeaderDesign(), band, error)) << error;
    EXPECT_EQ(band.height, static_cast<Micrometres>(c.inches * 25400 + 0.5));
  }
  // Closed with a header too high and the question answered Yes: the
  // warning, and nothing saved.
  const std::string before = Layout()->FldRdMemo(P::HEADERSPECIALDSGN);
  test::RecordedWarnings warned;
  Design("HeaderDesign", [&](TBandDesigner& designer) {
    TypeHeight(designer, 3.56);
    PlaceLabel(designer, QPoint(8, 8), "Too high");
    test::NoticeWatcher yes(TMsgAnswer::Yes);
    designer.close();
    EXPECT_EQ(yes.texts, std::vector<std::string>{"save changes"});
  });
  EXPECT_EQ(warned.warnings, std::vector<std::string>{"Header band should not be larger than 10 cm"});
  EXPECT_EQ(selector->Table().State(), TableState::Browse);
  EXPECT_EQ(Layout()->FldRdMemo(P::HEADERSPECIALDSGN), before);
}

TEST_P(BandDesignerTest, OldDesignsAreImportedWithWhatTheyLoseListedAndSavedAsJson) {
  ChooseDesigned();
  struct Case {
    const char* what;
    int field;
    const char* button;
    std::string stored;
    std::vector<std::string> captions;
    std::string notice;
  };
  const Case cases[] = {
      {"the first footer", P::FOOTERSPECIALDSGN, "FooterDesign", OldDesign("TppFooterBand"), {}, ""},
      {"the first header", P::HEADERSPECIALDSGN, "HeaderDesign", OldDesign("TppHeaderBand"), {}, ""},
      {"an unknown class dropped and a property ignored", P::FOOTERSPECIALDSGN, "FooterDesign",
       OldDesign("TppFooterBand",
                 "object ppLabel1: TppLabel\rCaption = 'Thank you'\rOnGetText = ppLabel1GetText\r"
                 "mmLeft = 5000\rmmWidth = 40000\rmmHeight = 5000\rend\r"
                 "object ppChart1: TppChart\rmmLeft = 0\rend\r"),
       {"Thank you"}, "not taken from the old design: ppChart1: TppChart, ppLabel1.OnGetText"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreRaw(c.field, c.stored);
    std::vector<std::string> captions;
    QString notice;
    bool noticeShown = false;
    Micrometres height = 0;
    Design(c.button, [&](TBandDesigner& designer) {
      for (const auto& item : designer.DesignedBand().Items())
        if (const auto* label = dynamic_cast<const Label*>(item.get())) captions.push_back(label->caption);
      height = designer.DesignedBand().height;
      auto* label = In<QLabel>(designer, "ImportNotice");
      noticeShown = label->isVisibleTo(&designer);
      notice = label->text();
      QTest::mouseClick(In<QPushButton>(designer, "ExitAndSave"), Qt::LeftButton);
    });
    EXPECT_EQ(captions, c.captions);
    EXPECT_EQ(height, 15610);
    EXPECT_EQ(noticeShown, !c.notice.empty());
    EXPECT_EQ(FromQString(notice), c.notice);
    Click("Apply");
    // Stored as JSON from now on, the same design.
    const std::string stored = Layout()->FldRdMemo(c.field);
    EXPECT_EQ(stored.substr(0, 1), "{");
    EXPECT_EQ(stored, c.field == P::HEADERSPECIALDSGN ? Layout()->ReadHeaderDesign() : Layout()->ReadFooterDesign());
  }
}

TEST_P(BandDesignerTest, AnOldFooterPrintsWithoutBeingOpened) {
  ChooseDesigned();
  StoreRaw(P::FOOTERSPECIALDSGN,
           OldDesign("TppFooterBand", "object ppLabel1: TppLabel\rCaption = 'Imported footer'\r"
                                      "mmWidth = 60000\rmmHeight = 5000\rend\r"));
  auto a4 = Layout();
  MemoryPipeline rows{{"text"}};
  rows.AddRow({std::string("a row")});
  TpRBreport report;
  report.pipeline = &rows;
  Band& detail = report.AddBand(BandKind::Detail);
  detail.height = 5 * kMm;
  auto* text = detail.Create<DataText>();
  text->dataField = "text", text->width = 60 * kMm, text->height = 5 * kMm;
  ASSERT_TRUE(report.PrintStartCheck(ocPDF, "", "A4", false, a4.get()));
  const std::filesystem::path pdf = dir.path() / "old.pdf";
  PdfDevice device(pdf);
  std::string error;
  ASSERT_TRUE(report.Generate(device, error)) << error;
  report.PrintFinalize();
  EXPECT_NE(PdfText(pdf).find("Imported footer"), std::string::npos);
  // Reading did not write: the old text stays until the designer saves.
  EXPECT_EQ(Layout()->FldRdMemo(P::FOOTERSPECIALDSGN).substr(0, 7), "object ");
}

TEST_P(BandDesignerTest, PicturedInEnglishAndArabic) {
  ChooseDesigned();
  for (const bool arabic : {false, true}) {
    CloseSelector();
    std::unique_ptr<test::ArabicWindows> language;
    if (arabic) language = std::make_unique<test::ArabicWindows>(*env);
    OpenSelector();
    bool pictured = false;
    QString title, translated;
    Design("HeaderDesign", [&](TBandDesigner& designer) {
      PlaceLabel(designer, QPoint(40, 20), arabic ? "\xD8\xB4\xD8\xB1\xD9\x83\xD8\xA9 \xD8\xA3\xD9\x83\xD9\x85\xD9\x8A"
                                                  : "Acme Trading");
      QTest::mouseClick(In<QToolButton>(designer, "TpRbLine"), Qt::LeftButton);
      QTest::mouseClick(&designer.Canvas(), Qt::LeftButton, {}, QPoint(40, 60));
      title = designer.windowTitle();
      translated = ToQString(XFormat("header design"));
      QApplication::processEvents();
      pictured = designer.grab().save(test::ArtefactPath(arabic ? "band_designer_ar.png" : "band_designer_en.png"));
      QTest::mouseClick(In<QPushButton>(designer, "ExitWithoutSaving"), Qt::LeftButton);
    });
    EXPECT_TRUE(pictured);
    EXPECT_EQ(title, translated);
    EXPECT_EQ(title == "header design", !arabic);
  }
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

KELM_INSTANTIATE_ENGINE_TESTS(BandDesignerTest);

}  // namespace
}  // namespace kelm::reports
