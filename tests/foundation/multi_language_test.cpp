#include "foundation/multi_language.h"

#include <gtest/gtest.h>

#include <functional>

#include "foundation/arabic_reorder.h"
#include "support/recorded_warnings.h"

namespace kelm {
namespace {

const std::string kName = "\u0627\u0644\u0627\u0633\u0645";                // الاسم
const std::string kInvoice = "\u0641\u0627\u062A\u0648\u0631\u0629";       // فاتورة
const std::string kBalance = "\u0631\u0635\u064A\u062F";                   // رصيد

class FakeEnvironment : public MultiLanguageEnvironment {
 public:
  UserSettings& Settings() override { return settings; }
  bool HasLanguageFrench() const override { return french; }
  bool HasLanguageArabic() const override { return arabic; }
  std::string CurrencyLocal() const override { return "LBP"; }
  std::string CurrencyBase() const override { return "USD"; }
  TBudgetLevelNaming BudgetLevelNaming() const override { return levels; }
  bool IsDebugModeActive() const override { return debug; }
  bool IsTranslateModeActive() override { return translateMode; }
  TLanguageHotSwitch LanguageHotSwitch() const override { return hotSwitch; }
  TranslationStore* LanguageTable() override {
    if (onFetch) onFetch();
    return &languageTable;
  }
  TranslationStore* TranslateTable() override { return &workingTable; }

  InMemoryUserSettings settings;
  bool french = true, arabic = true, debug = false, translateMode = false;
  TBudgetLevelNaming levels = TBudgetLevelNaming::None;
  TLanguageHotSwitch hotSwitch;
  std::function<void()> onFetch;
  InMemoryTranslationStore languageTable{false, 2612};
  InMemoryTranslationStore workingTable{true, 2612};
};

void AddText(InMemoryTranslationStore& store, std::string english, std::string french, std::string arabic) {
  TranslationEntry e;
  e.english = std::move(english);
  e.french = std::move(french);
  e.arabic = std::move(arabic);
  store.Append(e);
}

class MultiLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddText(env.languageTable, "Name", "Nom", kName);
    AddText(env.languageTable, "Save", "Enregistrer", "");
    AddText(env.languageTable, "Total", "Montant total", "");
    AddText(env.languageTable, "Cancel", "", "");
    AddText(env.languageTable, "Total %d", "Total %s %d", "");
    AddText(env.languageTable, "Amount in <L>", "Montant en <L>", "");
    AddText(env.languageTable, "Invoice %s", "Facture %s", kInvoice + " %s");
    AddText(env.languageTable, "Balance", "Solde", "USD " + kBalance);
    InstallMultiLanguage(&ml);
  }
  void TearDown() override { InstallMultiLanguage(nullptr); }

  FakeEnvironment env;
  TpMultiLanguage ml{env};
};

TEST_F(MultiLanguageTest, PunctuationAroundTheCoreIsKept) {
  ml.SetInterfaceLanguage(InterfaceLanguageFrench);
  struct Case {
    std::string text, want;
  } cases[] = {
      {"Name:", "Nom:"},                       // trailing colon
      {"  Save. ", "  Enregistrer. "},         // leading blanks, trailing full stop and blank
      {"Total 12", "Montant total 12"},        // trailing number
      {"Cancel", "Cancel"},                    // empty French column: English
      {"Cancel!", "Cancel!"},
      {"Unknown text:", "Unknown text:"},      // not in the table
      {kInvoice + " 12", kInvoice + " 12"},    // Arabic first word passes unchanged
  };
  for (const auto& c : cases) EXPECT_EQ(XFormat(c.text), c.want) << c.text;
  EXPECT_EQ(XFormat(kInvoice + " %d", {5}), kInvoice + " 5");
  EXPECT_EQ(XFormat("Invoice %s:", {"A1"}), "Facture A1:");
}

TEST_F(MultiLanguageTest, LocalizeTags) {
  struct Case {
    TBudgetLevelNaming naming;
    std::string text, want;
  } cases[] = {
      {TBudgetLevelNaming::None, "Total <L> / <U>", "Total LBP / USD"},
      {TBudgetLevelNaming::None, "<LVL1> <LVL4>", "<LVL1> <LVL4>"},
      {TBudgetLevelNaming::First, "<LVL1>,<LVL2>,<LVL3>,<LVL4>",
       "\u062C\u0632\u0621,\u0628\u0646\u062F,\u0641\u0642\u0631\u0629,\u0641\u0631\u0639"},
      {TBudgetLevelNaming::Second, "<LVL1>,<LVL2>,<LVL3>,<LVL4>",
       "\u0628\u0646\u062F,\u0641\u0642\u0631\u0629,\u0646\u0628\u062F\u0629,"},
      {TBudgetLevelNaming::None, "no tags <X>", "no tags <X>"},
  };
  for (const auto& c : cases) {
    env.levels = c.naming;
    EXPECT_EQ(ml.Localize(c.text), c.want) << c.text;
  }
  // Tags are expanded after translation.
  ml.SetInterfaceLanguage(InterfaceLanguageFrench);
  env.levels = TBudgetLevelNaming::None;
  EXPECT_EQ(XFormat("Amount in <L>:"), "Montant en LBP:");
}

TEST_F(MultiLanguageTest, MalformedTranslationGivesTheEnglishText) {
  ml.SetInterfaceLanguage(InterfaceLanguageFrench);
  for (bool debug : {false, true}) {
    env.debug = debug;
    // The French "Total %s %d" wants two arguments.
    EXPECT_EQ(XFormat("Total %d", {5}), "Total 5") << debug;
  }
  env.debug = false;
  EXPECT_EQ(XFormat("Total %d", {"x"}), "Total %d");  // a bad English call is shown as it is
  env.debug = true;
  EXPECT_THROW(XFormat("Total %d", {"x"}), EFormatError);
}

TEST_F(MultiLanguageTest, XFormatPaths) {
  InstallMultiLanguage(nullptr);
  EXPECT_EQ(XFormat("Total %d", {5}), "Total 5");  // before the system object: plain formatting
  InstallMultiLanguage(&ml);

  ml.SetInterfaceLanguage(InterfaceLanguageFrench);
  env.debug = true;
  EXPECT_EQ(XFormat("Cancel"), "Cancel< NOT TRANSLATED !!!>");
  env.debug = false;
  EXPECT_EQ(XFormat("Cancel"), "Cancel");
  EXPECT_EQ(XFormat("100% done"), "100% done");  // no arguments: not formatted
  EXPECT_EQ(ml.LocalizeTranslate(nullptr, "", {}), "");
}

TEST_F(MultiLanguageTest, TableOpeningMessageDoesNotOpenTheTableAgain) {
  ml.SetInterfaceLanguage(InterfaceLanguageFrench);
  int fetches = 0;
  std::string inner;
  env.onFetch = [&] {
    ++fetches;
    inner = ml.LocalizeTranslate(nullptr, "Name", {});
  };
  EXPECT_EQ(XFormat("Name"), "Nom");
  EXPECT_EQ(fetches, 1);
  EXPECT_EQ(inner, "Name");
}

TEST_F(MultiLanguageTest, HotSwitchLooksUpTheShownLanguage) {
  env.hotSwitch = {true, InterfaceLanguageFrench, InterfaceLanguageEnglish};
  TTextOrigin caption{"frmMain.lblName", false};
  EXPECT_EQ(ml.LocalizeTranslate(&caption, "Nom:", {}), "Name:");
}

TEST_F(MultiLanguageTest, TranslateModeCollectsNewTextsOnce) {
  env.translateMode = true;
  TTextOrigin button{"frmMain.btnTotal", false};
  EXPECT_EQ(ml.LocalizeTranslate(&button, "Total in <L>: %d", {5}), "Total in LBP: 5");
  EXPECT_EQ(ml.LocalizeTranslate(&button, "Total in <L>: %d", {7}), "Total in LBP: 7");
  ASSERT_EQ(env.workingTable.Entries().size(), 1u);
  const TranslationEntry& e = env.workingTable.Entries()[0];
  EXPECT_EQ(e.english, "Total in <L>: %d");
  EXPECT_EQ(e.sample, "Total in LBP: 5");
  EXPECT_EQ(e.objectId, "frmMain.btnTotal");
  EXPECT_EQ(e.usedYearMonth, 2612);
  EXPECT_EQ(env.workingTable.Writes(), 1);  // found again: nothing changed, nothing written

  // Arabic texts and texts met in another interface language are not collected.
  ml.LocalizeTranslate(nullptr, kInvoice, {});
  ml.SetInterfaceLanguage(InterfaceLanguageFrench);
  ml.LocalizeTranslate(nullptr, "Another text", {});
  EXPECT_EQ(env.workingTable.Entries().size(), 1u);
}

TEST_F(MultiLanguageTest, TranslateModeStampsAKnownText) {
  env.translateMode = true;
  AddText(env.workingTable, "Name", "Nom", "");
  TTextOrigin label{"frmMain.lblName", false};
  ml.SetInterfaceLanguage(InterfaceLanguageFrench);
  EXPECT_EQ(ml.LocalizeTranslate(&label, "Name:", {}), "Nom:");
  const TranslationEntry& e = env.workingTable.Entries()[0];
  EXPECT_EQ(e.objectId, "frmMain.lblName");
  EXPECT_EQ(e.sample, "Name");
  EXPECT_EQ(e.usedYearMonth, 2612);
  const int writes = env.workingTable.Writes();
  ml.LocalizeTranslate(&label, "Name:", {});
  EXPECT_EQ(env.workingTable.Writes(), writes);
}

TEST_F(MultiLanguageTest, ArabicReportLabels) {
  ml.SetInterfaceLanguage(InterfaceLanguageArabic);
  TTextOrigin report{"rptLedger.lblName", true};
  TTextOrigin form{"frmLedger.lblName", false};
  struct Case {
    const TTextOrigin* origin;
    std::string text;
    std::string arg;
    std::string want;
  } cases[] = {
      {&report, "Name:", "", ":" + kName},               // the colon goes in front
      {&form, "Name:", "", kName + ":"},                 // a form keeps it where it is
      {&report, "Balance", "", kBalance + " USD"},       // the Latin word moves after the Arabic
      {&report, "Invoice %s", "A1", "A1 " + kInvoice + " "},
      {&report, "Invoice %s", "12", kInvoice + "  12"},  // a number is put back after the words
      {&report, "Save.", "", ".Save"},                   // no Arabic text: English, punctuation still swapped
  };
  for (const auto& c : cases) {
    std::string got = c.arg.empty() ? ml.LocalizeTranslate(c.origin, c.text, {})
                                    : ml.LocalizeTranslate(c.origin, c.text, {c.arg});
    EXPECT_EQ(got, c.want) << c.text << " / " << c.arg;
  }
}

TEST(ArabicReorder, PureFunctions) {
  bool moved = false;
  EXPECT_EQ(ArabicReportReassemble("%s " + kBalance, "", ":", moved), "%s: " + kBalance + " ");
  EXPECT_TRUE(moved);
  EXPECT_EQ(ArabicReportReassemble(kBalance, "- ", ". ", moved), ". " + kBalance + "- ");
  EXPECT_FALSE(moved);

  struct Case {
    std::string text;
    bool colonMoved;
    std::string want, a, b;
  } cases[] = {
      {kBalance, false, kBalance, "", ""},                                  // nothing Latin: unchanged
      {"USD " + kBalance, false, kBalance + " USD", kBalance, "USD"},
      {kBalance + " USD", false, "USD " + kBalance + " ", kBalance + " ", "USD"},
      {":" + kName, false, ":" + kName, "", ":"},                           // a lone colon stays
      {"%s: " + kBalance, true, "%s: " + kBalance, "", ""},                 // starts with "%": nothing Latin
  };
  for (const auto& c : cases) {
    TRightToLeftArrangement r = ArrangeRightToLeft(c.text, "", c.colonMoved);
    EXPECT_EQ(r.text, c.want) << c.text;
    EXPECT_EQ(r.a, c.a) << c.text;
    if (!c.a.empty()) {
      EXPECT_EQ(r.b, c.b) << c.text;
    }
  }
  EXPECT_TRUE(NumbersComeFirst("12 " + kInvoice, kInvoice));
  EXPECT_FALSE(NumbersComeFirst("A1 " + kInvoice, kInvoice));
  EXPECT_FALSE(NumbersComeFirst("12", ""));
}

TEST(SystemLanguages, SavedValues) {
  struct Case {
    int64_t saved;
    bool hasArabic;
    TInterfaceLanguage want;
    bool kept;
  } cases[] = {
      {2, true, InterfaceLanguageArabic, true},
      {2, false, InterfaceLanguageEnglish, true},  // not on this installation: English, choice kept
      {1, true, InterfaceLanguageFrench, true},
      {7, true, InterfaceLanguageEnglish, false},  // out of range: deleted
  };
  for (const auto& c : cases) {
    FakeEnvironment env;
    env.arabic = c.hasArabic;
    env.settings.WriteInteger("LanguageInterface", c.saved);
    env.settings.WriteInteger("LanguageData", 9);
    TpMultiLanguage ml(env);
    EXPECT_EQ(ml.InterfaceLanguage(), c.want) << c.saved;
    EXPECT_EQ(env.settings.ReadInteger("LanguageInterface").has_value(), c.kept) << c.saved;
    EXPECT_EQ(ml.UserDataLanguage(), UserDataLanguageDefault);
    EXPECT_FALSE(env.settings.ReadInteger("LanguageData").has_value());
  }
  FakeEnvironment env;
  TpMultiLanguage ml(env);
  ml.SetSystemLanguages(UserDataLanguageArabic, InterfaceLanguageFrench);
  EXPECT_TRUE(ml.HasArabic());
  EXPECT_TRUE(ml.IsInFrenchMode());
  EXPECT_EQ(env.settings.ReadInteger("LanguageData"), 1);
  ml.SetSystemLanguages(UserDataLanguageDefault, InterfaceLanguageEnglish);
  EXPECT_FALSE(env.settings.ReadInteger("LanguageData").has_value());
  EXPECT_FALSE(env.settings.ReadInteger("LanguageInterface").has_value());
}

TEST(TranslateMode, MissingWorkingTableTurnsItOff) {
  InMemoryUserSettings settings;
  {
    test::RecordedWarnings services;
    TpTranslateMode missing(settings, [] { return false; });
    EXPECT_EQ(missing.FlipTranslateMode(), std::nullopt);  // nothing to log
    EXPECT_FALSE(missing.IsTranslateModeActive());
    EXPECT_FALSE(settings.ReadInteger("TranslateMode").has_value());
    ASSERT_EQ(services.warnings.size(), 1u);
    EXPECT_EQ(services.warnings[0], "file [Translate.dbf] not available, Translate-Mode deactivated");

    settings.WriteInteger("TranslateMode", 1);
    TpTranslateMode missingAtStart(settings, [] { return false; });
    EXPECT_FALSE(missingAtStart.IsTranslateModeActive());
    EXPECT_FALSE(settings.ReadInteger("TranslateMode").has_value());
  }

  TpTranslateMode present(settings, [] { return true; });
  EXPECT_EQ(present.FlipTranslateMode(), "translate-mode turned ON");
  EXPECT_EQ(settings.ReadInteger("TranslateMode"), 1);
  EXPECT_EQ(present.FlipTranslateMode(), "translate-mode turned off");
  EXPECT_FALSE(settings.ReadInteger("TranslateMode").has_value());
}

}  // namespace
}  // namespace kelm
