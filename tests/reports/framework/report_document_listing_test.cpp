// A listing of debit and credit notes with stock documents over a period,
// driven as a user drives it: the form presets the period and the
// your-reference range from the documents; unticking "subject to VAT" ticks
// "not subject to VAT"; GO prints to PDF the documents of the scope (the
// bound conditions run on both engines, a reference with an apostrophe
// among them) under a title that says the scope; a one-day period prints
// "limited to date: "; stock documents without an auxiliary account stay
// out; "none" for auxiliaries resets the hidden selectors
// and prints the exclusion.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTabWidget>
#include <filesystem>

#include "app/core/kelm_system.h"
#include "data/query.h"
#include "data/table_key.h"
#include "foundation/civil_calendar.h"
#include "foundation/date_text.h"
#include "reports/core/scoping_test_tables.h"
#include "reports/engine/data_pipeline.h"
#include "reports/engine/text_items.h"
#include "reports/framework/document_test_tables.h"
#include "reports/framework/rb_report.h"
#include "reports/framework/report_document_listing.h"
#include "reports/framework/router_panel.h"
#include "support/temp_dir.h"
#include "support/recorded_warnings.h"
#include "ui/editors/code_finders.h"
#include "ui/editors/code_select_editor.h"
#include "ui/editors/date_editor.h"
#include "ui/form_test_support.h"
#include "ui/panels.h"
#include "ui/ui_test_support.h"

namespace kelm::reports {
namespace {

constexpr Micrometres kMm = 1000;
TpDate March(int day) { return civil::SerialFromCivil(2026, 3, day); }

// Notes and documents of the scope, one line each: family, your-reference.
class TVatListingForm : public TReportDocumentListing {
 public:
  explicit TVatListingForm(QWidget* parent = nullptr) : TReportDocumentListing(parent) {
    setObjectName("VatListingForm");
    setWindowTitle("VAT listing");
    pRBreport->pipeline = &rows_;
    Band& detail = *pRBreport->Detail();
    detail.height = 5 * kMm;
    for (const auto& [field, left] : {std::pair{"Family", 0}, std::pair{"YurRef", 30}}) {
      auto* text = detail.Create<DataText>();
      text->dataField = field;
      text->left = left * kMm, text->width = 28 * kMm, text->height = 4 * kMm;
      text->font.pointSize = 8;
    }
  }
  void ButtonGoClick() override {
    if (!PrepareData()) return;
    TReportDocumentListing::ButtonGoClick();
  }

 protected:
  bool PrepareData() override {
    TpRBreportForm::PrepareData();
    const SqlFragment notes = FilterDbCrDoc(), stock = FilterStockDoc(false);
    TpQuery query(KELMsystem()->Tables());
    query.Add("select 'note', DCDoc.YURREF from " + GetTblDbCrDoc()->SQLTableName() + " DCDoc where 1 = 1" +
              notes.text() + " union all select 'document', Doc.YURREF from " + GetTblStkDoc()->SQLTableName() +
              " Doc where 1 = 1" + stock.text() + " order by 2");
    std::vector<db::DbValue> values = notes.values();
    values.insert(values.end(), stock.values().begin(), stock.values().end());
    query.SetParams(values);
    rows_.Clear();
    rows_.SetFields({"Family", "YurRef"});
    for (query.Open(); !query.Eof(); query.Next()) rows_.AddRow({query.AsString(0), query.AsString(1)});
    query.Close();
    return true;
  }

 private:
  MemoryPipeline rows_;
};

class NoFinders : public CodeFinders {};

class TReportDocumentListingTest : public test::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    if (IsSkipped()) return;
    InstallCodeFinders(&finders);
    tables.Company<test::TTblStkDoc>("TTblStkDoc");
    tables.Company<test::TTblDebitCreditNoteDoc>("TTblDebitCreditNoteDoc");
    tables.Company<test::TTstScpAccounts>("TTblAuxilAct");
    tables.Global<test::TTstCurrencies>("TTblCurrency");
    previousCurrency = InstallDefaultCurrencySource([](const CompanyContext&) { return std::string("EUR"); });
    previousPaper = InstallPrinterPaperSource([](const std::string&) {
      TPrinterPaper paper;
      paper.printableWidth = 200 * kMm, paper.printableHeight = 287 * kMm;
      return std::optional<TPrinterPaper>(paper);
    });
    Seed();
  }
  void TearDown() override {
    InstallPrinterPaperSource(previousPaper);
    InstallDefaultCurrencySource(previousCurrency);
    InstallCodeFinders(nullptr);
    FormsTest::TearDown();
  }
  // Three currencies; notes from 2 to 20 March; documents in dollars on 3
  // and 25 March (the second without an auxiliary account) and in euros on
  // 4 March.
  void Seed() {
    TableSystem& system = KELMsystem()->Tables();
    auto currencies = CreateRegisteredTable("TTblCurrency", system);
    for (const char* code : {"EUR", "LBP", "USD"}) test::PutTexts(*currencies, {code, std::string("currency ") + code});
    auto accounts = CreateRegisteredTable("TTblAuxilAct", system);
    test::PutAccount(static_cast<TpCompTreeTable&>(*accounts), "C100", "");
    test::PutAccount(static_cast<TpCompTreeTable&>(*accounts), "C200", "");
    auto notes = CreateRegisteredTable("TTblDebitCreditNoteDoc", system);
    struct Note {
      const char* serial;
      int day;
      bool subject;
      const char* ref;
    };
    for (const Note& n : {Note{"N1", 2, true, "R-1"}, Note{"N2", 5, false, "O'B-2"}, Note{"N3", 20, true, "R-3"}}) {
      notes->Insert();
      notes->FldWrString(test::TTblDebitCreditNoteDoc::SERIALID, n.serial);
      notes->FldWrDate(test::TTblDebitCreditNoteDoc::INPUTDATE, March(n.day));
      notes->FldWrBoolean(test::TTblDebitCreditNoteDoc::ISSUBJECTTOVAT, n.subject);
      notes->FldWrString(test::TTblDebitCreditNoteDoc::YURREF, n.ref);
      notes->Post();
    }
    auto docs = CreateRegisteredTable("TTblStkDoc", system);
    for (const auto& [serial, day, auxiliary, ref] : std::vector<std::tuple<const char*, int, const char*, const char*>>{
             {"D1", 3, "C100", "R-4"}, {"D2", 25, "", "R-5"}, {"D3", 4, "C200", "R-6"}}) {
      docs->Insert();
      docs->FldWrString(test::TTblStkDoc::CURRENCY, std::string(serial) == "D3" ? "EUR" : "USD");
      docs->FldWrString(test::TTblStkDoc::SERIALID, serial);
      docs->FldWrDate(test::TTblStkDoc::INPUTDATE, March(day));
      docs->FldWrString(test::TTblStkDoc::AUXILACT, auxiliary);
      docs->FldWrString(test::TTblStkDoc::YURREF, ref);
      docs->Post();
    }
  }
  static void TypeDate(TGetDate* editor, const char* digits) {
    editor->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(editor, digits);
    QTest::keyClick(editor, Qt::Key_Tab);
    QApplication::processEvents();
  }
  std::string PdfText(const std::filesystem::path& file) {
    QProcess process;
    process.start("pdftotext", {"-layout", QString::fromStdString(file.string()), "-"});
    process.waitForFinished(30000);
    return process.readAllStandardOutput().toStdString();
  }
  // The your-references printed, in their order.
  static std::vector<std::string> References(const std::string& text) {
    std::vector<std::string> found;
    for (const char* ref : {"O'B-2", "R-1", "R-3", "R-4", "R-5", "R-6"})
      if (text.find(ref) != std::string::npos) found.emplace_back(ref);
    return found;
  }

  NoFinders finders;
  test::RegisteredTables tables;
  test::TempDir dir;
  TPrinterPaperSource previousPaper;
  TDefaultCurrencySource previousCurrency;
};

TEST_P(TReportDocumentListingTest, TheFormPresetsThePeriodAndListsTheDocumentsOfItsScope) {
  test::RecordedWarnings warnings;
  const std::filesystem::path pdf = dir.path() / "vat.pdf";
  TpDate from = 0, to = 0;
  std::string refFrom, refTo, auxFrom, auxTo;
  bool notSubjectAfterUntick = false, subjectAfterUntick = true, refEditorsHidden = false;
  test::WhenFormDialog([&](QWidget* dialog) {
    auto& form = *dialog->findChild<TReportDocumentListing*>();
    from = form.EdDateFrom->DateAsDate(), to = form.EdDateTo->DateAsDate();
    refFrom = form.References.EdFrom->text().toStdString(), refTo = form.References.EdTo->text().toStdString();
    refEditorsHidden = form.References.EdFrom->isHidden();
    auxFrom = form.Auxiliaries.SelFrom->Value(), auxTo = form.Auxiliaries.SelTo->Value();
    QTest::mouseClick(form.ChkSubjectToVAT, Qt::LeftButton);
    notSubjectAfterUntick = form.ChkNotSubjectToVAT->isChecked();
    subjectAfterUntick = form.ChkSubjectToVAT->isChecked();
    QTest::mouseClick(form.ChkPrintDate, Qt::LeftButton);
    // Your-references from O'B to O'C, typed with their apostrophes.
    form.PcMain->setCurrentWidget(form.TpScopePage);
    if (form.References.Panel->Collapsed()) QTest::mouseClick(form.References.Panel->CollapserDown, Qt::LeftButton);
    QApplication::processEvents();
    QTest::mouseClick(form.References.Selection, Qt::LeftButton);
    for (QLineEdit* editor : {form.References.EdFrom, form.References.EdTo}) editor->clear();
    QTest::keyClicks(form.References.EdFrom, "O'B");
    QTest::keyClicks(form.References.EdTo, "O'C");
    QTest::mouseClick(form.RouterPanel->ChannelButton(ocPDF), Qt::LeftButton);
    form.RouterPanel->SetOutFile(ocPDF, pdf.string());
    QTest::mouseClick(form.ButtonGo, Qt::LeftButton);
    if (dialog->isVisible()) QTest::mouseClick(form.ButtonCancel, Qt::LeftButton);  // the run failed
  });
  test::NoticeWatcher notices;
  EXPECT_EQ(TpRBreportForm::LaunchModal<TVatListingForm>(host.get(), nullptr), mrOk);
  EXPECT_EQ(notices.texts, std::vector<std::string>{});
  EXPECT_EQ(warnings.warnings, std::vector<std::string>{});
  EXPECT_EQ(from, March(2));
  EXPECT_EQ(to, March(25));
  EXPECT_EQ(refFrom, "O'B-2");
  EXPECT_EQ(refTo, "R-6");
  EXPECT_TRUE(refEditorsHidden);
  EXPECT_EQ(auxFrom, "C100");
  EXPECT_EQ(auxTo, "C200");
  EXPECT_TRUE(notSubjectAfterUntick);
  EXPECT_FALSE(subjectAfterUntick);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string text = PdfText(pdf);
  // Notes not subject to VAT only, within the references (the document R-4 is not).
  EXPECT_EQ(References(text), (std::vector<std::string>{"O'B-2"})) << text;
  EXPECT_EQ(text.find("O'C"), std::string::npos) << "the reference range is not printed\n" << text;
  // (pdftotext gives the title's double blank as one.)
  for (const std::string& expected : {"limited to date ranging from " + Date2Short(March(2)) + " to " + Date2Short(March(25)),
                                     std::string("including documents not subject to VAT")})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST_P(TReportDocumentListingTest, StockDocumentsNeedAnAuxiliaryAccountWhileAuxiliariesAreAll) {
  const std::filesystem::path pdf = dir.path() / "vat.pdf";
  test::WhenFormDialog([&](QWidget* dialog) {
    auto& form = *dialog->findChild<TReportDocumentListing*>();
    QTest::mouseClick(form.ChkNotSubjectToVAT, Qt::LeftButton);  // both boxes
    QTest::mouseClick(form.RouterPanel->ChannelButton(ocPDF), Qt::LeftButton);
    form.RouterPanel->SetOutFile(ocPDF, pdf.string());
    QTest::mouseClick(form.ButtonGo, Qt::LeftButton);
    if (dialog->isVisible()) QTest::mouseClick(form.ButtonCancel, Qt::LeftButton);  // the run failed
  });
  EXPECT_EQ(TpRBreportForm::LaunchModal<TVatListingForm>(host.get(), nullptr), mrOk);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string text = PdfText(pdf);
  EXPECT_EQ(References(text), (std::vector<std::string>{"O'B-2", "R-1", "R-3", "R-4", "R-6"})) << text;
}

TEST_P(TReportDocumentListingTest, TheDefaultCurrencyIsPresetAndAChosenCurrencyRestrictsTheDocumentsOnly) {
  const std::filesystem::path pdf = dir.path() / "vat.pdf";
  std::string preset;
  bool hiddenOnAll = false, shownOnSpecific = false;
  test::WhenFormDialog([&](QWidget* dialog) {
    auto& form = *dialog->findChild<TReportDocumentListing*>();
    preset = form.SelCurrency->Value();
    hiddenOnAll = form.SelCurrency->isHidden();
    QTest::mouseClick(form.RbSpecificCurrency, Qt::LeftButton);
    shownOnSpecific = form.SelCurrency->isVisible();
    QTest::mouseClick(form.RouterPanel->ChannelButton(ocPDF), Qt::LeftButton);
    form.RouterPanel->SetOutFile(ocPDF, pdf.string());
    QTest::mouseClick(form.ButtonGo, Qt::LeftButton);
    if (dialog->isVisible()) QTest::mouseClick(form.ButtonCancel, Qt::LeftButton);  // the run failed
  });
  EXPECT_EQ(TpRBreportForm::LaunchModal<TVatListingForm>(host.get(), nullptr), mrOk);
  EXPECT_EQ(preset, "EUR");
  EXPECT_TRUE(hiddenOnAll);
  EXPECT_TRUE(shownOnSpecific);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string text = PdfText(pdf);
  // The notes have no currency: all those subject to VAT stay.
  EXPECT_EQ(References(text), (std::vector<std::string>{"R-1", "R-3", "R-6"})) << text;
  EXPECT_NE(text.find("limited to documents whose currency is EUR"), std::string::npos) << text;
}

TEST_P(TReportDocumentListingTest, AOneDayPeriodWithBothVatBoxesAndNoAuxiliaries) {
  const std::filesystem::path pdf = dir.path() / "vat.pdf";
  TpDate typedFrom = 0;
  std::string auxFrom, auxTo;
  test::WhenFormDialog([&](QWidget* dialog) {
    auto& form = *dialog->findChild<TReportDocumentListing*>();
    TypeDate(form.EdDateTo, "050326");
    TypeDate(form.EdDateFrom, "050326");
    typedFrom = form.EdDateFrom->DateAsDate();
    QTest::mouseClick(form.ChkNotSubjectToVAT, Qt::LeftButton);
    form.PcMain->setCurrentWidget(form.TpScopePage);
    if (form.Auxiliaries.Panel->Collapsed()) QTest::mouseClick(form.Auxiliaries.Panel->CollapserDown, Qt::LeftButton);
    QApplication::processEvents();
    QTest::mouseClick(form.Auxiliaries.Selection, Qt::LeftButton);
    form.Auxiliaries.SelFrom->setFocus();
    QTest::keyClicks(form.Auxiliaries.SelFrom, "C2");
    QTest::keyClick(form.Auxiliaries.SelFrom, Qt::Key_Tab);
    QTest::mouseClick(form.Auxiliaries.None, Qt::LeftButton);
    auxFrom = form.Auxiliaries.SelFrom->Value(), auxTo = form.Auxiliaries.SelTo->Value();
    QTest::mouseClick(form.RouterPanel->ChannelButton(ocPDF), Qt::LeftButton);
    form.RouterPanel->SetOutFile(ocPDF, pdf.string());
    QTest::mouseClick(form.ButtonGo, Qt::LeftButton);
    if (dialog->isVisible()) QTest::mouseClick(form.ButtonCancel, Qt::LeftButton);  // the run failed
  });
  test::NoticeWatcher notices;
  EXPECT_EQ(TpRBreportForm::LaunchModal<TVatListingForm>(host.get(), nullptr), mrOk);
  EXPECT_EQ(notices.texts, std::vector<std::string>{});
  EXPECT_EQ(typedFrom, March(5));
  // The next showing keeps the "from" date of this run; the "to" date is the last document's again.
  TpDate keptFrom = 0, presetTo = 0;
  test::WhenFormDialog([&](QWidget* dialog) {
    auto& form = *dialog->findChild<TReportDocumentListing*>();
    keptFrom = form.EdDateFrom->DateAsDate(), presetTo = form.EdDateTo->DateAsDate();
    QTest::mouseClick(form.ButtonCancel, Qt::LeftButton);
  });
  EXPECT_EQ(TpRBreportForm::LaunchModal<TVatListingForm>(host.get(), nullptr), mrCancel);
  EXPECT_EQ(keptFrom, March(5));
  EXPECT_EQ(presetTo, March(25));
  EXPECT_EQ(auxFrom, "C100");
  EXPECT_EQ(auxTo, "C200");
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string text = PdfText(pdf);
  EXPECT_EQ(References(text), (std::vector<std::string>{"O'B-2"})) << text;
  for (const std::string& expected : {"limited to date: " + Date2Short(March(5)),
                                     std::string("including documents both subject and not subject to VAT"),
                                     std::string("excluding documents whose main account is an auxiliary account")})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

KELM_INSTANTIATE_ENGINE_TESTS(TReportDocumentListingTest);

}  // namespace
}  // namespace kelm::reports
