// The two route reports on both engines, printed to PDF and read back as
// text: the list of routes with and without the customers of each, and the
// salesmen and routes, route by route in code order with the customers in
// visiting order, a customer on two routes printed and counted under both,
// zero balances printing nothing, and the header of a one-route run.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QProcess>
#include <QTest>
#include <filesystem>
#include <functional>
#include <sstream>

#include "accounting/accounting_table_registration.h"
#include "accounting/auxiliary/auxiliary_currency_table.h"
#include "accounting/forms/accounting_report_tables.h"
#include "accounting/forms/masters_forms_support.h"
#include "accounting/forms/routes_list_report.h"
#include "accounting/forms/salesmen_routes_report.h"
#include "accounting/masters/route_report_neighbours.h"
#include "foundation/date_periods.h"
#include "foundation/date_text.h"
#include "reports/framework/report_paper_fit.h"
#include "reports/framework/router_panel.h"
#include "reports/framework/scoping_controls.h"
#include "reports/scoping_table_registry.h"
#include "support/temp_dir.h"
#include "ui/editors/code_finders.h"
#include "ui/editors/code_select_editor.h"
#include "ui/form_test_support.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {

using namespace reports;
constexpr Micrometres kMm = 1000;

class LastInvoices : public RouteReportNeighbours {
 public:
  TpDate LastInvoiceDate(TableSystem&, const CompanyContext&, std::string_view auxiliary) override {
    return auxiliary == "C1" ? FirstDayOfMonth(2026, 3) + 9 : 0;
  }
};

class RouteReportsTest : public kelm::test::FormsTest {
 protected:
  void SetUp() override {
    kelm::test::FormsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    EnsureAccountingTableClasses(KELMsystem()->Tables());
    InstallCodeFinders(&finders);
    RegisterAccountingReportTables();
    InstallRouteReportNeighbours(&lastInvoices);
    previousPaper = InstallPrinterPaperSource([](const std::string&) {
      TPrinterPaper paper;
      paper.printableWidth = 200 * kMm, paper.printableHeight = 287 * kMm;
      return std::optional<TPrinterPaper>(paper);
    });
    test::PutSalesman("S1");
    // C1 owes 150 USD and is owed 20 EUR; C2 is even; C'3 is owed 40 USD.
    for (const char* customer : {"C1", "C2", "C'3", "C9"}) test::PutCustomer(customer);
    Balance("C1", "USD", 200, 50);
    Balance("C1", "EUR", 10, 30);
    Balance("C2", "USD", 70, 70);
    Balance("C'3", "USD", 0, 40);
    // R2 first in the table, R1 visits C2 then C1.
    test::PutRoute("R2", {}, {"C1", "C'3"});
    test::PutRoute("R1", "S1", {"C2", "C1"});
    test::PutRoute("R3");
  }
  void TearDown() override {
    InstallCodeFinders(nullptr);
    InstallPrinterPaperSource(previousPaper);
    InstallRouteReportNeighbours(nullptr);
    kelm::test::FormsTest::TearDown();
  }
  void Balance(const std::string& code, const std::string& currency, int64_t debit, int64_t credit) {
    test::PutCurrency(currency);
    auto rows = TpCustomTable::CreateCompany<TTblAuxilCur>(KELMsystem()->Tables(), test::Company());
    rows->GetAuxilCur(code, currency, true);
    rows->FldWrAmount(TTblAuxilCur::TXDBCUR, TAmount::FromUnits(debit));
    rows->FldWrAmount(TTblAuxilCur::TXCRCUR, TAmount::FromUnits(credit));
    rows->Post();
  }
  // Prints the report to a PDF after `set` and gives its text ("" when nothing printed).
  template <class F>
  std::string Print(std::function<void(F&)> set) {
    const std::filesystem::path pdf = dir.path() / "routes.pdf";
    std::filesystem::remove(pdf);
    kelm::test::WhenFormDialog([&](QWidget* dialog) {
      F& form = *dialog->findChild<F*>();
      set(form);
      QTest::mouseClick(form.RouterPanel->ChannelButton(ocPDF), Qt::LeftButton);
      form.RouterPanel->SetOutFile(ocPDF, pdf.string());
      goEnabled = form.ButtonGo->isEnabled();
      QTest::mouseClick(form.ButtonGo, Qt::LeftButton);
      if (dialog->isVisible()) QTest::mouseClick(form.ButtonCancel, Qt::LeftButton);
    });
    test::AnsweringWatcher watcher;
    TpRBreportForm::LaunchModal<F>(host.get(), nullptr);
    QTest::qWait(20);
    told = watcher.texts;
    if (!std::filesystem::exists(pdf)) return {};
    QProcess process;
    process.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    process.waitForFinished(30000);
    return process.readAllStandardOutput().toStdString();
  }
  // The lines of the text that hold any of the words, in their order, blanks squeezed.
  static std::vector<std::string> Lines(const std::string& text, const std::vector<std::string>& words) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      bool wanted = false;
      for (const std::string& word : words) wanted = wanted || line.find(word) != std::string::npos;
      if (!wanted) continue;
      std::string squeezed;
      for (char c : line)
        if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' ')) squeezed += c;
      while (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
      out.push_back(squeezed);
    }
    return out;
  }

  CodeFinders finders;
  std::vector<std::string> told;  // the messages of the last run
  bool goEnabled = false;
  LastInvoices lastInvoices;
  kelm::test::TempDir dir;
  TPrinterPaperSource previousPaper;
};

TEST_P(RouteReportsTest, TheListOfRoutesWithOrWithoutTheirCustomers) {
  const std::string plain = Print<TReportRoutesList>([](TReportRoutesList&) {});
  EXPECT_EQ(Lines(plain, {"route R", "Number of Routes"}),
            (std::vector<std::string>{"R1 route R1", "R2 route R2", "R3 route R3", "Number of Routes: 3"}))
      << plain;
  const std::string detailed =
      Print<TReportRoutesList>([](TReportRoutesList& form) { form.ChkPrintAuxiliaries->setChecked(true); });
  EXPECT_EQ(Lines(detailed, {"route R", "client", "No auxiliaries", "Number of Routes"}),
            (std::vector<std::string>{"R1 route R1", "C2 client C2", "C1 client C1", "R2 route R2", "C1 client C1",
                                      "C'3 client C'3", "R3 route R3", "No auxiliaries belonging to this route"}))
      << detailed;
}

TEST_P(RouteReportsTest, SalesmenAndRoutesRouteByRouteWithTheirBalances) {
  const std::string text = Print<TReportRoutes>([](TReportRoutes& form) { form.ChkPrintLastInvoice->setChecked(true); });
  EXPECT_EQ(Lines(text, {"route R", "client", "number of", "total", "EUR", "USD"}),
            (std::vector<std::string>{
                "R1 route R1",
                "C2 S1 client C2 X X",
                "C1 S1 client C1 X X 20.00 CR EUR " + Date2Short(FirstDayOfMonth(2026, 3) + 9),
                "150.00 DB USD",
                "number of clients for R1: 2 total balance: 20.00 CR EUR",
                "150.00 DB USD",
                "R2 route R2",
                "C1 client C1 X X 20.00 CR EUR " + Date2Short(FirstDayOfMonth(2026, 3) + 9),
                "150.00 DB USD",
                "C'3 client C'3 X X 40.00 CR USD",
                "number of clients for R2: 2 total balance: 20.00 CR EUR",
                "110.00 DB USD",
                "total number of clients : 4",
                "total number of routes : 2",
            }))
      << text << ::testing::PrintToString(told);
  EXPECT_NE(text.find("routes from R1 to R3"), std::string::npos) << text;
}

TEST_P(RouteReportsTest, OneRouteIsTheRestrictedOneAndAnEmptyRangePrintsNothing) {
  const std::string one = Print<TReportRoutes>([](TReportRoutes& form) {
    form.SelFromRoute->UserSetString("R2");
    form.SelToRoute->UserSetString("R2");
  });
  EXPECT_NE(one.find("restricted to R2 route"), std::string::npos) << one;
  EXPECT_EQ(one.find("route R1"), std::string::npos) << one;
  const std::string none = Print<TReportRoutes>([](TReportRoutes& form) {
    form.SelFromRoute->UserSetString("R3");
    form.SelToRoute->UserSetString("R3");
  });
  EXPECT_EQ(none, "");
  EXPECT_EQ(told, (std::vector<std::string>{"Report turned out to be empty"}));
}

KELM_INSTANTIATE_ENGINE_TESTS(RouteReportsTest);

}  // namespace
}  // namespace kelm
