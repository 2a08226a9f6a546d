// The accounting masters the report framework finds by name: each name gives
// a table of that class bound to the current company, and the currency
// selectors start on the company's default currency.
#include <gtest/gtest.h>

#include <string>

#include "accounting/accounting_table_registration.h"
#include "accounting/currency_table.h"
#include "accounting/forms/accounting_report_tables.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "reports/framework/report_document_listing.h"
#include "reports/scoping_table_registry.h"
#include "ui/form_test_support.h"

namespace kelm {
namespace {

constexpr const char* kRegisteredNames[] = {"TTblCurrency", "TTblChartAct",    "TTblBranch",
                                            "TTblAuxilAct", "TTblAuxCategory", "TTblAuxGroupDef",
                                            "TTblZone",     "TTblSalesman",    "TTblRoutes",
                                            "TTblTaxGrps"};

class AccountingReportTablesTest : public test::FormsTest {
 protected:
  void SetUp() override {
    test::FormsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    EnsureAccountingTableClasses(KELMsystem()->Tables());
    KELMsystem()->Tables().ResolveFieldsDependence();
    RegisterAccountingReportTables();
  }
  void TearDown() override {
    for (const char* name : kRegisteredNames) RegisterScopingTableClass(name, {});
    reports::InstallDefaultCurrencySource({});
    test::FormsTest::TearDown();
  }
};

TEST_P(AccountingReportTablesTest, EachNameGivesATableOfThatClass) {
  for (const char* name : kRegisteredNames) {
    SCOPED_TRACE(name);
    auto table = CreateRegisteredTable(name, KELMsystem()->Tables());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->ClassType().Name(), name);
  }
  EXPECT_EQ(CreateRegisteredTable("TTblStockItems", KELMsystem()->Tables()), nullptr);
}

TEST_P(AccountingReportTablesTest, CurrencySelectorsStartOnTheCompanysDefaultCurrency) {
  const CompanyContext& company = *KELMsystem()->CurrentCompany();
  TTblCurrency::SetDefaultCurrency(company, "EUR");
  const reports::TDefaultCurrencySource source = reports::InstallDefaultCurrencySource({});
  ASSERT_TRUE(source);
  EXPECT_EQ(source(company), "EUR");
}

KELM_INSTANTIATE_ENGINE_TESTS(AccountingReportTablesTest);

}  // namespace
}  // namespace kelm
