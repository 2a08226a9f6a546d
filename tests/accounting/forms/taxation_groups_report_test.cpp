// The taxation groups report on both engines, launched as the menus launch
// it and printed to PDF: the groups of the scope in code order with their
// rates, customs code and date, and their count; the VAT column only where
// VAT applies; no group prints nothing and says so.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "accounting/accounting_table_registration.h"
#include "accounting/chart_account_table.h"
#include "accounting/chart_neighbours.h"
#include "accounting/forms/accounting_report_tables.h"
#include "accounting/forms/taxation_groups_report.h"
#include "accounting/masters/taxation_group_table.h"
#include "accounting/masters/vat_setting.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "data/query.h"
#include "foundation/civil_calendar.h"
#include "foundation/date_text.h"
#include "reports/framework/report_document_listing.h"
#include "reports/framework/report_paper_fit.h"
#include "reports/framework/router_panel.h"
#include "reports/scoping_table_registry.h"
#include "support/temp_dir.h"
#include "ui/editors/code_finders.h"
#include "ui/form_test_support.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {


constexpr reports::Micrometres kMm = 1000;

class FixedVat : public VatSetting {
 public:
  bool subject = true;
  bool SubjectToVAT(const CompanyContext&) const override { return subject; }
};

class TaxationGroupsReportTest : public test::FormsTest {
 protected:
  void SetUp() override {
    test::FormsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    EnsureAccountingTableClasses(KELMsystem()->Tables());
    KELMsystem()->Tables().ResolveFieldsDependence();
    RegisterAccountingReportTables();
    InstallCodeFinders(&finders);
    InstallVatSetting(&vat);
    previousPaper = reports::InstallPrinterPaperSource([](const std::string&) {
      reports::TPrinterPaper paper;
      paper.printableWidth = 200 * kMm, paper.printableHeight = 287 * kMm;
      return std::optional<reports::TPrinterPaper>(paper);
    });
    company = KELMsystem()->CurrentCompany();
  }
  void TearDown() override {
    reports::InstallPrinterPaperSource(previousPaper);
    InstallVatSetting(nullptr);
    InstallCodeFinders(nullptr);
    for (const char* name : {"TTblCurrency", "TTblChartAct", "TTblBranch", "TTblAuxilAct", "TTblAuxCategory",
                             "TTblAuxGroupDef", "TTblZone", "TTblSalesman", "TTblRoutes", "TTblTaxGrps"})
      RegisterScopingTableClass(name, {});
    reports::InstallDefaultCurrencySource({});
    test::FormsTest::TearDown();
  }
  void PutGroup(const std::string& code, const std::string& name, int64_t vat, int64_t customs,
                const std::string& customsCode) {
    auto groups = TpCustomTable::CreateCompany<TTblTaxGrps>(KELMsystem()->Tables(), *company);
    groups->Insert();
    groups->FldWrString(TTblTaxGrps::CODE, code);
    groups->FldWrString(TTblTaxGrps::NAME, name);
    groups->FldWrAmount(TTblTaxGrps::VATPCT, TAmount::FromUnits(vat));
    groups->FldWrAmount(TTblTaxGrps::CUSTOMSRATE, TAmount::FromUnits(customs));
    groups->FldWrString(TTblTaxGrps::CUSTINTLCODE, customsCode);
    groups->FldWrDate(TTblTaxGrps::VALIDSINCE, civil::SerialFromCivil(2026, 3, 2));
    groups->Post();
  }
  // Prints the report to a PDF as the accounting menu launches it; its text.
  std::string Print(TReporTaxGroupType kind) {
    const std::filesystem::path pdf = dir.path() / "groups.pdf";
    std::filesystem::remove(pdf);
    test::WhenFormDialog([&](QWidget* dialog) {
      auto& form = *dialog->findChild<TReportTaxGroups*>();
      title = form.windowTitle().toStdString();
      QTest::mouseClick(form.RouterPanel->ChannelButton(ocPDF), Qt::LeftButton);
      form.RouterPanel->SetOutFile(ocPDF, pdf.string());
      QTest::mouseClick(form.ButtonGo, Qt::LeftButton);
      if (dialog->isVisible()) QTest::mouseClick(form.ButtonCancel, Qt::LeftButton);  // nothing printed
    });
    QAction menu("Taxation Groups");
    TReportTaxGroups::LaunchTaxGroupsReport(host.get(), &menu, kind);
    if (!std::filesystem::exists(pdf)) return {};
    QProcess process;
    process.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    process.waitForFinished(30000);
    return process.readAllStandardOutput().toStdString();
  }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  class NoFinders : public CodeFinders {} finders;
  TChartNeighbours chartNeighbours;
  ChartNeighboursGuard chartGuard{chartNeighbours};
  FixedVat vat;
  TpCompany* company = nullptr;
  test::TempDir dir;
  reports::TPrinterPaperSource previousPaper;
  std::string title;
};

TEST_P(TaxationGroupsReportTest, TheGroupsPrintInCodeOrderWithTheirRatesAndTheirCount) {
  PutGroup("REDUCED", "Reduced rate", 5, 12, "O'B 22");
  PutGroup("ZERO", "Exempted goods", 0, 0, "");
  const std::string text = Print(rtgAccounting);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(title, "Taxation Groups") << "the title of the menu item";
  for (const char* header : {"Code", "Name", "% VAT", "Since Date", "Custom Code", "% Customs"})
    EXPECT_TRUE(Has(text, header)) << header << "\n" << text;
  const std::string since = Date2Short(civil::SerialFromCivil(2026, 3, 2));
  EXPECT_TRUE(Has(text, "Reduced rate")) << text;
  EXPECT_TRUE(Has(text, "5.00")) << text;
  EXPECT_TRUE(Has(text, "12.00")) << text;
  EXPECT_TRUE(Has(text, "O'B 22")) << text;
  EXPECT_TRUE(Has(text, since)) << text;
  EXPECT_TRUE(Has(text, "10.00")) << "the standard group\n" << text;
  EXPECT_LT(text.find("REDUCED"), text.find("STANDARD"));
  EXPECT_LT(text.find("STANDARD"), text.find("ZERO"));
  EXPECT_TRUE(Has(text, "Number of taxation groups:")) << text;
  const std::size_t count = text.find("Number of taxation groups:");
  EXPECT_NE(text.find('3', count), std::string::npos) << text;
}

TEST_P(TaxationGroupsReportTest, WithoutVatTheVatColumnIsLeftOut) {
  vat.subject = false;
  const std::string text = Print(rtgStock);
  ASSERT_FALSE(text.empty());
  EXPECT_FALSE(Has(text, "% VAT")) << text;
  EXPECT_TRUE(Has(text, "% Customs")) << text;
}

TEST_P(TaxationGroupsReportTest, NoGroupPrintsNothingAndSaysSo) {
  {
    auto groups = TpCustomTable::CreateCompany<TTblTaxGrps>(KELMsystem()->Tables(), *company);
    groups->SetOrderPrimary();  // the table exists, with its standard group
    TpQuery query(KELMsystem()->Tables());
    query.Add("delete from " + groups->SQLTableName());
    query.ExecSQL();
  }
  test::NoticeWatcher notices;
  EXPECT_EQ(Print(rtgAccounting), "");
  EXPECT_EQ(notices.texts, (std::vector<std::string>{"Report turned out to be empty"}));
}

KELM_INSTANTIATE_ENGINE_TESTS(TaxationGroupsReportTest);

}  // namespace
}  // namespace kelm
