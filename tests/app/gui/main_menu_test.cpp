// The main menu as the operator meets it: built from the catalogue, wired
// through the launch registry, restricted by the company's modules and the
// group's rights, and reachable by shortcut only when enabled.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QTest>

#include "app/core/group_access_table.h"
#include "app/core/main_menu_catalogue.h"
#include "app/core/menu_items.h"
#include "app/gui/launch_registry.h"
#include "app/gui/main_menu_binding.h"
#include "app/gui/main_side_bar.h"
#include "foundation/debug_mode.h"
#include "foundation/user_settings.h"
#include "support/system_fixture.h"

namespace kelm::test {
namespace {

// The debug mode switched on every day while the object lives.
class DebugModeOn {
 public:
  DebugModeOn()
      : debug_((settings_.WriteInteger(kDebugModeSetting, 0), settings_), [] { return int64_t{46000}; }, false) {
    InstallDebugMode(&debug_);
  }
  ~DebugModeOn() { InstallDebugMode(nullptr); }
  DebugModeOn(const DebugModeOn&) = delete;
  DebugModeOn& operator=(const DebugModeOn&) = delete;

 private:
  InMemoryUserSettings settings_;
  TpDebugMode debug_;
};

QAction* ActionOf(QMainWindow& window, const char* name) { return window.findChild<QAction*>(name); }

// Clicks a side-bar button as the operator does: the tab of its panel, the
// down arrow until the button shows, then the button. False when the bar
// does not show it.
bool ClickSideBarButton(MainSideBar& bar, const std::string& text) {
  bar.show();
  const OutButton* target = bar.Button(text);
  const auto& panels = bar.Model().panels;
  for (int p = 0; p < static_cast<int>(panels.size()); ++p)
    for (int place = 0; place < static_cast<int>(panels[p].visibleButtons.size()); ++place) {
      if (!panels[p].visible || &panels[p].buttons[panels[p].visibleButtons[place]] != target) continue;
      QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.TabRect(p).center());
      while (place > bar.Model().ScrollBottom() && !bar.DownArrowRect().isEmpty())
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.DownArrowRect().center());
      if (bar.ButtonRect(place).isEmpty()) return false;
      QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.ButtonRect(place).center());
      return true;
    }
  return false;
}

const TMenuItem* ModelItem(const TMenuItem& menu, std::string_view name) {
  for (int i = 0; i < menu.Count(); ++i) {
    const TMenuItem& item = menu.Item(i);
    if (item.Name() == name) return &item;
    if (const TMenuItem* found = ModelItem(item, name)) return found;
  }
  return nullptr;
}

// Every item either reaches a registered target or names one the unbuilt
// list keeps, and such an item cannot be clicked.
TEST(MainMenuBinding, EveryItemIsWiredOrListedAsNotBuiltAndTheListedOnesAreDisabled) {
  QMainWindow window;
  auto menu = BuildMainMenu(window);
  const LaunchRegistry& registry = LaunchRegistry::Instance();
  int items = 0;
  for (const MainMenuItem& record : MainMenuCatalogue()) {
    ++items;
    const std::string name(record.name);
    SCOPED_TRACE(name);
    QAction* action = ActionOf(window, name.c_str());
    ASSERT_NE(action, nullptr);
    const TMenuItem* found = ModelItem(menu->Model()->Items(), record.name);
    auto* item = const_cast<TpMenuItem*>(dynamic_cast<const TpMenuItem*>(found));
    ASSERT_NE(item, nullptr);
    if (!MenuKindHasTarget(record.kind)) continue;
    const bool wired = IsMainMenuTargetWired(record.target);
    EXPECT_EQ(registry.IsRegistered(record.target), wired) << record.target;
    EXPECT_EQ(item->AccessRightLink().UserWantEnabled(), wired);
    if (!wired) {
      EXPECT_FALSE(action->isEnabled());
      EXPECT_FALSE(menu->Trigger(name));
    }
  }
  EXPECT_EQ(items, static_cast<int>(MainMenuCatalogue().size()));
  // Captions keep their access keys; the default item of a submenu is bold.
  EXPECT_EQ(ActionOf(window, "MainTools")->text(), "&Tools");
  EXPECT_EQ(ActionOf(window, "MenuQuitAndBackup")->text(), "Quit && &Backup");
  EXPECT_TRUE(ActionOf(window, "Contacts")->font().bold());
  EXPECT_FALSE(ActionOf(window, "ContactList")->font().bold());
  EXPECT_EQ(ActionOf(window, "Calculator")->shortcut(), QKeySequence(Qt::Key_F5));
  EXPECT_TRUE(ActionOf(window, "MainToolsSep1")->isSeparator());
  // The run-time submenus are the catalogue's.
  EXPECT_EQ(menu->CompanyMenu()->objectName(), "ChangeCompanyMenu");
  EXPECT_EQ(menu->GroupMenu()->objectName(), "GroupItemMenu");
  EXPECT_EQ(menu->ValuationMenu()->objectName(), "ValuationMenu");
  EXPECT_EQ(menu->AvailabilitiesMenu()->objectName(), "AvailabilitiesMenu");
  EXPECT_FALSE(menu->SideBar()->isVisibleTo(&window));
}

class MainMenuSystemTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_NE(CreateStandardSystem(), nullptr);
  }
  void Refresh(MainMenuBinding& menu) {
    menu.ApplyOptionsAndAccessRights();
    menu.CheckDisabledConditions();
  }
};

struct RestrictionCase {
  const char* item;
  bool administrator;
  bool visible;
  bool enabled;
};

// The standard company keeps accounting, invoicing and stock in a Lebanese
// installation; group 1 is denied the currencies and reads the banks only.
TEST_P(MainMenuSystemTest, ItemsAreHiddenOrDisabledByModulesRegionAndRights) {
  TTblGroupAccess& rights = TTblGroupAccess::PublicTable();
  rights.WriteAccessRight("KELMMAINFORM\\MENUCURRENCYSELECTOR", AccessReadWrite, "1", AccessHidden);
  rights.WriteAccessRight("KELMMAINFORM\\MENUBANKDEFSELECTOR", AccessReadWrite, "1", AccessReadOnly);
  rights.WriteAccessRight("PHYSINVREP", AccessReadWrite, "1", AccessHidden);  // an identifier of its own
  const RestrictionCase cases[] = {
      {"MainStock", false, true, true},                   // the company has stock
      {"MainPayroll", false, false, false},               // no payroll module
      {"MainHumanResrc", false, false, false},            // no human resources module
      {"MainTools", false, true, true},                   // always accessible
      {"MenuCurrencySelector", false, false, false},      // hidden for the group
      {"MenuCurrencySelector", true, true, false},        // an administrator sees it; not built yet
      {"MenuBankDefSelector", false, true, false},        // read only
      {"MenuPhysicalInventoryReport2", false, false, false},  // right "PhysInvRep" hidden
      {"Operators1", false, false, false},                // administrators only
      {"Operators1", true, true, false},                  // shown to them; not built yet
      {"CreditCards1", true, false, false},               // only in debug mode
      {"VATclosingwizard", false, true, false},           // Lebanon: shown, not built yet
      {"RBCCprfLosKSA", false, false, false},             // Saudi Arabia only
      {"ChangeCompanyMenu", false, true, false},          // disabled with a single company
      {"QuitKELM", false, true, true},
      {"AboutKELM", false, true, true},
      {"MenuQuitAndBackup", false, true, true},
  };
  QMainWindow window;
  auto menu = BuildMainMenu(window);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.item) + (c.administrator ? " (administrator)" : " (clerk)"));
    LogIn(c.administrator ? "BOSS" : "CLERK", c.administrator);
    Refresh(*menu);
    QAction* action = ActionOf(window, c.item);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->isVisible(), c.visible);
    if (c.visible) {
      EXPECT_EQ(action->isEnabled(), c.enabled);
    }
  }
  // The side bar follows its items: "Currencies and Rates" goes with the hidden item.
  LogIn("CLERK", false);
  Refresh(*menu);
  auto* bar = static_cast<MainSideBar*>(menu->SideBar());
  EXPECT_FALSE(bar->Button("Currencies and Rates")->visible);
}

TEST_P(MainMenuSystemTest, AShortcutRunsOnlyAnEnabledItem) {
  int calculators = 0;
  ScopedLaunchTarget calculator("TCalculatorForm", [&](const LaunchRequest&) { ++calculators; });
  LogIn("CLERK", false);
  QMainWindow window;
  auto menu = BuildMainMenu(window);
  Refresh(*menu);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  ASSERT_TRUE(ActionOf(window, "Calculator")->isEnabled());
  QTest::keyClick(&window, Qt::Key_F5);
  EXPECT_EQ(calculators, 1);
  // "Your agenda" (F4) and "Contacts" (F2) open windows not built yet.
  ASSERT_FALSE(ActionOf(window, "YourAgenda1")->isEnabled());
  QTest::keyClick(&window, Qt::Key_F4);
  QTest::keyClick(&window, Qt::Key_F2);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(calculators, 1);

  // The group loses the calculator: its shortcut does nothing any more.
  TTblGroupAccess::PublicTable().WriteAccessRight("KELMMAINFORM\\CALCULATOR", AccessReadWrite, "1", AccessReadOnly);
  Refresh(*menu);
  QTest::keyClick(&window, Qt::Key_F5);
  EXPECT_FALSE(menu->Trigger("Calculator"));
  EXPECT_EQ(calculators, 1);
}

TEST_P(MainMenuSystemTest, QuitClosesTheWindowAndQuitWithBackupAsksTheWindow) {
  LogIn("CLERK", false);
  QMainWindow window;
  auto menu = BuildMainMenu(window);
  Refresh(*menu);
  window.show();
  int backups = 0;
  menu->OnQuitAndBackup = [&] { ++backups; };
  EXPECT_TRUE(menu->Trigger("MenuQuitAndBackup"));
  EXPECT_EQ(backups, 1);
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(menu->Trigger("MainExit")) << "a submenu runs nothing";
  EXPECT_FALSE(menu->Trigger("NoSuchItem"));
  EXPECT_TRUE(menu->Trigger("QuitKELM"));
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(MainMenuOf(window), menu.get());
  menu.reset();
  EXPECT_EQ(MainMenuOf(window), nullptr);
  // What stays of the menu bar reaches nothing.
  ActionOf(window, "AboutKELM")->trigger();
  emit window.findChild<QMenu*>("MainExit")->aboutToShow();
}

TEST_P(MainMenuSystemTest, DebugItemsShowOnlyInDebugModeAndOneSwitchesItOff) {
  LogIn("CLERK", false);
  QMainWindow window;
  auto menu = BuildMainMenu(window);
  Refresh(*menu);
  EXPECT_FALSE(ActionOf(window, "TurnOffDebugMode")->isVisible());
  EXPECT_FALSE(menu->Trigger("TurnOffDebugMode"));
  const DebugModeOn debug;
  ASSERT_TRUE(IsDebugModeActive());
  Refresh(*menu);
  EXPECT_TRUE(ActionOf(window, "TurnOffDebugMode")->isVisible());
  EXPECT_TRUE(ActionOf(window, "resizemainform800x6001")->isEnabled());
  EXPECT_TRUE(menu->Trigger("TurnOffDebugMode"));
  EXPECT_FALSE(IsDebugModeActive());
}

TEST_P(MainMenuSystemTest, SideBarButtonsRunTheirItemsAndFoldAway) {
  int currencies = 0;
  ScopedLaunchTarget selector("TSelectorCurrency", [&](const LaunchRequest&) { ++currencies; });
  LogIn("CLERK", false);
  QMainWindow window;
  auto menu = BuildMainMenu(window);
  Refresh(*menu);
  window.resize(640, 480);
  window.show();
  auto* bar = static_cast<MainSideBar*>(menu->SideBar());
  ASSERT_TRUE(ClickSideBarButton(*bar, "Currencies and Rates"));
  EXPECT_EQ(currencies, 1);
  EXPECT_FALSE(bar->isVisible()) << "the bar folds away after a click";
  // Bound to an item whose window is not built: the item is disabled, the button goes.
  EXPECT_FALSE(ClickSideBarButton(*bar, "Pack and Reindex"));
  EXPECT_FALSE(bar->Button("Pack and Reindex")->visible);
  // The company has no payroll: the Payroll panel goes with its menu.
  EXPECT_FALSE(ClickSideBarButton(*bar, "Employees"));
  // Every panel and button shown: one bound to no item shows faded and a
  // click on it runs nothing; one whose item cannot run is refused by the menu.
  bar->Synchro([](const std::string&, bool& visible, bool& enabled) { visible = enabled = true; });
  for (const char* text : {"Trial Payroll", "Bordereau", "Pack and Reindex"}) {
    ASSERT_TRUE(ClickSideBarButton(*bar, text)) << text;
    EXPECT_EQ(bar->isVisible(), std::string(text) != "Pack and Reindex") << text;
  }
  EXPECT_EQ(currencies, 1);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_P(MainMenuSystemTest, SubmenusAdjustTheirItemsAsTheyOpen) {
  LogIn("CLERK", false);
  QMainWindow window;
  auto menu = BuildMainMenu(window);
  Refresh(*menu);
  auto open = [&](const char* submenu) { emit window.findChild<QMenu*>(submenu)->aboutToShow(); };

  // The phone list shows once phone-list data exist; the SMS gateway only in debug mode.
  open("MainTools");
  EXPECT_FALSE(ActionOf(window, "PhoneList1")->isVisible());
  EXPECT_FALSE(ActionOf(window, "SMSgatewaymanagement")->isVisible());
  KELMsystem()->HasPhoneListData = true;
  open("MainTools");
  EXPECT_TRUE(ActionOf(window, "PhoneList1")->isVisible());
  // A caption that follows the company's modules (the standard company keeps accounting).
  open("MenuRcPmReports");
  EXPECT_EQ(ActionOf(window, "JournalofReceiptsandPayments1")->text(), "journal of &receipts, payments and expenses");

  // The mode switches name what they would do.
  open("HelpTranslationMenuRoot");
  EXPECT_EQ(ActionOf(window, "EnableTranslateModeMenu")->text(), "Enable translate mode");
  EXPECT_EQ(ActionOf(window, "EnableHelpModeMenu")->text(), "Enable help editing mode");
  // Inter-company refresh needs a second company open to the operator.
  open("MainStock");
  EXPECT_FALSE(ActionOf(window, "InterCompanyStockUpdate")->isVisible());
  menu->CompanyMenu()->addAction("&First");
  menu->CompanyMenu()->addAction("&Second");
  open("MainStock");
  EXPECT_TRUE(ActionOf(window, "InterCompanyStockUpdate")->isVisible());
  // Logged users on local files without the network module: hidden.
  open("TechnicalMaintenance1");
  EXPECT_FALSE(ActionOf(window, "MenuLoggedUsers")->isVisible());
  // The SMS gateway follows the debug mode, whatever the company's modules.
  InMemoryUserSettings settings;
  TpDebugMode debug(settings, [] { return int64_t{0}; }, true);
  InstallDebugMode(&debug);
  open("MainTools");
  InstallDebugMode(nullptr);
  EXPECT_TRUE(ActionOf(window, "SMSgatewaymanagement")->isVisible());
  open("MainTools");
  EXPECT_FALSE(ActionOf(window, "SMSgatewaymanagement")->isVisible());

  // A table held open by a window: the Exit menu disables "Quit && Backup" as it opens.
  EXPECT_TRUE(ActionOf(window, "MenuQuitAndBackup")->isEnabled());
  auto held = TpCustomTable::Create<TTblGroupAccess>(KELMsystem()->Tables());
  held->First();
  open("MainExit");
  EXPECT_FALSE(ActionOf(window, "MenuQuitAndBackup")->isEnabled());
  EXPECT_FALSE(menu->Trigger("MenuQuitAndBackup"));
  EXPECT_FALSE(ActionOf(window, "QuitKELM")->isEnabled()) << "quitting waits for the window too";
  held.reset();
  open("MainExit");
  EXPECT_TRUE(ActionOf(window, "MenuQuitAndBackup")->isEnabled());
}

// Nothing the operator can click does nothing. An administrator in debug
// mode, with every submenu opened once (their rules run), meets the most
// items: each one enabled along its path either runs a target the program
// registered or opens a submenu; the same for the side bar's buttons.
TEST_P(MainMenuSystemTest, NoEnabledItemOrButtonIsWithoutEffect) {
  LogIn("BOSS", true);
  const DebugModeOn debug;
  ASSERT_TRUE(IsDebugModeActive());
  QMainWindow window;
  auto menu = BuildMainMenu(window);
  Refresh(*menu);
  for (const MainMenuItem& record : MainMenuCatalogue())
    // The group submenu warns in a window when it has no items: it runs nothing either way.
    if (record.kind == MenuLaunchKind::Submenu && !record.filledAtRunTime)
      emit window.findChild<QMenu*>(QString::fromUtf8(record.name.data(), record.name.size()))->aboutToShow();

  const LaunchRegistry& registry = LaunchRegistry::Instance();
  int usable = 0;
  for (const MainMenuItem& record : MainMenuCatalogue()) {
    const std::string name(record.name);
    SCOPED_TRACE(name);
    if (record.kind == MenuLaunchKind::Submenu || record.kind == MenuLaunchKind::Separator) continue;
    if (!menu->Usable(name)) continue;
    ++usable;
    EXPECT_TRUE(ActionOf(window, name.c_str())->isEnabled()) << "the Qt item shows what the model decided";
    EXPECT_TRUE(MenuKindHasTarget(record.kind) && registry.IsRegistered(record.target)) << record.target;
  }
  EXPECT_GE(usable, 1) << "the walk reached the wired items";
  // The commands of the issue that used to sit enabled and do nothing.
  for (const char* name : {"Calendar", "HelpTopics1", "MenuConvertOpeningBalancestoVoucher", "ArchiveaPeriod1"}) {
    EXPECT_FALSE(ActionOf(window, name)->isEnabled()) << name;
    EXPECT_FALSE(menu->Trigger(name)) << name;
  }

  // In step with the menu as the submenus left it, a bound button of a shown
  // panel shows exactly when its item can run.
  menu->SynchroSideBar();
  auto* bar = static_cast<MainSideBar*>(menu->SideBar());
  const auto panels = MainSideBarPanels();
  for (std::size_t p = 0; p < panels.size(); ++p) {
    const QAction* menuAction = ActionOf(window, std::string(panels[p].menu).c_str());
    EXPECT_EQ(bar->Model().panels[p].visible, menuAction->isVisible() && menuAction->isEnabled()) << panels[p].caption;
    if (!bar->Model().panels[p].visible) continue;
    for (const SideBarButton& b : panels[p].buttons) {
      const OutButton* button = bar->Button(std::string(b.text));
      ASSERT_NE(button, nullptr) << b.text;
      if (!b.item.empty()) {
        EXPECT_EQ(button->visible, menu->Usable(std::string(b.item))) << b.text;
      }
    }
  }
  EXPECT_TRUE(bar->Button("Trial Payroll")->menuItem.empty()) << "bound to no item: it runs nothing";
}

KELM_INSTANTIATE_ENGINE_TESTS(MainMenuSystemTest);

}  // namespace
}  // namespace kelm::test
