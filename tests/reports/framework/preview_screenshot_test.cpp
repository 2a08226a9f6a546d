// The preview opened over the program's main window with a report in English
// and in Arabic (right to left, texts from the translation source), kept as
// pictures under the build folder (tests/artefacts/) for a look by eye.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "foundation/multi_language.h"
#include "foundation/translation_source.h"
#include "preview_test_pages.h"
#include "reports/framework/preview_form.h"
#include "reports/framework/preview_page_view.h"
#include "reports/framework/preview_panel.h"
#include "ui/form_test_support.h"
#include "ui/qt_text.h"
#include "ui/ui_test_support.h"

namespace kelm::reports {
namespace {

class PreviewScreenshotTest : public test::FormsTest {};

TEST_P(PreviewScreenshotTest, AReportPreviewedOverTheMainWindowInEnglishAndArabic) {
  for (const bool arabic : {false, true}) {
    std::unique_ptr<test::ArabicWindows> language;
    if (arabic) language = std::make_unique<test::ArabicWindows>(*env);
    const std::vector<ReportPage> pages =
        arabic ? std::vector<ReportPage>{test::LedgerPage(1, "\u062F\u0641\u062A\u0631 \u0627\u0644\u0623\u0633\u062A\u0627\u0630",
                                                          {"\u0645\u0628\u064A\u0639\u0627\u062A \u0646\u0642\u062F\u064A\u0629 1,250.00",
                                                           "\u0645\u0635\u0627\u0631\u064A\u0641 \u0645\u0635\u0631\u0641\u064A\u0629 35.00"},
                                                          true),
                                         test::LedgerPage(2, "\u062F\u0641\u062A\u0631 \u0627\u0644\u0623\u0633\u062A\u0627\u0630", {}, true)}
               : std::vector<ReportPage>{test::LedgerPage(1, "General ledger", {"Cash sales 1,250.00", "Bank charges 35.00"}),
                                         test::LedgerPage(2, "General ledger", {})};

    TpPrintPreviewForm form(host.get());
    form.SetReportCaption("General ledger");
    form.Preview().SetPrintHandler([] {});
    form.resize(960, 640);
    QString caption, picturedZoom;
    bool pictured = false;
    const int result = form.RunPreview([&](ReportDevice& device) {
      std::string error;
      ASSERT_TRUE(device.Start({"General ledger"}, error));
      for (const ReportPage& page : pages) ASSERT_TRUE(device.AddPage(page, error));
      ASSERT_TRUE(device.Finish(error));
      QTimer::singleShot(0, &form, [&] {
        // As the report form opens it: at the page's width, the search panel open.
        form.Preview().SetZoomSetting(PreviewZoomSetting::PageWidth);
        QTest::mouseClick(form.findChild<QToolButton*>("TextSearchButton"), Qt::LeftButton);
        // Character by character: the test library types Latin-1 only.
        for (const QChar c : arabic ? QString("\u0646\u0642\u062F\u064A\u0629") : QString("cash"))
          QTest::sendKeyEvent(QTest::Click, form.findChild<QLineEdit*>("SearchEdit"), Qt::Key_unknown, QString(c),
                              Qt::NoModifier);
        QTest::keyClick(form.findChild<QLineEdit*>("SearchEdit"), Qt::Key_Return);
        QApplication::processEvents();
        caption = form.windowTitle();
        picturedZoom = form.findChild<QLineEdit*>("ZoomPercentageEdit")->text();
        if (GetParam() == db::EngineKind::SQLite)
          pictured = form.grab().save(test::ArtefactPath(arabic ? "print_preview_ar.png" : "print_preview_en.png"));
        else
          pictured = !form.grab().isNull();
        QTest::keyClick(form.Preview().Viewer(), Qt::Key_Escape);
      });
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(pictured);
    EXPECT_EQ(picturedZoom, QString::number(form.Preview().ComputedZoom()) + "%");
    EXPECT_EQ(form.Preview().CurrentHit(), 0);
    EXPECT_EQ(caption, ToQString(XFormat("Print Preview - %s", {XFormat("General ledger")})));
    if (arabic) {
      EXPECT_NE(caption, "Print Preview - General ledger");
    } else {
      EXPECT_EQ(caption, "Print Preview - General ledger");
    }
  }
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

KELM_INSTANTIATE_ENGINE_TESTS(PreviewScreenshotTest);

}  // namespace
}  // namespace kelm::reports
