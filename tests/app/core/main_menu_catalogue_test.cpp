#include "app/core/main_menu_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/kelm_user_options.h"

namespace kelm {
namespace {

using K = MenuLaunchKind;

bool Contains(std::span<const std::string_view> list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// True when `name` lies at any depth under the menu `ancestor`.
bool IsUnder(std::string_view name, std::string_view ancestor) {
  for (const MainMenuItem* item = FindMainMenuItem(name); item && !item->parent.empty();
       item = FindMainMenuItem(item->parent))
    if (item->parent == ancestor) return true;
  return false;
}

TEST(MainMenuCatalogue, NamesAreUniqueAndEveryParentIsAnEarlierSubmenu) {
  std::set<std::string_view> names;
  std::vector<std::string_view> open;  // the chain of submenus above the current item
  for (const auto& item : MainMenuCatalogue()) {
    EXPECT_FALSE(item.name.empty());
    EXPECT_TRUE(names.insert(item.name).second) << "duplicate " << item.name;
    // Menu order is depth first: the parent is one of the submenus still open.
    while (!open.empty() && open.back() != item.parent) open.pop_back();
    if (!item.parent.empty()) {
      ASSERT_FALSE(open.empty()) << item.name << " comes outside its parent " << item.parent;
      const MainMenuItem* parent = FindMainMenuItem(item.parent);
      ASSERT_NE(parent, nullptr) << item.name;
      EXPECT_EQ(parent->kind, K::Submenu) << item.name << " under " << item.parent;
    }
    if (item.kind == K::Submenu) open.push_back(item.name);
  }
  EXPECT_EQ(FindMainMenuItem("NoSuchItem"), nullptr);
}

TEST(MainMenuCatalogue, CaptionsSeparatorsAndSubmenusAreConsistent) {
  std::map<std::string_view, int> children, defaults;
  for (const auto& item : MainMenuCatalogue()) {
    ++children[item.parent];
    if (item.isDefault) ++defaults[item.parent];
  }
  std::set<std::string_view> shortcuts;
  for (const auto& item : MainMenuCatalogue()) {
    SCOPED_TRACE(std::string(item.name));
    EXPECT_FALSE(item.caption.empty());
    EXPECT_EQ(item.caption == "-", item.kind == K::Separator);
    // A submenu has items, unless the window fills it at run time.
    EXPECT_EQ(item.kind == K::Submenu, children.count(item.name) > 0 || item.filledAtRunTime);
    EXPECT_TRUE(item.onOpening.empty() || item.kind == K::Submenu);
    EXPECT_TRUE(!item.filledAtRunTime || item.kind == K::Submenu);
    EXPECT_TRUE(item.windowCaption.empty() || MenuKindHasTarget(item.kind));
    EXPECT_TRUE(!item.asModal || item.kind == K::Child);
    if (!item.shortcut.empty()) {
      EXPECT_TRUE(shortcuts.insert(item.shortcut).second);
    }
    // An "&" is either an access key or doubled into a literal ampersand.
    const std::string_view c = item.caption;
    for (std::size_t i = 0; i < c.size(); ++i)
      if (c[i] == '&') {
        ASSERT_LT(i + 1, c.size());
        if (c[i + 1] == '&') ++i;
      }
  }
  for (const auto& [parent, count] : defaults) EXPECT_EQ(count, 1) << parent;
}

TEST(MainMenuCatalogue, RequiredOptionsFillTheirSlotsInOrderWithoutRepeats) {
  for (const auto& item : MainMenuCatalogue()) {
    SCOPED_TRACE(std::string(item.name));
    bool gap = false;
    std::set<TKELMuserOption> seen;
    for (auto option : item.needs.options) {
      if (option == UserOptionNone) {
        gap = true;
        continue;
      }
      EXPECT_FALSE(gap) << "a filled slot after an empty one";
      EXPECT_TRUE(seen.insert(option).second);
      const bool installationOption = option >= kFirstGlobalOption && option <= kLastGlobalOption;
      const bool companyOption = option >= kFirstCompanyOption && option <= kLastCompanyOption;
      EXPECT_TRUE(installationOption || companyOption) << option;
    }
  }
}

// Every click reaches a target the program has wired or one the unbuilt list
// still names; the lists name nothing else and nothing twice.
TEST(MainMenuCatalogue, EveryTargetIsEitherWiredOrListedAsUnbuilt) {
  const auto wired = MainMenuWiredTargets();
  const auto unbuilt = MainMenuUnbuiltTargets();
  std::set<std::string_view> used;
  for (const auto& item : MainMenuCatalogue()) {
    SCOPED_TRACE(std::string(item.name));
    if (!MenuKindHasTarget(item.kind)) {
      EXPECT_TRUE(item.target.empty());
      continue;
    }
    ASSERT_FALSE(item.target.empty());
    used.insert(item.target);
    EXPECT_NE(Contains(wired, item.target), Contains(unbuilt, item.target)) << item.target;
    EXPECT_EQ(IsMainMenuTargetWired(item.target), Contains(wired, item.target));
    if (item.kind == K::Command) {
      const MainMenuItem* owner = FindMainMenuItem(item.target);
      ASSERT_NE(owner, nullptr);
      EXPECT_EQ(owner->kind, K::Command);
    }
    if (!item.titledBy.empty()) {
      EXPECT_NE(FindMainMenuItem(item.titledBy), nullptr) << item.titledBy;
    }
  }
  std::set<std::string_view> listed;
  for (auto list : {wired, unbuilt})
    for (auto target : list) {
      EXPECT_TRUE(listed.insert(target).second) << "listed twice: " << target;
      EXPECT_TRUE(used.count(target)) << "no item opens " << target;
    }
}

// An item without a command is listed, so that the window greys it out and
// the list shows what is still to build; the list names nothing else.
TEST(MainMenuCatalogue, EveryItemWithoutACommandIsListed) {
  const auto listed = MainMenuItemsWithoutCommand();
  std::set<std::string_view> seen;
  for (std::string_view name : listed) {
    EXPECT_TRUE(seen.insert(name).second) << "listed twice: " << name;
    const MainMenuItem* item = FindMainMenuItem(name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(item->kind, K::NoCommand) << name;
  }
  for (const auto& item : MainMenuCatalogue())
    if (item.kind == K::NoCommand) {
      EXPECT_TRUE(Contains(listed, item.name)) << item.name;
    }
}

TEST(MainMenuCatalogue, QuitAboutAndDeveloperCommandsAreWired) {
  for (std::string_view name : {"QuitKELM", "MenuQuitAndBackup", "AboutKELM", "developerAbort1",
                                "resizemainform800x6001", "TurnOffDebugMode"}) {
    const MainMenuItem* item = FindMainMenuItem(name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_TRUE(IsMainMenuTargetWired(item->target)) << name;
  }
  EXPECT_FALSE(IsMainMenuTargetWired("TSelectorChart"));
  EXPECT_FALSE(IsMainMenuTargetWired(""));
}

struct TopLevelCase {
  std::string_view name;
  std::string_view caption;
  MenuRequiredOptions needs;
  MenuAccessMode access;
  int tag;
  bool localized;
};

TEST(MainMenuCatalogue, ElevenTopLevelMenusInMenuOrder) {
  using M = MenuAccessMode;
  const TopLevelCase cases[] = {
      {"MainAccounting", "&Accounting", Needs(HasAccounting, HasInvoicing), M::GroupControl, 0, true},
      {"MenuBtnBdgtAcct", "الموازنة", Needs(HasGovBudgeting), M::GroupControl, 0, false},
      {"MainStock", "&Stock", Needs(HasInvoicing), M::GroupControl, 0, true},
      {"MainProductionJobs", "P&roduction", Needs(HasProduction), M::GroupControl, 0, true},
      {"MainFixedAssets", "&Fixed-assets", Needs(HasFixedAssets), M::GroupControl, 0, true},
      {"MainHumanResrc", "H&uman resources", Needs(HasHumanResources), M::GroupControl, 0, true},
      {"MainPayroll", "&Payroll", Needs(HasPayroll), M::GroupControl, 0, true},
      {"MainTools", "&Tools", {}, M::AlwaysAccessible, 0, true},
      {"MainCompany", "&Company", {}, M::GroupControl, 0, true},
      {"MainHelp", "&Help", {}, M::AlwaysAccessible, 88, true},
      {"MainExit", "E&xit", {}, M::AlwaysAccessible, 0, true},
  };
  std::vector<std::string_view> topLevel;
  for (const auto& item : MainMenuCatalogue())
    if (item.parent.empty()) topLevel.push_back(item.name);
  ASSERT_EQ(topLevel.size(), std::size(cases));
  const auto declared = MainMenuTopLevel();
  ASSERT_EQ(declared.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(std::string(c.name));
    EXPECT_EQ(topLevel[i], c.name);
    EXPECT_EQ(declared[i], c.name);
    const MainMenuItem* item = FindMainMenuItem(c.name);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->caption, c.caption);
    EXPECT_EQ(item->kind, K::Submenu);
    EXPECT_EQ(item->needs.options, c.needs.options);
    EXPECT_EQ(item->access, c.access);
    EXPECT_EQ(item->tag, c.tag);
    EXPECT_EQ(item->localized, c.localized);
  }
}

struct ItemCase {
  std::string_view name;
  std::string_view parent;
  std::string_view caption;
  MenuLaunchKind kind;
  std::string_view target;
  std::string_view arguments;
  std::string_view rightId = {};
  MenuRequiredOptions needs = {};
  TUserFiscalRegion region = usrRegionAny;
  MenuAccessMode access = MenuAccessMode::GroupControl;
  MenuDisabledIf disabledIf = {};
  bool isDefault = false;
};

TEST(MainMenuCatalogue, ItemsFromEveryMenuReadAsListed) {
  using M = MenuAccessMode;
  const ItemCase cases[] = {
      // Accounting
      {"MenuNewVoucher", "MenuAccountingVoucher", "&New voucher", K::EditorNew, "TVoucherEditor.VoucherNew",
       "no template, not reversed, not modal", {}, Needs(HasAccounting)},
      {"MenuReceiptPaymentMain", "MainAccounting", "&Receipts && Payments", K::Submenu, "", "", {},
       Needs(HasAccounting, HasInvoicing)},
      {"NewPaymentorder1", "MenuReceiptPaymentMain", "New Payment-&order", K::EditorNew,
       "TPaymentOrderForm.PaymentOrderNew", ""},
      {"RenumberDebitNotes1", "MenuDbCrMaintenance", "Renumber &Debit-Notes", K::Routine, "TRenumberForm.LaunchDocType",
       "TTblDebitCreditNoteDoc, dtDebitNote"},
      {"RenumberCreditNotes1", "MenuDbCrMaintenance", "Renumber &Credit-Notes", K::Routine,
       "TRenumberForm.LaunchDocType", "TTblDebitCreditNoteDoc, dtCreditNote"},
      {"ChequesManagement", "MenuChequesAndCreditSlips", "Cheque &management", K::Child, "TChequeManagementForm", "",
       {}, Needs(HasAccounting, HasFixedAssets, HasInvoicing), usrRegionAny, M::GroupControl, {}, true},
      {"ChqReviewAndReprint", "MenuChequesAndCreditSlips", "Re&view and Reprint", K::Command, "ChqReviewAndReprint",
       "if the operator holds at least one of the semaphore rights "
       "semAllowViewingChequesDepositedInReviewAndReprintForm, "
       "semAllowViewingChequesRejectedInReviewAndReprintForm and "
       "semAllowViewingChequesDestroyedInReviewAndReprintForm (OperatorHasAccessOnThisSemphRight), "
       "TComDocBrowseForm.ComDocBrowse on TChequeBrowseForm (empty serial ID); else the warning \"you are not "
       "allowed to view any of the cheques document types\""},
      {"CreditCards1", "MainAccounting", "Credit-Cards", K::Submenu, "", "", {}, Needs(HasAccounting), usrRegionAny,
       M::IfDebugModeActive},
      {"Reviewandreprint2", "CreditCards1", "&Review and reprint", K::NoCommand, "", ""},
      {"VATclosingwizard", "MenuAccountingOthers", "&VAT closing wizard", K::Routine,
       "TWizardForm.LaunchWizardModal on TFVATWizard", "", {}, Needs(HasAccounting), usrRegionLebanon},
      {"ExportbalancetoBAYANAT202", "GeneralAccounting1", "&Export balance to BAYANAT", K::Command,
       "ExportbalancetoBAYANAT201", "same command as ExportbalancetoBAYANAT201", {}, {}, usrRegionLebanon},
      {"RBCCprfLosKSA", "GeneralAccounting1", "Cost Center Profit && Loss", K::Report,
       "TReportCostCenterExpenseProfit", "", {}, {}, usrRegionSaudiArabia},
      {"RepGen", "Reports1", "QEX e&xpert KELM language", K::Modal, "TFReportGenerator", "", "QEXGEN",
       Needs(HasQEXexpertKELMlanguage)},
      // Stock: documents, masters and analysis
      {"NewSalesInvoice1", "SalesReturnInvoices1", "New &sales invoice", K::EditorNew,
       "TFInvoiceReturnClient.InvoiceReturnNew", "empty serial ID", {}, {}, usrRegionAny, M::GroupControl, {}, true},
      {"Newdelivery1", "SalesReturnInvoices1", "New stock &delivery", K::EditorNew,
       "TStkTransferForm.ShowTransferFormNew", "stDeliveryOfGoods", "DeliveryMenu", Needs(HasStock)},
      {"Purchase1", "MainStock", "&Purchase", K::Submenu, "", "", {}, Needs(HasStock, HasInvoicing)},
      {"Supplierquotation", "MainStock", "S&upplier quotations", K::Submenu, "", "", {}, {}, usrRegionAny,
       M::IfDebugModeActive},
      {"RenumberAllocOnPch", "RenumberingStock1", "renumber allocations on purchases", K::Command,
       "RenumberAllocOnPch",
       "after the allocation check, TRenumberForm.LaunchDocType (TTblCashManagementDoc, dtAllocationOnPch)", {},
       Needs(HasStock)},
      // Stock: reports and maintenance
      {"renumberreturnfromclients1", "RenumberingStock1", "renumber returns from clients", K::Routine,
       "TRenumberForm.LaunchDocType", "TTblStkDoc, dtInvoice, sub-type stReturnClientOnly"},
      {"InterCompanyStockUpdate", "Maintenance2", "Inter-company stock &refresh", K::Routine,
       "TWizardForm.LaunchWizardModal on TInterCompanyRefresh", "", {}, Needs(HasStock), usrRegionAny,
       M::GroupControl, {.singleCompany = true}},
      {"ReportGenerator1", "MainStock", "Report &generator", K::Routine,
       "TTSelectorReportGenerator.LaunchReportGenerator", "", {}, Needs(HasStockRepGen)},
      {"MenuPhysicalInventoryReport2", "Control1", "Physical &inventory control", K::Report, "TReportPhysicalInventory",
       "", "PhysInvRep", Needs(HasStock)},
      // Budget, production, fixed assets, human resources
      {"menuBtnHawaletSarf", "MenuBtnBdgtAcct", "إ نشاء حوالة صرف", K::EditorNew, "TGovXHawaletSaref.HawaletSarfNew",
       "dtHawaletAlSaref"},
      {"NewJob1", "Jobs1", "&New production job", K::EditorNew, "TStkProductionForm.ProductionJobNew",
       "empty serial ID, no formula, quantity 1", {}, {}, usrRegionAny, M::GroupControl, {}, true},
      {"refreshcosts", "maintenance3", "&Refresh costs from formulas", K::Modal, "TfrmRefreshCostsFromFormulas", "",
       {}, Needs(HasInvoicing)},
      {"BusinessUnits2", "others3", "&Business Units", K::Routine, "TSelectorBusUnit.LaunchBusinessForm",
       "not for employees", {}, {}, usrRegionAny, M::IfDebugModeActive},
      {"Renumbertransfer", "Maintenance6", "Renumber &transfer", K::Routine, "TRenumberForm.LaunchDocType",
       "TTblFxaDoc, fdtTransfer"},
      {"NewEvaluation1", "Evaluation1", "&New  evaluation", K::EditorNew, "TEvaluationForm.ShowEvaluationForm",
       "new evaluation"},
      // Payroll
      {"Import1", "MainPayroll", "Import a&ttendance file", K::Child, "TAttendanceImport", "", {},
       Needs(HasTimeAttendance)},
      {"Scheduleofcontributions1", "Socialsecurity1", "Schedule of &contributions", K::Report, "TReportNigerNSSF", "",
       {}, {}, usrRegionNigeria},
      {"R71", "OfficialReports", "R&7", K::Routine, "TReportOffDoc.LaunchOfficialReport", "ReportR7, printed empty"},
      {"Renumberingpay1", "Maintenance4", "&Renumbering payroll", K::Routine, "TRenumberForm.Launch", "TTblPayDoc",
       {}, {}, usrRegionAny, M::IfDebugModeActive},
      // Tools, company, help, exit
      {"Operators1", "AdministrativeMaintenance1", "&Operators", K::Child, "TSelectorOperator", "", {}, {},
       usrRegionAny, M::AdministratorOnly},
      {"SMSgatewaymanagement", "MainTools", "&SMS Gateway", K::Child, "TSmsGatewayForm", "", {},
       Needs(HasSMSGateway)},
      {"MenuBankDefSelector", "MainTools", "&Banks, branches", K::Child, "TSelectorBankDef", "", {},
       Needs(HasAccounting, HasInvoicing, HasPayroll)},
      {"DeleteLocks", "TechnicalMaintenance1", "Delete all locks", K::Routine, "TTblNetLocks.DeleteAllLocks",
       "with questions and messages, except the operator log-in locks"},
      {"ChangeCompanyMenu", "MainCompany", "Select &Company", K::Submenu, "", "", {}, {}, usrRegionAny,
       M::AlwaysAccessible, {.singleCompany = true}},
      {"Modifycompanyoptions1", "Maintenance1", "Company &Options", K::Command, "Modifycompanyoptions1",
       "TpCompany.EditCompanyOptions on the current company, then the company submenu is rebuilt "
       "(TKELMmainForm.UpdateChangeCompanyMenu)",
       {}, {}, usrRegionAny, M::AdministratorOnly, {.companyTableOpen = true}},
      {"AboutKELM", "MainHelp", "&About KELM", K::Routine, "TAboutKELMform.Launch", ""},
      {"MenuQuitAndBackup", "MainExit", "Quit && &Backup", K::Command, "MenuQuitAndBackup", "quit with backup", {},
       {}, usrRegionAny, M::GroupControl, {.globalTableOpen = true, .companyTableOpen = true}},
      {"Dumpmenu1", "DebugRootMenu", "Dump menu", K::Command, "Dumpmenu1",
       "writes the main menu out (DumpMainMenu) and tells \"Menu dumped successfully\" or \"Failed to dump menu\"",
       {}, {}, usrRegionAny, M::IfDebugModeActive},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    const MainMenuItem* item = FindMainMenuItem(c.name);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->parent, c.parent);
    EXPECT_EQ(item->caption, c.caption);
    EXPECT_EQ(item->kind, c.kind);
    EXPECT_EQ(item->target, c.target);
    EXPECT_EQ(item->arguments, c.arguments);
    EXPECT_EQ(item->rightId, c.rightId);
    EXPECT_EQ(item->needs.options, c.needs.options);
    EXPECT_EQ(item->region, c.region);
    EXPECT_EQ(item->access, c.access);
    EXPECT_EQ(item->disabledIf.globalTableOpen, c.disabledIf.globalTableOpen);
    EXPECT_EQ(item->disabledIf.companyTableOpen, c.disabledIf.companyTableOpen);
    EXPECT_EQ(item->disabledIf.singleCompany, c.disabledIf.singleCompany);
    EXPECT_EQ(item->isDefault, c.isDefault);
  }
}

TEST(MainMenuCatalogue, WindowCaptionsTitlesAndRunTimeDetails) {
  const auto* responsibles = FindMainMenuItem("Responsibles");
  ASSERT_NE(responsibles, nullptr);
  EXPECT_EQ(responsibles->windowCaption, "Responsibles for stock");
  const auto* fxaProps = FindMainMenuItem("properties2");
  ASSERT_NE(fxaProps, nullptr);
  EXPECT_TRUE(fxaProps->asModal);
  EXPECT_EQ(fxaProps->windowCaption, "fixed assets properties");
  const auto* costMonthly = FindMainMenuItem("Employeesmonthlyexpenses1");
  ASSERT_NE(costMonthly, nullptr);
  EXPECT_EQ(costMonthly->windowCaption, "Cost of employees, monthly");
  EXPECT_EQ(costMonthly->arguments, "by sub-roll");
  // Titles borrowed from another item's caption.
  EXPECT_EQ(FindMainMenuItem("Availablecheques1")->titledBy, "AvailableCheques");
  EXPECT_EQ(FindMainMenuItem("miAccRptTaxGroups")->titledBy, "miStkRptTaxGroups");
  EXPECT_EQ(FindMainMenuItem("VATonCr1")->titledBy, "VATonCr1");
  EXPECT_TRUE(FindMainMenuItem("JournalNew")->titledBy.empty());
  // Arabic captions are shown as written; English ones pass through translation.
  EXPECT_FALSE(FindMainMenuItem("N1011")->localized);
  EXPECT_EQ(FindMainMenuItem("N1011")->caption, "ر10/ت  ");
  EXPECT_TRUE(FindMainMenuItem("R31")->localized);
  // Submenus the window fills itself.
  EXPECT_TRUE(FindMainMenuItem("GroupItemMenu")->filledAtRunTime);
  EXPECT_EQ(FindMainMenuItem("GroupItemMenu")->tag, 1);
  EXPECT_NE(FindMainMenuItem("GroupItemMenu")->onOpening.find("\"You have no group defined as table of values\""),
            std::string_view::npos);
  EXPECT_EQ(FindMainMenuItem("YourAgenda1")->shortcut, "F4");
  EXPECT_EQ(FindMainMenuItem("Calendar")->kind, K::NoCommand);
}

TEST(MainSideBar, SevenPanelsWhoseButtonsRunItemsOfTheirMenu) {
  const auto panels = MainSideBarPanels();
  const std::vector<std::pair<std::string_view, std::size_t>> expected = {
      {"Accounting", 8}, {"Stock", 7},   {"Production", 2}, {"Fixed-Assets", 2},
      {"Payroll", 6},    {"Human resources", 2}, {"Tools", 7},
  };
  ASSERT_EQ(panels.size(), expected.size());
  std::vector<std::string_view> unbound;
  for (std::size_t i = 0; i < panels.size(); ++i) {
    const auto& panel = panels[i];
    SCOPED_TRACE(std::string(panel.caption));
    EXPECT_EQ(panel.caption, expected[i].first);
    EXPECT_EQ(panel.buttons.size(), expected[i].second);
    EXPECT_TRUE(Contains(MainMenuTopLevel(), panel.menu));
    for (const auto& button : panel.buttons) {
      if (button.item.empty()) {
        unbound.push_back(button.text);
        continue;
      }
      EXPECT_TRUE(IsUnder(button.item, panel.menu)) << button.text << " -> " << button.item;
    }
  }
  EXPECT_EQ(unbound, (std::vector<std::string_view>{"Trial Payroll", "Bordereau"}));
  EXPECT_EQ(panels[1].fontColor, 0u);                  // Stock writes in black
  EXPECT_EQ(panels[5].gradientStart, 8421504u);        // Human resources starts grey
  EXPECT_EQ(panels[6].gradientEnd, 8421504u);          // Tools ends grey
  EXPECT_EQ(panels[0].buttons[7].imageIndex, 20);      // "Scheduler"
  EXPECT_EQ(panels[0].buttons[7].item, "browsescheduler1");
}

}  // namespace
}  // namespace kelm
