#include "app/core/menu_on_opening.h"

#include <map>

#include "app/core/access_rights_context.h"
#include "app/core/company.h"
#include "app/core/company_settings.h"
#include "app/core/kelm_system.h"
#include "app/core/kelm_user_options.h"
#include "app/core/menu_items.h"
#include "foundation/debug_mode.h"
#include "foundation/format.h"

namespace kelm {
namespace {

struct RuleContext {
  MenuOpeningTarget& menu;
  const MenuOpeningFacts& facts;
  const std::function<std::string(std::string_view)>& translate;

  // The program's wish; the rights and the company's modules still decide.
  void Show(std::string_view name, bool show) const {
    TpMenuItem* item = menu.Item(name);
    if (!item) return;
    item->AccessRightLink().SetUserWantVisible(show);
    const TUserOptionSet& required = item->UsageOptions.OptionsRequiredAny();
    if (!item->Applicable || (!required.Empty() && !facts.companyHasAny(required))) item->SetVisible(false);
  }
  // Visible or not whatever the company's modules; the rights still decide.
  void ShowRegardless(std::string_view name, bool show) const {
    if (TpMenuItem* item = menu.Item(name)) item->AccessRightLink().SetUserWantVisible(show);
  }
  void Enable(std::string_view name, bool enable) const {
    if (TpMenuItem* item = menu.Item(name)) item->UserSetEnabled(enable && menu.Built(name));
  }
  void Caption(std::string_view name, std::string_view english) const {
    TpMenuItem* item = menu.Item(name);
    if (!item) return;
    item->PreTranslateCaption = std::string(english);
    item->SetCaption(std::string(english));
    item->LocalizeTranslate(translate);
  }
  bool Company(std::initializer_list<TKELMuserOption> any) const { return facts.companyHasAny(TUserOptionSet(any)); }
  bool Region(TUserFiscalRegion region) const { return facts.region == region; }
};

using Rule = void (*)(const RuleContext&);

const std::map<std::string_view, Rule, std::less<>>& Rules() {
  static const std::map<std::string_view, Rule, std::less<>> rules = {
      {"MainAccounting",
       [](const RuleContext& c) {
         c.Show("NewPaymentorder1", c.Company({HasGovBudgeting}) && c.Company({HasAccounting}));
       }},
      {"MenuRcPmReports",
       [](const RuleContext& c) {
         c.Caption("JournalofReceiptsandPayments1", c.Company({HasAccounting})
                                                        ? "journal of &receipts, payments and expenses"
                                                        : "journal of &receipts and payments");
       }},
      {"MenuChequesAndCreditSlips",
       [](const RuleContext& c) {
         c.Show("ChqTemplatePrint",
                (c.Region(usrRegionLebanon) || c.facts.installationOption("ChequeTemplatePrinting")) &&
                    c.Company({HasAccounting, HasFixedAssets, HasInvoicing}));
       }},
      {"Reports1", [](const RuleContext& c) { c.Show("VATreports2", c.facts.subjectToVAT); }},
      {"miAccRptLists", [](const RuleContext& c) { c.Show("miAccRptDistLists", c.Company({HasAccounting})); }},
      {"GeneralAccounting1",
       [](const RuleContext& c) {
         c.Show("RBCCprfLos", c.facts.installationOption("CostCenterProfitLoss") || c.facts.debugMode);
         c.Show("MOFJrnlExp", c.Region(usrRegionLebanon));
       }},
      {"VATreports2",
       [](const RuleContext& c) {
         c.Caption("VATonDb1", c.Company({HasInvoicing}) ? "VAT on &debit notes, sales and returns"
                                                         : "VAT on &debit notes");
         c.Caption("VATonCr1", c.Company({HasStock}) ? "VAT on &credit notes, purchases and returns"
                                                     : "VAT on &credit notes");
       }},
      {"MenuBtnBdgtAcct",
       [](const RuleContext& c) {
         const bool both = c.Company({HasGovBudgeting}) && c.Company({HasAccounting});
         for (std::string_view name :
              {"MenuBtnSanadDafee", "ReviewAndReprintSanadAlDafee", "MenuBtnAmerdafee", "ReviewAndReprintAmerDafee"})
           c.Show(name, both);
       }},
      {"MainFixedAssets", [](const RuleContext& c) { c.Show("AccountingInFxaMenuItem", !c.Company({HasAccounting})); }},
      {"MainPayroll",
       [](const RuleContext& c) {
         if (c.Region(usrRegionQatar)) c.Caption("Endofserviceprovisiondetailed1", "End of &service gratuity detailed");
         c.Caption("Reportgenerator2", c.Company({HasPayrollRepGen}) ? "Report &generator" : "&Bordereau");
       }},
      {"IssuePayroll1", [](const RuleContext& c) { c.Show("generateSIFforWPS1", c.Region(usrRegionEmirates)); }},
      {"PayReports",
       [](const RuleContext& c) {
         c.Show("Socialsecurity1", c.facts.payOfficialRulesApply);
         c.Show("Incometax1", c.facts.payOfficialRulesApply);
         c.Caption("Endofserviceprovision1",
                   c.Region(usrRegionEmirates) ? "End of service gratuity" : "End of service provision");
       }},
      {"Socialsecurity1",
       [](const RuleContext& c) {
         c.Show("Employeefamilyallowances1", !c.Region(usrRegionSyria));
         c.Show("Socialsecuritydetailed1", !c.Region(usrRegionSyria));
       }},
      {"Endofserviceprovision1",
       [](const RuleContext& c) {
         if (c.Region(usrRegionEmirates))
           c.Caption("Endofserviceprovisiondetailed1", "End of service gratuity detailed");
       }},
      {"MainStock", [](const RuleContext& c) { c.Show("InterCompanyStockUpdate", c.facts.accessibleCompanies > 1); }},
      {"Others2", [](const RuleContext& c) { c.Show("Offers", c.facts.installationOption("StockOffers")); }},
      {"Reports2", [](const RuleContext& c) { c.Show("VATReports1", c.facts.subjectToVAT); }},
      {"miStkRptLists",
       [](const RuleContext& c) {
         c.Show("miStkRptItemGroups", c.facts.firstStockGroupNamed);
         c.Show("miStkRptGroups", c.facts.firstStockGroupNamed);
       }},
      {"Transactions1",
       [](const RuleContext& c) {
         c.Caption("Dailyreceptionsdeliveriesandtransfersjournal1",
                   c.Company({HasProduction})
                       ? "Daily receptions, deliveries, &transfers, stock in-out and productions journal"
                       : "Daily receptions, deliveries, &transfers and stock in-out journal");
       }},
      {"MainTools",
       [](const RuleContext& c) {
         c.Show("PhoneList1", c.facts.hasPhoneListData);
         c.ShowRegardless("SMSgatewaymanagement", c.facts.debugMode);
         c.Show("FollowUp1", c.Company({HasFollowUp}));
       }},
      {"AdministrativeMaintenance1",
       [](const RuleContext& c) {
         c.Enable("AutocopySettings", c.Company({HasAutoCopy}) &&
                                          c.Company({HasAccounting, HasFixedAssets, HasInvoicing}) &&
                                          c.facts.companies > 1);
       }},
      {"TechnicalMaintenance1",
       [](const RuleContext& c) {
         c.Enable("Utilitiesform1", c.Company({HasAccounting, HasStock}));
         // On a server the list of logged users needs the network module; on
         // local files it is greyed with the module and hidden without it.
         c.Show("MenuLoggedUsers", c.facts.installationHasNetwork);
         c.Enable("MenuLoggedUsers", c.facts.serverStorage || !c.facts.installationHasNetwork);
       }},
      {"MainCompany",
       [](const RuleContext& c) {
         c.menu.RecheckDisabledConditions();
         c.Show("MenuBranches",
                c.Company({HasAccounting, HasFixedAssets, HasInvoicing, HasProduction, HasGovBudgeting}));
       }},
      {"Maintenance1",
       [](const RuleContext& c) {
         const bool autoCopy = c.Company({HasAutoCopy}) && c.Company({HasAccounting, HasFixedAssets, HasInvoicing}) &&
                               c.facts.companies > 1;
         c.Enable("AutoCopyTransactions", autoCopy);
         c.Enable("Autocopysettings1", autoCopy);
       }},
      {"MainExit", [](const RuleContext& c) { c.menu.RecheckDisabledConditions(); }},
      {"HelpTranslationMenuRoot",
       [](const RuleContext& c) {
         auto mode = [](bool on, const char* what) {
           return Format("%s %s mode", {on ? "Disable" : "Enable", what});
         };
         c.Caption("EnableTranslateModeMenu", mode(c.facts.translateModeActive, "translate"));
         c.Caption("EnableHelpModeMenu", mode(c.facts.helpModeActive, "help editing"));
       }},
  };
  return rules;
}

}  // namespace

MenuOpeningFacts CurrentMenuOpeningFacts(int accessibleCompanies) {
  MenuOpeningFacts facts;
  facts.accessibleCompanies = accessibleCompanies;
  facts.debugMode = IsDebugModeActive();
  TKELMsystem* system = KELMsystemActive() ? KELMsystem() : nullptr;
  facts.companyHasAny = [](const TUserOptionSet& options) {
    return RightsContext().CurrentCompanyHasAnyOption(options);
  };
  if (!system) return facts;
  facts.installationOption = [system](std::string_view name) { return system->InstallationOption(name); };
  facts.region = system->UserFiscalRegion();
  facts.hasPhoneListData = system->HasPhoneListData;
  facts.payOfficialRulesApply = system->GetPayOfficialRulesApplies();
  facts.companies = system->GetCompaniesCount();
  facts.serverStorage = system->Installation().storage == StorageMode::Server;
  facts.installationHasNetwork = system->UserHasAnyOption({HasNetwork});
  if (TpCompany* company = system->CurrentCompany()) {
    facts.subjectToVAT = company->GetSubjectToVAT();
    facts.firstStockGroupNamed = !company->Settings().GetStockGroups().Group1.NickName.empty();
  }
  return facts;
}

bool HasOpeningRule(std::string_view submenu) { return Rules().count(submenu) > 0; }

void ApplyOpeningRule(std::string_view submenu, MenuOpeningTarget& menu, const MenuOpeningFacts& facts,
                      const std::function<std::string(std::string_view)>& translate) {
  auto it = Rules().find(submenu);
  if (it == Rules().end()) return;
  it->second(RuleContext{menu, facts, translate});
}

}  // namespace kelm
