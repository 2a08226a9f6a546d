// A small report form of a running system, launched as a menu item launches
// it and driven by clicking: GO to the preview shows the pages and keeps the
// form open; GO to a PDF or a spreadsheet writes the file with the system
// header and footer and closes the form; "keep open" keeps it; a failing
// preparation writes nothing; an auto-print prints without showing. Both
// engines.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QProcess>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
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
#include "data/core/table_test_support.h"
#include "data/table_system.h"
#include "reports/core/scoping_test_tables.h"
#include "reports/framework/scoping_controls.h"
#include "reports/scoping_table_registry.h"
#include "support/recorded_warnings.h"
#include "support/temp_dir.h"
#include "ui/editors/code_finders.h"
#include "ui/editors/code_select_editor.h"
#include "ui/kept_state_controls.h"
#include "ui/panels.h"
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

// A ledger form guarded by a menu item's right, or whose locks are refused.
class TGuardedLedgerForm : public TTestLedgerForm {
 public:
  using TTestLedgerForm::TTestLedgerForm;
  static std::optional<TFormAccessGuard> AccessControlMenuItem(TAccessControlMenuItem) {
    return TFormAccessGuard{"MENUTESTLEDGER", false};
  }
  bool NecessaryLocksObtained(std::string& message) override {
    if (!locksRefused) return TTestLedgerForm::NecessaryLocksObtained(message);
    message = "locked by the test";
    return false;
  }
  static inline bool locksRefused = false;
};

TEST_P(TpRBreportFormTest, ARefusedRightOrRefusedLocksPrintNothing) {
  struct Case {
    TAccessRight right;
    bool locksRefused;
    std::string notice;
  };
  for (const Case& c : {Case{AccessReadOnly, false, "you don't have the right to access this form"},
                        Case{AccessReadWrite, true, "locked by the test"}}) {
    LogIn("OPER2", false);
    test::StoreGroupRight("MENUTESTLEDGER", "1", c.right);
    TGuardedLedgerForm::locksRefused = c.locksRefused;
    test::NoticeWatcher notices;
    EXPECT_EQ(TpRBreportForm::LaunchModal<TGuardedLedgerForm>(host.get(), nullptr, ocPDF), mrCancel);
    EXPECT_EQ(notices.texts, std::vector<std::string>{c.notice});
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "ledger.pdf"));
  }
  TGuardedLedgerForm::locksRefused = false;
  // With the right and the locks it prints.
  EXPECT_EQ(TpRBreportForm::LaunchModal<TGuardedLedgerForm>(host.get(), nullptr, ocPDF), mrOk);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "ledger.pdf"));
}

// A ledger of the salesmen's sales, scoped by salesman.
class TScopedLedgerForm : public TTestLedgerForm {
 public:
  explicit TScopedLedgerForm(QWidget* parent = nullptr) : TTestLedgerForm(parent) { FScopingTables = {stbSalesmen}; }
};

class NoFinders : public CodeFinders {};

TEST_P(TpRBreportFormTest, TheScopePageShowsTheDeclaredScopingsAndADisorderedRangeStopsGo) {
  NoFinders finders;
  InstallCodeFinders(&finders);
  ScopingTableClassGuard salesmenClass{"TTblSalesman", [](TpTableOwner& owner) -> std::unique_ptr<TpCustomTable> {
                                         return TpCustomTable::Create<test::TTstScpSalesmen>(owner);
                                       }};
  TableSystem& tables = KELMsystem()->Tables();
  if (!tables.IsRegistered(test::TTstScpSalesmen::StaticClass()))
    tables.RegisterTableClass(test::TTstScpSalesmen::StaticClass());
  {
    auto salesmen = TpCustomTable::Create<test::TTstScpSalesmen>(tables);
    for (const char* code : {"01", "02", "05"}) test::PutTexts(*salesmen, {code, std::string("salesman ") + code});
  }
  bool scopeShown = false, goWhenDisordered = true, goWhenOrdered = false;
  std::string scopeLine;
  test::WhenFormDialog([&](QWidget* dialog) {
    auto* form = dialog->findChild<TpRBreportForm*>();
    scopeShown = form->PcMain->isVisible() && form->PcMain->isTabVisible(1);
    form->PcMain->setCurrentWidget(form->TpScopePage);
    TScopingControl& control = form->ScopingControls()[stbSalesmen];
    if (control.ScopePanel->Collapsed()) QTest::mouseClick(control.ScopePanel->CollapserDown, Qt::LeftButton);
    QCoreApplication::processEvents();
    QTest::mouseClick(control.Select, Qt::LeftButton, {}, QPoint(6, control.Select->height() / 2));
    const auto type = [](TGetCodeSelect* select, const char* text) {
      select->setFocus();
      QTest::keyClicks(select, text);
      QTest::keyClick(select, Qt::Key_Tab);
    };
    type(control.ValueFrom, "05");
    type(control.ValueTo, "02");
    goWhenDisordered = form->ButtonGo->isEnabled();
    type(control.ValueFrom, "01");
    goWhenOrdered = form->ButtonGo->isEnabled();
    std::vector<std::string> lines;
    form->ScopingControls().Scoping().GetScopeHeaderInfo(lines);
    if (!lines.empty()) scopeLine = lines.front();
    QTest::mouseClick(form->ButtonCancel, Qt::LeftButton);
  });
  EXPECT_EQ(TpRBreportForm::LaunchModal<TScopedLedgerForm>(host.get(), nullptr), mrCancel);
  InstallCodeFinders(nullptr);
  EXPECT_TRUE(scopeShown);
  EXPECT_FALSE(goWhenDisordered);
  EXPECT_TRUE(goWhenOrdered);
  EXPECT_NE(scopeLine.find("01"), std::string::npos) << scopeLine;
}

TEST_P(TpRBreportFormTest, APrinterRunWithoutAPrinterToUseWarnsPrintsNothingAndStillCloses) {
  test::RecordedWarnings notices;
  std::string expected;
  const int result = Launch([&](TpRBreportForm& form) {
    TReportRouterPanel::Hooks hooks;
    hooks.printers = [] { return TPrinterList{{"Laser"}, "", false}; };  // installed, none the default
    form.RouterPanel->SetHooks(hooks);
    Choose(form, ocPrinter);
    std::string message;
    form.RouterPanel->PrinterFound(message);
    expected = message;
    QTest::mouseClick(form.ButtonGo, Qt::LeftButton);
  });
  EXPECT_EQ(result, mrOk);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(notices.warnings, std::vector<std::string>{expected});
  EXPECT_EQ(SavedChannel(), ocPrinter);
}

TEST_P(TpRBreportFormTest, AMailNotSentKeepsTheFormOpenSavesNothingAndNamesItsCause) {
  test::RecordedWarnings warnings;
  std::vector<bool> openAfter;
  const int result = Launch([&](TpRBreportForm& form) {
    Choose(form, ocEMail);
    QTest::mouseClick(form.ButtonGo, Qt::LeftButton);  // no recipient
    openAfter.push_back(form.isVisible());
    QTest::keyClicks(form.RouterPanel->findChild<QLineEdit*>("RecipientAdrTxt"), "accounts@example.com");
    QTest::mouseClick(form.ButtonGo, Qt::LeftButton);  // the company has no mail server
    openAfter.push_back(form.isVisible());
    QTest::mouseClick(form.ButtonCancel, Qt::LeftButton);
  });
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(openAfter, (std::vector<bool>{true, true}));
  EXPECT_EQ(warnings.warnings, (std::vector<std::string>{"you must specify the recipient address",
                                                          "no mail server is set in the e-mail settings of the company"}));
  EXPECT_EQ(SavedChannel(), std::nullopt);
  EXPECT_EQ(std::count(run.calls.begin(), run.calls.end(), "save"), 0);
}

TEST_P(TpRBreportFormTest, TheBaseFormHasNoXmlExport) {
  TTestLedgerForm form;
  form.AfterConstruction();
  form.CompleteCreation();
  EXPECT_TRUE(form.RouterPanel->ChannelButton(ocXML)->isHidden());
  EXPECT_FALSE(form.RouterPanel->ChannelButton(ocEMail)->isHidden());
  EXPECT_TRUE(form.PcMain->isHidden());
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
