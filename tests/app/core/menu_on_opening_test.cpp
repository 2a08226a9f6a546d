// The submenus that adjust their items as they open, without windows: what
// each rule shows, enables or recaptions follows the facts of the moment.
#include "app/core/menu_on_opening.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/core/kelm_user_options.h"
#include "app/core/menu_items.h"

namespace kelm::test {
namespace {

// The items a rule reaches, by name, all built.
class ItemsByName : public MenuOpeningTarget {
 public:
  TpMenuItem* Item(std::string_view name) override {
    auto& item = items_[std::string(name)];
    if (!item) item = std::make_unique<TpMenuItem>(std::string(name), "caption");
    return item.get();
  }
  bool Built(std::string_view name) override { return !unbuilt.count(std::string(name)); }
  void RecheckDisabledConditions() override { ++rechecks; }
  std::set<std::string> unbuilt;
  int rechecks = 0;

 private:
  std::map<std::string, std::unique_ptr<TpMenuItem>> items_;
};

MenuOpeningFacts CompanyWith(TUserOptionSet options) {
  MenuOpeningFacts facts;
  facts.companyHasAny = [options](const TUserOptionSet& any) { return !any.Empty() && any.SatisfiedBy(options); };
  return facts;
}

TEST(MenuOnOpening, RulesFollowTheFactsOfTheMoment) {
  struct Case {
    const char* what;
    const char* submenu;
    std::function<void(MenuOpeningFacts&)> facts;
    const char* item;
    int visible;          // -1: not looked at
    bool enabled;
    const char* caption;  // empty: not looked at
  };
  const Case cases[] = {
      {"phone list without data", "MainTools", [](MenuOpeningFacts&) {}, "PhoneList1", false, true, ""},
      {"phone list with data", "MainTools", [](MenuOpeningFacts& f) { f.hasPhoneListData = true; }, "PhoneList1",
       true, true, ""},
      {"SMS gateway outside debug mode", "MainTools", [](MenuOpeningFacts&) {}, "SMSgatewaymanagement", false, true,
       ""},
      {"SMS gateway in debug mode", "MainTools", [](MenuOpeningFacts& f) { f.debugMode = true; },
       "SMSgatewaymanagement", true, true, ""},
      {"inter-company refresh with one company", "MainStock", [](MenuOpeningFacts& f) { f.accessibleCompanies = 1; },
       "InterCompanyStockUpdate", false, true, ""},
      {"inter-company refresh with two", "MainStock", [](MenuOpeningFacts& f) { f.accessibleCompanies = 2; },
       "InterCompanyStockUpdate", true, true, ""},
      {"logged users on local files with the network module", "TechnicalMaintenance1",
       [](MenuOpeningFacts& f) { f.installationHasNetwork = true; }, "MenuLoggedUsers", true, false, ""},
      {"logged users on a server", "TechnicalMaintenance1",
       [](MenuOpeningFacts& f) {
         f.installationHasNetwork = true;
         f.serverStorage = true;
       },
       "MenuLoggedUsers", true, true, ""},
      {"receipts journal with accounting", "MenuRcPmReports",
       [](MenuOpeningFacts& f) { f = CompanyWith({HasAccounting}); }, "JournalofReceiptsandPayments1", -1, true,
       "journal of &receipts, payments and expenses"},
      {"receipts journal without accounting", "MenuRcPmReports", [](MenuOpeningFacts&) {},
       "JournalofReceiptsandPayments1", -1, true, "journal of &receipts and payments"},
      {"gratuity in the Emirates", "PayReports", [](MenuOpeningFacts& f) { f.region = usrRegionEmirates; },
       "Endofserviceprovision1", -1, true, "End of service gratuity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(HasOpeningRule(c.submenu));
    ItemsByName menu;
    MenuOpeningFacts facts;
    c.facts(facts);
    ApplyOpeningRule(c.submenu, menu, facts, [](std::string_view english) { return std::string(english); });
    TpMenuItem* item = menu.Item(c.item);
    if (c.visible >= 0) {
      EXPECT_EQ(item->Visible(), c.visible == 1);
    }
    EXPECT_EQ(item->Enabled(), c.enabled);
    if (*c.caption) {
      EXPECT_EQ(item->Caption(), c.caption);
    }
  }
  EXPECT_FALSE(HasOpeningRule("NoSuchSubmenu"));
}

TEST(MenuOnOpening, AnItemWhoseCommandIsNotBuiltStaysDisabledAndTheCompanyMenuRechecksTheRest) {
  const auto same = [](std::string_view english) { return std::string(english); };
  const MenuOpeningFacts facts = CompanyWith({HasAccounting, HasStock});
  ItemsByName menu;
  ApplyOpeningRule("TechnicalMaintenance1", menu, facts, same);
  EXPECT_TRUE(menu.Item("Utilitiesform1")->Enabled());
  menu.unbuilt.insert("Utilitiesform1");
  ApplyOpeningRule("TechnicalMaintenance1", menu, facts, same);
  EXPECT_FALSE(menu.Item("Utilitiesform1")->Enabled());
  ApplyOpeningRule("MainCompany", menu, facts, same);
  EXPECT_EQ(menu.rechecks, 1);
}

}  // namespace
}  // namespace kelm::test
