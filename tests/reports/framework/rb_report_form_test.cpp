// A small report form of a running system, launched as a menu item launches
// it and driven by clicking: GO to the preview shows the pages and keeps the
// form open; GO to a PDF or a spreadsheet writes the file with the system
// header and footer and closes the form; "keep open" keeps it; a failing
// preparation writes nothing; an auto-print prints without showing. Both
// engines.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QProcess>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/core/kelm_system.h"
#include "app/core/settings_file.h"
#include "reports/engine/data_pipeline.h"
#include "reports/engine/text_items.h"
#include "reports/framework/preview_form.h"
#include "reports/framework/preview_page_view.h"
#include "reports/framework/preview_panel.h"
#include "reports/framework/rb_report.h"
#include "reports/framework/rb_report_form.h"
#include "reports/framework/router_panel.h"
#include "support/temp_dir.h"
#include "ui/form_test_support.h"
#include "ui/ui_test_support.h"

namespace kelm::reports {
namespace {

constexpr Micrometres kMm = 1000;

// What the test form does and what it was asked, for forms made by the launch.
struct Script {
  bool prepareFails = false;
  std::filesystem::path folder;
  std::vector<std::string> calls;
};
Script* script = nullptr;

class TTestLedgerForm : public TpRBreportForm {
 public:
  explicit TTestLedgerForm(QWidget* parent = nullptr) : TpRBreportForm(parent) {
    setObjectName("TestLedgerForm");
    setWindowTitle("Ledger listing");
    rows_.SetFields({"text", "amount"});
    for (int n = 1; n <= 60; ++n) rows_.AddRow({std::string("entry ") + std::to_string(n), std::int64_t{n * 100}});
    TpRBreport& report = CreateReport<TpRBreport>();
    report.pipeline = &rows_;
    Band& header = report.AddBand(BandKind::Header);
    header.height = 6 * kMm;
    auto* caption = header.Create<Label>();
    caption->caption = "Description";
    caption->width = 60 * kMm, caption->height = 5 * kMm;
    Band& detail = report.AddBand(BandKind::Detail);
    detail.height = 6 * kMm;
    auto* text = detail.Create<DataText>();
    text->dataField = "text";
    text->width = 60 * kMm, text->height = 5 * kMm;
    auto* amount = detail.Create<DataText>();
    amount->dataField = "amount";
    amount->left = 120 * kMm, amount->width = 30 * kMm, amount->height = 5 * kMm;
    amount->alignment = TextAlign::Right;
  }
  void ButtonGoClick() override {
    // A descendant's GO: check, prepare, then the run.
    Note("check");
    if (!CheckFormControlValues()) return;
    Note("prepare");
    if (!PrepareData()) return;
    TpRBreportForm::ButtonGoClick();
  }

 protected:
  std::string DefaultOutFile(TpOutputChannel channel) override {
    return (script->folder / ("ledger." + std::string(OutputChannelInfo(channel).extension))).string();
  }
  bool PrepareData() override { return TpRBreportForm::PrepareData() && !script->prepareFails; }
  void InitializeReport() override { Note("initialize"); }
  void BeforePrinting() override { Note("before"); }
  void AfterPrinting() override { Note("after"); }
  void LoadFromKELMregistry() override { Note("load"); }
  void SaveToKELMregistry() override { Note("save"); }

 private:
  static void Note(const char* call) {
    if (script) script->calls.emplace_back(call);
  }
  MemoryPipeline rows_;
};

class TpRBreportFormTest : public test::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    if (IsSkipped()) return;
    run.folder = dir.path();
    script = &run;
    previousPaper = InstallPrinterPaperSource([](const std::string&) {
      TPrinterPaper paper;
      paper.printableWidth = 200 * kMm, paper.printableHeight = 287 * kMm;
      return std::optional<TPrinterPaper>(paper);
    });
  }
  void TearDown() override {
    script = nullptr;
    InstallPrinterPaperSource(previousPaper);
    FormsTest::TearDown();
  }
  // Runs `act` on the form once its dialog shows, then returns the launch's result.
  int Launch(const std::function<void(TpRBreportForm&)>& act) {
    test::WhenFormDialog([act](QWidget* dialog) { act(*dialog->findChild<TpRBreportForm*>()); });
    return TpRBreportForm::LaunchModal<TTestLedgerForm>(host.get(), nullptr);
  }
  static void Choose(TpRBreportForm& form, TpOutputChannel channel) {
    QTest::mouseClick(form.RouterPanel->ChannelButton(channel), Qt::LeftButton);
  }
  std::string PdfText(const std::filesystem::path& file) {
    QProcess process;
    process.start("pdftotext", {"-layout", QString::fromStdString(file.string()), "-"});
    process.waitForFinished(30000);
    return process.readAllStandardOutput().toStdString();
  }
  std::optional<int64_t> SavedChannel() {
    return KELMsystem()->Environment().Settings().ReadInteger(
        ProgramKeyPath("TESTUSER", "OPER1", {}, "Reports\\TestLedgerForm", pkAddOperator), "Channel");
  }

  test::TempDir dir;
  Script run;
  TPrinterPaperSource previousPaper;
};

TEST_P(TpRBreportFormTest, GoToThePreviewShowsThePagesAndKeepsTheFormOpen) {
  int pagesShown = 0;
  bool openAfterPreview = false;
  QString previewCaption;
  const int result = Launch([&](TpRBreportForm& form) {
    EXPECT_EQ(form.OutputChannel(), ocPreview);
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
      auto* preview = qobject_cast<TpPrintPreviewForm*>(QApplication::activeModalWidget());
      if (!preview) return;
      pagesShown = std::max(pagesShown, preview->Preview().PageCount());
      previewCaption = preview->windowTitle();
      QTest::keyClick(preview->Preview().Viewer(), Qt::Key_Escape);
    });
    closer.start();
    QTest::mouseClick(form.ButtonGo, Qt::LeftButton);
    closer.stop();
    openAfterPreview = form.isVisible();
    QTest::mouseClick(form.ButtonCancel, Qt::LeftButton);
  });
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(pagesShown, 2);
  EXPECT_EQ(previewCaption, "Print Preview - Ledger listing");
  EXPECT_TRUE(openAfterPreview);
  EXPECT_EQ(run.calls, (std::vector<std::string>{"load", "check", "prepare", "initialize", "before", "save"}));
  EXPECT_EQ(SavedChannel(), ocPreview);
}

TEST_P(TpRBreportFormTest, GoToPdfWritesTheRowsWithTheSystemHeaderAndFooterAndCloses) {
  const std::filesystem::path pdf = dir.path() / "Ledger Listing.pdf";
  const int result = Launch([&](TpRBreportForm& form) {
    Choose(form, ocPDF);
    form.RouterPanel->SetOutFile(ocPDF, pdf.string());
    QTest::mouseClick(form.ButtonGo, Qt::LeftButton);
  });
  EXPECT_EQ(result, mrOk);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string text = PdfText(pdf);
  if (getenv("R19F_DUMP")) std::cout << text;
  for (const char* expected : {"Test Installation", "Ledger listing", "Description", "entry 1", "entry 60",
                               "TESTUSER", "page 1", "page 2"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  EXPECT_LT(text.find("entry 1 "), text.find("entry 60"));
  EXPECT_EQ(run.calls, (std::vector<std::string>{"load", "check", "prepare", "initialize", "before", "save", "after"}));
  EXPECT_EQ(SavedChannel(), ocPDF);
}

TEST_P(TpRBreportFormTest, GoToTheSpreadsheetWritesNumbersThatReadBack) {
  const std::filesystem::path xlsx = dir.path() / "ledger.xlsx";
  const int result = Launch([&](TpRBreportForm& form) {
    Choose(form, ocXLS);
    form.RouterPanel->SetOutFile(ocXLS, xlsx.string());
    QTest::mouseClick(form.findChild<QCheckBox*>("ExportToExcelSetting"), Qt::LeftButton);
    QTest::mouseClick(form.ButtonGo, Qt::LeftButton);
  });
  EXPECT_EQ(result, mrOk);
  ASSERT_TRUE(std::filesystem::exists(xlsx));
  QProcess python;
  python.start("/usr/bin/python3",
               {"-c",
                "import sys, openpyxl\n"
                "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                "for row in ws.iter_rows(values_only=True):\n"
                "    print('|'.join('' if v is None else (type(v).__name__ + ':' + str(v)) for v in row))\n",
                QString::fromStdString(xlsx.string())});
  ASSERT_TRUE(python.waitForFinished(30000));
  const std::string cells = python.readAllStandardOutput().toStdString();
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  EXPECT_NE(cells.find("str:entry 7"), std::string::npos) << cells;
  EXPECT_NE(cells.find("int:700"), std::string::npos) << cells;
  // "top header once, no footer": the title once, no system footer.
  std::size_t titles = 0;
  for (std::size_t at = cells.find("Ledger listing"); at != std::string::npos; at = cells.find("Ledger listing", at + 1))
    ++titles;
  EXPECT_EQ(titles, 1u) << cells;
  EXPECT_EQ(cells.find("TESTUSER"), std::string::npos) << cells;
}

TEST_P(TpRBreportFormTest, KeepOpenSavesTheRunButKeepsTheFormAndAFailedPreparationWritesNothing) {
  const std::filesystem::path pdf = dir.path() / "kept.pdf";
  bool openAfterRun = false, openAfterFailure = false, writtenOnFailure = true;
  const int result = Launch([&](TpRBreportForm& form) {
    Choose(form, ocPDF);
    form.RouterPanel->SetOutFile(ocPDF, pdf.string());
    QTest::mouseClick(form.findChild<QCheckBox*>("CheckKeepOpenWhenDone"), Qt::LeftButton);
    QTest::mouseClick(form.ButtonGo, Qt::LeftButton);
    openAfterRun = form.isVisible() && form.ButtonGo->isEnabled();
    std::filesystem::remove(pdf);
    run.prepareFails = true;
    QTest::mouseClick(form.findChild<QCheckBox*>("CheckKeepOpenWhenDone"), Qt::LeftButton);  // unticked
    QTest::mouseClick(form.ButtonGo, Qt::LeftButton);
    openAfterFailure = form.isVisible();
    writtenOnFailure = std::filesystem::exists(pdf);
    QTest::mouseClick(form.ButtonCancel, Qt::LeftButton);
  });
  EXPECT_EQ(result, mrCancel);
  EXPECT_TRUE(openAfterRun);
  EXPECT_TRUE(openAfterFailure);
  EXPECT_FALSE(writtenOnFailure);
  EXPECT_EQ(SavedChannel(), ocPDF);
  EXPECT_EQ(run.calls, (std::vector<std::string>{"load", "check", "prepare", "initialize", "before", "save", "check",
                                                 "prepare"}));
}

TEST_P(TpRBreportFormTest, AnAutoPrintPrintsWithoutShowingTitledByTheMenuItemAndSaves) {
  QAction menuItem("&Sales ledger");
  bool shown = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] { shown = shown || QApplication::activeModalWidget(); });
  watch.start(5);
  EXPECT_EQ(TpRBreportForm::LaunchModal<TTestLedgerForm>(host.get(), &menuItem, ocPDF), mrOk);
  watch.stop();
  EXPECT_FALSE(shown);
  const std::filesystem::path pdf = dir.path() / "ledger.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_NE(PdfText(pdf).find("Sales ledger"), std::string::npos);
  EXPECT_EQ(SavedChannel(), ocPDF);
}

TEST_P(TpRBreportFormTest, ALaunchThatFailsIsShownAndAnswersCancel) {
  QObject notATitle;
  test::NoticeWatcher notices;
  EXPECT_EQ(TpRBreportForm::LaunchModal<TTestLedgerForm>(host.get(), &notATitle, ocPDF), mrCancel);
  test::ProcessDeletes();
  EXPECT_EQ(notices.texts, std::vector<std::string>{"invalid Title-Component for report"});
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "ledger.pdf"));
}

class TTwoReportsForm : public TpRBreportForm {
 public:
  TTwoReportsForm() {
    CreateReport<TpRBreport>();
    CreateReport<TpRBreport>();
  }
};

TEST_P(TpRBreportFormTest, AFormWithTwoReportsAndNoneChosenRunsNothing) {
  TTwoReportsForm form;
  form.AfterConstruction();
  form.CompleteCreation();
  EXPECT_EQ(form.CurrentReport(), nullptr);
  EXPECT_FALSE(form.CheckCurrentReport());
  form.ButtonGoClick();  // nothing happens
  EXPECT_TRUE(form.ButtonGo->isEnabled());
}

TEST_P(TpRBreportFormTest, TheSqlPageShowsTheQueriesOnlyInDebugMode) {
  TTestLedgerForm form;
  form.AfterConstruction();
  form.CompleteCreation();
  form.show();
  form.PcMain->show();
  TSqlStatementEvent ignored("Rows", "SELECT 1");
  QCoreApplication::sendEvent(&form, &ignored);
  EXPECT_TRUE(form.RichEdSql->toPlainText().isEmpty());
  test::DebugModeOn debug;
  for (const char* sql : {"  SELECT * FROM \"ACCOUNTS\"  ", "SELECT 2"}) {
    TSqlStatementEvent event("Accounts", sql);
    QCoreApplication::sendEvent(&form, &event);
  }
  EXPECT_EQ(form.PcMain->currentWidget(), form.TpSqlStatement);
  EXPECT_EQ(form.RichEdSql->toPlainText().toStdString(),
            "Query name     : Accounts\nSQL statement : SELECT * FROM \"ACCOUNTS\"\n" + std::string(60, '-') +
                "\nQuery name     : Accounts\nSQL statement : SELECT 2");
  // The Scope page's scroll box waits for the scoping controls.
  EXPECT_NE(form.SBxScope, nullptr);
  EXPECT_EQ(form.PcMain->tabText(1), "Scope");
}

KELM_INSTANTIATE_ENGINE_TESTS(TpRBreportFormTest);

TEST(TpRBreportFormPrintingNumberTest, TheOptionOrdersTheNumbersAndLeavesOutEmptyOnes) {
  struct Case {
    int option;
    std::string legal, ourRef, manual, result;
  };
  const Case cases[] = {
      {0, "L1", "O1", "M1", "L1 / O1"},       {0, "", "A12", "M1", "A12"},
      {1, "L1", "O1", "M1", "O1 / L1"},       {2, "L1", "O1", "M1", "L1"},
      {3, "L1", "O1", "M1", "O1"},            {4, "L1", "O1", "M1", "M1"},
      {5, "L1", "O1", "M1", "M1 / O1"},       {6, "L1", "O1", "M1", "O1 / M1"},
      {7, "L1", "O1", "M1", "L1 / M1"},       {8, "L1", "O1", "M1", "M1 / L1"},
      {9, "L1", "O1", "M1", "L1 / M1 / O1"},  {10, "L1", "O1", "M1", "M1 / L1 / O1"},
      {11, "L1", "O1", "M1", "M1 / O1 / L1"}, {12, "L1", "O1", "M1", "L1 / O1 / M1"},
      {13, "L1", "O1", "M1", "O1 / M1 / L1"}, {14, "L1", "", "M1", "L1 / M1"},
      {15, "L1", "O1", "M1", "unchanged"},
  };
  for (const Case& c : cases) {
    std::string result = "unchanged";
    TpRBreportForm::GetXactionPrintingNumber(c.legal, c.ourRef, c.manual, c.option, result);
    EXPECT_EQ(result, c.result) << c.option;
  }
}

}  // namespace
}  // namespace kelm::reports
