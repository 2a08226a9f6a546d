#include "app/core/main_menu_catalogue.h"

#include <unordered_map>
#include <vector>

#include "app/core/main_menu_parts.h"

namespace kelm {

namespace {

constexpr std::string_view kTopLevel[] = {
    "MainAccounting", "MenuBtnBdgtAcct", "MainStock", "MainProductionJobs", "MainFixedAssets", "MainHumanResrc",
    "MainPayroll",    "MainTools",       "MainCompany", "MainHelp",         "MainExit",
};

std::vector<MainMenuItem> JoinMenus() {
  using namespace main_menu_parts;
  std::vector<MainMenuItem> all;
  for (auto part : {AccountingMenu(), BudgetMenu(), StockMenu(), ProductionMenu(), FixedAssetsMenu(),
                    HumanResourcesMenu(), PayrollMenu(), ToolsMenu(), CompanyMenu(), HelpMenu(), ExitMenu()})
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

const std::vector<MainMenuItem>& Catalogue() {
  static const std::vector<MainMenuItem> items = JoinMenus();
  return items;
}

// Colours of the platform: blue * 65536 + green * 256 + red.
constexpr std::uint32_t kWhite = 16777215;
constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kGrey = 8421504;

constexpr SideBarButton kAccountingButtons[] = {
    {"New Voucher", 0, "MenuNewVoucher"},
    {"Vouchers Review", 29, "MenuReviewVoucher"},
    {"New Receipt", 1, "MenuNewReceipt"},
    {"New Payment", 2, "MenuNewPayment"},
    {"Cheques Management", 8, "ChequesManagement"},
    {"Chart of Accounts", 14, "MenuChartAcctSelector"},
    {"Auxiliary Accounts", 15, "MenuAuxilAcctSelector"},
    {"Scheduler", 20, "browsescheduler1"},
};
constexpr SideBarButton kStockButtons[] = {
    {"Stock Items", 23, "StockItems1"},       {"Client Order", 27, "newsalesorder1"},
    {"Sales Invoice", 22, "NewSalesInvoice1"}, {"Delivery voucher", 28, "Delivery1"},
    {"Purchase Invoice", 26, "NewPurchase1"},  {"stock departments", 25, "Departments1"},
    {"sub-references", 24, "SubReferences1"},
};
constexpr SideBarButton kProductionButtons[] = {
    {"Production Jobs", 30, "ReviewReprintJobs"},
    {"Production Formulas", 31, "ProdFormulas"},
};
constexpr SideBarButton kFixedAssetsButtons[] = {
    {"Fixed Assets Items", 9, "FixedAssetItems"},
    {"Fixed Assets Groups", 10, "Groups1"},
};
// "Trial Payroll" and "Bordereau" are bound to no item yet: they show greyed out.
constexpr SideBarButton kPayrollButtons[] = {
    {"Employees", 3, "Employees1"},      {"Attendance", 4, "Presencesheet1"}, {"Trial Payroll", 5, ""},
    {"Generating Pay", 6, "Generating1"}, {"Official Rules", 7, "PayOffRules"}, {"Bordereau", 21, ""},
};
constexpr SideBarButton kHumanResourcesButtons[] = {
    {"Employees / Applicants", 3, "EmployeesApplicants1"},
    {"Evaluation", 32, "reviewandreprint7"},
};
constexpr SideBarButton kToolsButtons[] = {
    {"Pack and Reindex", 11, "ReIndexFilesForm"},   {"Certify Data Files", 12, "CertifyForm"},
    {"Operators", 19, "Operators1"},                {"Currencies and Rates", 18, "MenuCurrencySelector"},
    {"Printer Paper Forms", 13, "paperformsforprinters1"}, {"Back Office", 16, "ImportfromBackoffice1"},
    {"SMS gateway setup", 17, "SMSgatewaymanagement"},
};

constexpr SideBarPanel kSideBar[] = {
    {"Accounting", "MainAccounting", 12895232, 8947712, kWhite, kAccountingButtons},
    {"Stock", "MainStock", 10993615, 8101815, kBlack, kStockButtons},
    {"Production", "MainProductionJobs", 5350050, 3962743, kWhite, kProductionButtons},
    {"Fixed-Assets", "MainFixedAssets", 12615808, 10309455, kWhite, kFixedAssetsButtons},
    {"Payroll", "MainPayroll", 7566265, 4671373, kWhite, kPayrollButtons},
    {"Human resources", "MainHumanResrc", kGrey, 11075583, kWhite, kHumanResourcesButtons},
    {"Tools", "MainTools", 10987431, kGrey, kWhite, kToolsButtons},
};

}  // namespace

std::span<const MainMenuItem> MainMenuCatalogue() { return Catalogue(); }

std::span<const std::string_view> MainMenuTopLevel() { return kTopLevel; }

const MainMenuItem* FindMainMenuItem(std::string_view name) {
  static const auto index = [] {
    std::unordered_map<std::string_view, const MainMenuItem*> byName;
    for (const auto& item : Catalogue()) byName.emplace(item.name, &item);
    return byName;
  }();
  auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

std::span<const SideBarPanel> MainSideBarPanels() { return kSideBar; }

}  // namespace kelm
