// Menus: items hidden by module options, rights, applicability and disabled
// conditions, separators collapsed, sub-menus with nothing visible hidden,
// the program's own disabling kept; and the usage options themselves.
#include "app/core/menu_items.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/core/company.h"
#include "foundation/debug_mode.h"
#include "foundation/errors.h"
#include "foundation/user_settings.h"
#include "rights_test_support.h"

namespace kelm::test {
namespace {

// The visible items of a menu, "~" after a disabled one, sub-items in brackets.
std::string Shown(const TMenuItem& menu) {
  std::string out;
  for (int i = 0; i < menu.Count(); ++i) {
    const TMenuItem& item = menu.Item(i);
    if (!item.Visible()) continue;
    if (!out.empty()) out += ' ';
    out += item.IsBar() ? std::string("-") : item.Name();
    if (!item.Enabled() && !item.IsBar()) out += '~';
    const std::string sub = Shown(item);
    if (!sub.empty()) out += "[" + sub + "]";
  }
  return out;
}

class MenuTest : public RightsTableTest {
 public:
  using RightsTableTest::context_;
  using RightsTableTest::Store;

 protected:
  void SetUp() override {
    RightsTableTest::SetUp();
    if (IsSkipped()) return;
    context_.companyOptions = {HasAccounting};
    Build();
  }

  TpMenuItem& Add(TMenuItem& parent, const std::string& name, bool handler = true) {
    auto& item = parent.AddItem<TpMenuItem>(name, name == "-" ? "-" : "&" + name);
    if (handler) item.OnClick = [this, name] { clicked += name + " "; };
    return item;
  }
  void Bar(TMenuItem& parent, const std::string& name) {
    auto& item = parent.AddItem<TpMenuItem>(name, "-");
    item.Loaded();
  }

  // File: Open - Close(single company disables) - ;  Stock: Items(stock) Invoice(stock or invoicing);
  // Tools: Rights(administrator) Draft(no handler) Local(Lebanon) Customer(installation "ACME");
  // Extra: Hidden(not applicable)
  void Build() {
    TMenuItem& root = menu_.Items();
    auto& file = Add(root, "File", false);
    open_ = &Add(file, "Open");
    Bar(file, "Sep1");
    close_ = &Add(file, "Close");
    close_->UsageOptions.DisabledIfAny = {mdSingleCompany, mdGlobalTableOpen};
    Bar(file, "Sep2");
    Bar(file, "Sep3");
    auto& stock = Add(root, "Stock", false);
    Add(stock, "Items").UsageOptions.SetOptionRequiredAny1(HasStock);
    auto& invoice = Add(stock, "Invoice");
    invoice.UsageOptions.SetOptionRequiredAny1(HasStock);
    invoice.UsageOptions.SetOptionRequiredAny2(HasInvoicing);
    auto& tools = Add(root, "Tools", false);
    Bar(tools, "Sep4");
    Add(tools, "Rights").SetAccessRightMode(armAdministratorOnly);
    Add(tools, "Draft", false);
    Add(tools, "Local").UsageOptions.UserRegionRestrict = usrRegionLebanon;
    Add(tools, "Customer").UsageOptions.SetUserCodeRestrict("acme, beta");
    auto& extra = Add(root, "Extra", false);
    Add(extra, "Gone").Applicable = false;
  }

  TpMainMenu menu_{"MainForm"};
  TpMenuItem* open_ = nullptr;
  TpMenuItem* close_ = nullptr;
  std::string clicked;
};

TEST_P(MenuTest, TheWalksShowWhatOptionsRightsAndConditionsAllow) {
  struct Case {
    const char* label;
    std::function<void(MenuTest&)> setUp;
    const char* shown;
  } cases[] = {
      {"clerk in an accounting company", [](MenuTest&) {}, "File[Open - Close]"},
      {"stock company", [](MenuTest& t) { t.context_.companyOptions = {HasStock}; },
       "File[Open - Close] Stock[Items Invoice]"},
      {"invoicing company sees what needs either module",
       [](MenuTest& t) { t.context_.companyOptions = {HasInvoicing}; },
       "File[Open - Close] Stock[Invoice]"},
      {"administrator", [](MenuTest& t) { t.context_.Login("03", true); },
       "File[Open - Close] Tools[Rights]"},
      {"one company and open global tables disable Close",
       [](MenuTest& t) { t.context_.preventing = {mdSingleCompany}; }, "File[Open - Close~]"},
      {"the installation named in the restriction",
       [](MenuTest& t) { t.context_.userCode = "Beta"; }, "File[Open - Close] Tools[Customer]"},
      {"an installation in Lebanon", [](MenuTest& t) { t.context_.fiscalRegion = usrRegionLebanon; },
       "File[Open - Close] Tools[Local]"},
      {"Open read only for group 03",
       [](MenuTest& t) { t.Store("MAINFORM\\OPEN", "WWRWWWWWWWWWWWWWWWWWWWWW"); }, "File[Open~ - Close]"},
      {"Open and Close hidden: the separator between them goes",
       [](MenuTest& t) {
         t.Store("MAINFORM\\OPEN", "WWXWWWWWWWWWWWWWWWWWWWWW");
         t.Store("MAINFORM\\CLOSE", "WWXWWWWWWWWWWWWWWWWWWWWW");
       },
       ""},
      {"File read only greys its items and is not opened", [](MenuTest& t) { t.Store("MAINFORM\\FILE", "WWRWWWWWWWWWWWWWWWWWWWWW"); },
       "File~[Open~ - Close~ - -]"},
      {"nobody logged in", [](MenuTest& t) { t.context_.currentOperator.ClearLogged(); }, ""},
  };
  // Customer is restricted to other installations, Local to Lebanon; a
  // disabled menu is not walked for its conditions (it cannot be opened).
  for (const Case& c : cases) {
    ASSERT_TRUE(Rights()->ZapTable());
    context_.Login("03");
    context_.companyOptions = {HasAccounting};
    context_.preventing = {};
    context_.userCode = "ZED";
    context_.fiscalRegion = usrRegionAny;
    c.setUp(*this);
    menu_.EnableDisableMainMenu(true);
    std::string shown = Shown(menu_.Items());
    EXPECT_EQ(shown, std::string(c.shown)) << c.label;
  }
}

TEST_P(MenuTest, DebugModeShowsItemsWithoutHandlerMarked) {
  InMemoryUserSettings settings;
  settings.WriteInteger(kDebugModeSetting, 0);
  TpDebugMode debug(settings, [] { return int64_t{46000}; }, false);
  InstallDebugMode(&debug);
  TpMainMenu menu("MainForm");
  auto& draft = menu.Items().AddItem<TpMenuItem>("Draft", "draft");
  auto& tool = menu.Items().AddItem<TpMenuItem>("Tool", "tool");
  tool.OnClick = [] {};
  tool.SetAccessRightMode(armIfDebugModeActive);
  draft.Loaded();
  tool.Loaded();
  menu.ApplyOptionsAndAccessRights();
  InstallDebugMode(nullptr);
  EXPECT_TRUE(draft.Visible());
  EXPECT_EQ(draft.DebugMark(), TMenuItemMark::DeleteX);
  EXPECT_EQ(tool.DebugMark(), TMenuItemMark::ReadWrite);
  menu.ApplyOptionsAndAccessRights();
  EXPECT_FALSE(draft.Visible());
  EXPECT_FALSE(tool.Visible());
}

TEST_P(MenuTest, TheProgramsOwnDisablingSurvivesRightsAndConditions) {
  menu_.EnableDisableMainMenu(true);
  open_->UserSetEnabled(false);
  menu_.EnableDisableMainMenu(true);
  EXPECT_FALSE(open_->Enabled());
  menu_.CheckDisabledConditions();
  EXPECT_FALSE(open_->Enabled());
  open_->UserSetEnabled(true);
  EXPECT_TRUE(open_->Enabled());

  // A certification job holds the whole menu, then gives it back.
  menu_.EnableDisableMainMenu(false);
  EXPECT_FALSE(menu_.Items().Item(0).Enabled());
  menu_.EnableDisableMainMenu(true);
  EXPECT_TRUE(menu_.Items().Item(0).Enabled());
  EXPECT_TRUE(open_->Enabled());
}

TEST_P(MenuTest, AClickClosesTheTablesThatDisableTheItem) {
  context_.toBeClosed = {mdGlobalTableOpen, mdCompanyTableOpen};
  menu_.EnableDisableMainMenu(true);
  close_->Click();
  EXPECT_EQ(context_.closed, std::vector<std::string>{"G"});
  EXPECT_EQ(clicked, "Close ");
  open_->Click();
  EXPECT_EQ(context_.closed.size(), 1u) << "Open is not disabled by open tables";

  context_.preventing = {mdSingleCompany};
  menu_.CheckDisabledConditions();
  close_->Click();
  EXPECT_EQ(clicked, "Close Open ") << "a disabled item does not act";
}

TEST_P(MenuTest, AnItemOfAnotherClassIsAProgrammingFault) {
  menu_.Items().Item(0).Add(std::make_unique<TMenuItem>("Plain", "plain"));
  try {
    menu_.ApplyOptionsAndAccessRights();
    FAIL() << "no fault";
  } catch (const TpExceptionProgram& e) {
    EXPECT_NE(std::string(e.what()).find("Plain"), std::string::npos);
  }
}

TEST(MenuTranslation, PopupsTranslateTheirFirstLevelOnlyAndSeparatorsNever) {
  auto upper = [](std::string_view text) { return "<" + std::string(text) + ">"; };
  TpPopupMenu popup("Form");
  auto& a = popup.Items().AddItem<TpMenuItem>("A", "a");
  auto& b = a.AddItem<TpMenuItem>("B", "b");
  auto& c = b.AddItem<TpMenuItem>("C", "c");
  auto& bar = popup.Items().AddItem<TpMenuItem>("S", "-");
  popup.LocalizeTranslate(upper);
  EXPECT_EQ(a.Caption(), "<a>");
  EXPECT_EQ(b.Caption(), "b");
  EXPECT_EQ(c.Caption(), "c");
  EXPECT_EQ(bar.Caption(), "-");

  TpMainMenu menu("Form");
  auto& x = menu.Items().AddItem<TpMenuItem>("X", "x");
  auto& y = x.AddItem<TpMenuItem>("Y", "y");
  auto& fixed = x.AddItem<TpMenuItem>("Z", "z");
  fixed.Localized = false;
  menu.LocalizeTranslate(upper);
  menu.LocalizeTranslate(upper);  // from the caption before translation, not twice
  EXPECT_EQ(x.Caption(), "<x>");
  EXPECT_EQ(y.Caption(), "<y>");
  EXPECT_EQ(fixed.Caption(), "z");
}

TEST(ControlUsageOptions, RequiredOptionsArePackedAndCodesNormalised) {
  TControlUsageOptions options;
  options.SetOptionRequiredAny1(HasStock);
  options.SetOptionRequiredAny3(HasStock);
  EXPECT_EQ(options.OptionRequiredAny3(), UserOptionNone) << "a duplicate leaves its slot empty";
  options.SetOptionRequiredAny4(HasInvoicing);
  EXPECT_EQ(options.OptionRequiredAny2(), HasInvoicing) << "moved forward over the empty slots";
  EXPECT_EQ(options.OptionRequiredAny4(), UserOptionNone);
  options.SetOptionRequiredAny1(UserOptionNone);
  EXPECT_EQ(options.OptionRequiredAny1(), HasInvoicing);
  EXPECT_EQ(options.OptionsRequiredAny(), (TUserOptionSet{HasInvoicing}));

  options.SetUserCodeRestrict(" acme,beta;;  gamma ");
  EXPECT_EQ(options.UserCodeRestrict(), "ACME BETA GAMMA");
  TAccessRightsValues context;
  context.userCode = "gamma";
  EXPECT_FALSE(options.NotForCurrentUser(context));
  context.userCode = "GAM";
  EXPECT_TRUE(options.NotForCurrentUser(context));
  options.SetUserCodeRestrict("");
  EXPECT_FALSE(options.IsUserCodeRestrictStored());
  EXPECT_FALSE(options.NotForCurrentUser(context));

  options.UserRegionRestrict = usrRegionQatar;
  EXPECT_TRUE(options.NotForCurrentRegion(context));
  context.fiscalRegion = usrRegionQatar;
  EXPECT_FALSE(options.NotForCurrentRegion(context));
}

KELM_INSTANTIATE_ENGINE_TESTS(MenuTest);

}  // namespace
}  // namespace kelm::test
