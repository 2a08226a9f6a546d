#include "app/core/option_consistency.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/kelm_user_options.h"
#include "support/recorded_warnings.h"

namespace kelm {
namespace {

TEST(OptionConsistency, OptionsWithoutTheirPrerequisiteAreRemoved) {
  struct Case {
    const char* what;
    TUserOptionSet given;
    TUserOptionSet kept;
  };
  const std::vector<Case> cases = {
      {"point of sale with invoicing", {HasPOSinterface, HasInvoicing}, {HasPOSinterface, HasInvoicing}},
      {"point of sale alone", {HasPOSinterface}, {}},
      {"stock options stand with invoicing, even without stock",
       {HasInvoicing, HasProduction, HasTagPrint, HasShipment, HasStockDataColl, HasSupplierOrderExpert},
       {HasInvoicing, HasProduction, HasTagPrint, HasShipment, HasStockDataColl, HasSupplierOrderExpert}},
      {"stock without invoicing takes its dependants along",
       {HasAccounting, HasStock, HasStockRepGen, HasSupplierOrderExpert, HasProduction, HasTagPrint, HasShipment,
        HasStockDataColl},
       {HasAccounting}},
      {"back office and scheduler need accounting or invoicing",
       {HasPayroll, HasBackOffice, HasScheduler},
       {HasPayroll}},
      {"back office with accounting", {HasAccounting, HasBackOffice, HasScheduler}, {HasAccounting, HasBackOffice, HasScheduler}},
      {"fixed-asset collector", {HasAccounting, HasFixAssDataColl}, {HasAccounting}},
      {"fixed-asset collector with fixed assets", {HasFixedAssets, HasFixAssDataColl}, {HasFixedAssets, HasFixAssDataColl}},
      {"payroll dependants",
       {HasAccounting, HasPayrollRepGen, HasTimeAttendance, HasPayrollPoints, HasPayItemsImport},
       {HasAccounting, HasPayItemsImport}},
      {"payroll dependants with payroll",
       {HasPayroll, HasPayrollRepGen, HasTimeAttendance, HasPayrollPoints},
       {HasPayroll, HasPayrollRepGen, HasTimeAttendance, HasPayrollPoints}},
      {"installation-wide options are no concern", {HasNetwork, HasLanguageArabic}, {HasNetwork, HasLanguageArabic}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TUserOptionSet options = c.given;
    EXPECT_EQ(CheckOptionsConsistency(options, {}), !(c.kept == c.given));
    EXPECT_EQ(options, c.kept);
  }
}

TEST(OptionConsistency, EachRemovalIsShownOnlyWithAUserName) {
  test::RecordedWarnings services;
  TUserOptionSet options{HasStock, HasTagPrint, HasPOSinterface};
  EXPECT_TRUE(CheckOptionsConsistency(options, {}));
  EXPECT_TRUE(services.warnings.empty());

  options = {HasStock, HasTagPrint, HasPOSinterface};
  EXPECT_TRUE(CheckOptionsConsistency(options, "ADMIN"));
  EXPECT_EQ(services.warnings, (std::vector<std::string>{"User <ADMIN>: has Invoicing Stock-Inventory, but no Invoicing",
                                                         "User <ADMIN>: has Stock Tags-Printing, but no Stock",
                                                         "User <ADMIN>: has Tillwave Back-Office, but no Tillwave"}));
  services.warnings.clear();
  EXPECT_FALSE(CheckOptionsConsistency(options, "ADMIN"));
  EXPECT_TRUE(services.warnings.empty());
}

}  // namespace
}  // namespace kelm
