// The main menu in French and Arabic: every caption the menu model looks up
// has its translations in the source, and the table the build makes from the
// source gives them when the interface switches language.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/core/main_menu_catalogue.h"
#include "app/core/menu_items.h"
#include "data/dbase_language_tables.h"
#include "data/language_table_maker.h"
#include "data/table_system.h"
#include "foundation/multi_language.h"
#include "foundation/strings.h"
#include "foundation/translation_source.h"
#include "data/core/language_tables_environment.h"
#include "support/temp_dir.h"
#include "support/translation_source_check.h"

namespace kelm {
namespace {

using test::LanguageTablesEnvironment;
using test::Looked;
using test::RecordingLanguageServices;
using test::SourceByKey;

// Every text the main menu hands to the multi-language object: captions of
// translated items (separators and items shown as written are not looked
// up), captions the opened windows take from the menu, side bar buttons.
std::vector<std::pair<std::string, std::string>> MenuTexts() {
  std::vector<std::pair<std::string, std::string>> texts;
  for (const MainMenuItem& item : MainMenuCatalogue()) {
    if (item.kind != MenuLaunchKind::Separator && item.localized && Looked(item.caption))
      texts.emplace_back(item.caption, std::string(item.name));
    if (!item.windowCaption.empty() && Looked(item.windowCaption))
      texts.emplace_back(item.windowCaption, std::string(item.name) + " (window caption)");
  }
  for (const SideBarPanel& panel : MainSideBarPanels()) {
    texts.emplace_back(panel.caption, "side bar panel");
    for (const SideBarButton& button : panel.buttons) texts.emplace_back(button.text, "side bar");
  }
  return texts;
}

TEST(MenuTranslations, EveryMenuTextHasItsFrenchAndArabicInTheSource) {
  const std::map<std::string, TranslationRecord> source = SourceByKey();
  for (const auto& [text, where] : MenuTexts()) {
    if (const std::string missing = test::MissingTranslation(source, text); !missing.empty())
      ADD_FAILURE() << where << ": \"" << text << "\" " << missing;
  }
}

// The menu model as the main window builds it from the catalogue.
void BuildModel(TpMainMenu& model, std::map<std::string, TpMenuItem*>& items) {
  for (const MainMenuItem& record : MainMenuCatalogue()) {
    TMenuItem& parent = record.parent.empty() ? model.Items() : *items.at(std::string(record.parent));
    auto& item = parent.AddItem<TpMenuItem>(std::string(record.name), std::string(record.caption));
    item.Localized = record.localized;
    item.Loaded();
    items[std::string(record.name)] = &item;
  }
}

TEST(MenuTranslations, SwitchingToFrenchOrArabicShowsTheMenusTranslated) {
  test::TempDir dir;
  TpDbfTable::SetSystemFilesFolder(dir.path());
  const LanguageTableContent content = LanguageTableRecords(ReadTranslationSource(KELM_TRANSLATIONS_DIR));
  WriteLanguageTable(dir.path() / "Language.dbf", content);
  RecordingLanguageServices services;
  TDbfLanguageTables tables(services, dir.path().string() + "/", false);
  LanguageTablesEnvironment environment(tables);
  TpMultiLanguage multiLanguage(environment);
  const auto translate = [&](std::string_view caption) {
    return multiLanguage.LocalizeTranslate(nullptr, caption, {});
  };
  TpMainMenu model("KELMmainForm");
  std::map<std::string, TpMenuItem*> items;
  BuildModel(model, items);
  const std::map<std::string, TranslationRecord> source = SourceByKey();

  const struct {
    TInterfaceLanguage language;
    const char* stock;
    const char* trialBalance;
  } cases[] = {
      {InterfaceLanguageFrench, "&Stock", "&Balance"},
      {InterfaceLanguageArabic, "المخزون", "ميزان المراجعة"},
      {InterfaceLanguageEnglish, "&Stock", "&Trial balance"},
  };
  for (const auto& c : cases) {
    multiLanguage.SetInterfaceLanguage(c.language);
    model.LocalizeTranslate(translate);
    EXPECT_EQ(items.at("MainStock")->Caption(), c.stock);
    EXPECT_EQ(items.at("Trialbalance1")->Caption(), c.trialBalance);
    if (c.language == InterfaceLanguageEnglish) continue;
    // No item the source translates stays English.
    for (const MainMenuItem& record : MainMenuCatalogue()) {
      if (record.kind == MenuLaunchKind::Separator || !record.localized || !Looked(record.caption)) continue;
      auto it = source.find(SeparateNonChars(record.caption).core);
      if (it == source.end()) continue;  // the completeness test names it
      const std::string expected = c.language == InterfaceLanguageFrench ? it->second.FrenchText()
                                                                         : it->second.ArabicText();
      if (expected == it->second.english) continue;
      EXPECT_NE(items.at(std::string(record.name))->Caption(), record.caption)
          << record.name << " stays English in " << (c.language == InterfaceLanguageFrench ? "French" : "Arabic");
    }
  }
  EXPECT_TRUE(services.faults.empty());
  TpDbfTable::SetSystemFilesFolder({});
}

}  // namespace
}  // namespace kelm
