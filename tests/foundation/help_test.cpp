#include <gtest/gtest.h>

#include <optional>

#include <fstream>
#include <string>
#include <vector>

#include "foundation/help_keys.h"
#include "foundation/help_mode.h"
#include "foundation/system_files.h"
#include "support/temp_dir.h"

namespace kelm {
namespace {

// --- keys -------------------------------------------------------------------

TEST(HelpKeys, ControlAndColumnIdentifiers) {
  struct Case {
    std::string got, want;
  };
  const Case cases[] = {
      {ConvertTo4Charac("12"), "0012"},
      {ConvertTo4Charac(""), "0000"},
      {ConvertTo4Charac("1234"), "1234"},
      {ConvertTo4Charac("123456"), "123456"},
      {GetFullHelpContext(12, "FormStock\\PanelTop\\BtnOk"), "FormStock.0012"},
      {HelpControlEntryKey(GetFullHelpContext(12, "FormStock\\BtnOk")), "$FORMSTOCK.0012"},
      {GetFullHelpContext(123456, "FormStock\\BtnOk"), "FormStock.123456"},
      {GetFullHelpContext(0, "FormStock"), "FormStock.0000"},
      {GetFullHelpContextOfGridColumn(3, "FormStock\\GridLines\\QTY", 7), "FormStock.0007.0003"},
      {HelpKeywordEntryKey(" stock "), "#STOCK"},
      {HelpFatherKeyOf("$FORMSTOCK.0005"), "0005"},
      {HelpFatherKeyOf("$FORMSTOCK.0007.0003"), "0003"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(HelpKeys, ParsingAndKeywordLists) {
  struct Case {
    std::string key;
    THelpKeyKind kind;
    std::string name;
  };
  const Case cases[] = {
      {"$FORMSTOCK.0012", THelpKeyKind::Control, "FORMSTOCK.0012"},
      {"#INVOICES  ", THelpKeyKind::Keyword, "INVOICES"},
      {"$", THelpKeyKind::Invalid, ""},
      {"FORMSTOCK.0012", THelpKeyKind::Invalid, ""},
      {"", THelpKeyKind::Invalid, ""},
  };
  for (const auto& c : cases) {
    const auto parts = ParseHelpEntryKey(c.key);
    EXPECT_EQ(parts.kind, c.kind) << c.key;
    EXPECT_EQ(parts.name, c.name) << c.key;
  }
  EXPECT_EQ(SplitHelpKeywords("STOCK, INVOICES ,,"), (std::vector<std::string>{"STOCK", "INVOICES"}));
  EXPECT_TRUE(SplitHelpKeywords("          ").empty());
}

// --- a small form -------------------------------------------------------------

class Control : public THelpControl {
 public:
  Control(std::string name, std::string id, int context, const Control* parent)
      : name_(std::move(name)), id_(std::move(id)), context_(context), parent_(parent) {}
  std::string Name() const override { return name_; }
  const THelpControl* Parent() const override { return parent_; }
  std::string RegistryId() const override { return id_; }
  int HelpContext() const override { return context_; }

 private:
  std::string name_, id_;
  int context_;
  const Control* parent_;
};

class Column : public THelpGridColumn {
 public:
  explicit Column(const Control& grid) : grid_(grid) {}
  const THelpControl& Grid() const override { return grid_; }
  std::string ColumnId() const override { return "QTY"; }
  std::string TitleCaption() const override { return "Quantity"; }
  int HelpContext() const override { return 3; }

 private:
  const Control& grid_;
};

THelpRecord Entry(std::string key, std::string keywords, std::string subject, std::string body) {
  THelpRecord r;
  r.helpKey = std::move(key);
  r.keyword = std::move(keywords);
  r.subjectEng = subject;
  r.textEng = body;
  r.subjectFr = subject + " (fr)";
  r.textFr = body + " (fr)";
  r.subjectAr = subject + " (ar)";
  r.textAr = body + " (ar)";
  return r;
}

struct HelpFixture : ::testing::Test {
  Control form{"FormStock", "FormStock", 0, nullptr};
  Control panel{"PanelTop", "FormStock\\PanelTop", 5, &form};
  Control button{"BtnOk", "FormStock\\PanelTop\\BtnOk", 12, &panel};
  Control grid{"GridLines", "FormStock\\PanelTop\\GridLines", 7, &panel};
  Column column{grid};
  TMemoryHelpEntryStore store;
  InMemoryUserSettings settings;
  bool debug = true;
  std::vector<std::string> warnings;
  std::vector<std::string> events;
  int reopened = 0;
  int editorClosed = 0;

  void SetUp() override {
    // The button has no entry of its own; the panel's names two keywords.
    store.Add(Entry("$FORMSTOCK.0005", "STOCK,MISSING", "Top panel", "The panel body"));
    store.Add(Entry("#STOCK", "", "Stock", "About stock"));
    store.Add(Entry("$FORMSTOCK.0000", "", "Stock form", "The form body"));
  }

  THelpMode Mode(bool perComputerFileThere = true) {
    THelpModeEnvironment env;
    env.settings = &settings;
    env.isDebugModeActive = [this] { return debug; };
    env.fileExists = [perComputerFileThere](const std::string& path) {
      return perComputerFileThere && path == "/sys/KELMhelpPC12.dbf";
    };
    env.systemFilesFolder = "/sys/";
    env.computerName = "PC12";
    env.warn = [this](const std::string& m) { warnings.push_back(m); };
    env.logEvent = [this](const std::string& e, int kind, const std::string& d) {
      events.push_back(e + "/" + std::to_string(kind) + "/" + d);
    };
    env.reopenHelpTable = [this] { ++reopened; };
    env.closeHelpEditor = [this] { ++editorClosed; };
    return THelpMode(std::move(env));
  }

  std::function<void(const std::string&)> Warn() {
    return [this](const std::string& m) { warnings.push_back(m); };
  }
};

std::vector<std::string> Keys(const std::vector<THelpIds>& entries) {
  std::vector<std::string> keys;
  for (const auto& e : entries) keys.push_back(e.HelpId + " " + e.Name);
  return keys;
}

TEST_F(HelpFixture, EntriesComeFromTheControlUpToTheFormWithKeywordsAfterTheirOwner) {
  const auto shown = CreateHelpEntriesArray({&button, nullptr}, &store, false, InterfaceLanguageEnglish);
  EXPECT_EQ(Keys(shown.entries), (std::vector<std::string>{"$FORMSTOCK.0005 PanelTop", "#STOCK PanelTop",
                                                           "$FORMSTOCK.0000 FormStock"}));
  EXPECT_EQ(shown.entries[0].Subject, "Top panel");
  EXPECT_EQ(shown.entries[0].KeyWord, "STOCK,MISSING");

  const auto editing = CreateHelpEntriesArray({&button, nullptr}, &store, true, InterfaceLanguageEnglish);
  EXPECT_EQ(Keys(editing.entries),
            (std::vector<std::string>{"$FormStock.0012 BtnOk", "$FormStock.0005 PanelTop", "#STOCK ",
                                      "#MISSING ", "$FormStock.0000 FormStock"}));
  for (const auto& e : editing.entries) EXPECT_TRUE(e.Subject.empty() && e.Body.empty());

  const auto ofColumn = CreateHelpEntriesArray({nullptr, &column}, &store, true, InterfaceLanguageEnglish);
  EXPECT_EQ(Keys(ofColumn.entries).front(), "$FormStock.0007.0003 Quantity");
  EXPECT_EQ(Keys(ofColumn.entries)[1], "$FormStock.0007 GridLines");
}

TEST_F(HelpFixture, TextIsThatOfTheInterfaceLanguageAndEntriesWithoutItAreSkipped) {
  auto arabic = CreateHelpEntriesArray({&button, nullptr}, &store, false, InterfaceLanguageArabic);
  EXPECT_EQ(arabic.entries[0].Subject, "Top panel (ar)");
  EXPECT_EQ(arabic.entries[0].Body, "The panel body (ar)");

  // Only the button has an entry, and it has no French body.
  TMemoryHelpEntryStore bare;
  THelpRecord noFrench = Entry("$FORMSTOCK.0012", "", "Ok", "Confirms");
  noFrench.textFr = "";
  bare.Add(noFrench);
  auto mode = Mode();
  EXPECT_TRUE(CreateHelpEntriesArray({&button, nullptr}, &bare, false, InterfaceLanguageFrench).entries.empty());
  const auto answer = ShowHelpAboutControl({&button, nullptr}, mode, &bare, InterfaceLanguageFrench, false, Warn());
  EXPECT_EQ(answer.kind, THelpAnswer::TKind::NoHelpWarning);
  EXPECT_EQ(warnings, (std::vector<std::string>{"Sorry, no help could be found."}));

  const auto english = ShowHelpAboutControl({&button, nullptr}, mode, &bare, InterfaceLanguageEnglish, false);
  EXPECT_EQ(english.kind, THelpAnswer::TKind::HelpWindow);
}

TEST_F(HelpFixture, HelpEditingModeGivesTheEditMenuUnlessShiftIsDown) {
  settings.WriteInteger("HelpMode", 1);
  auto mode = Mode();
  mode.SetPendingHelp(true);
  store.Add(Entry("$FORMSTOCK.0005", "STOCK,MISSING", std::string(60, 'S'), "The panel body"));

  const auto shifted = ShowHelpAboutControl({&button, nullptr}, mode, &store, InterfaceLanguageEnglish, true, Warn());
  EXPECT_EQ(shifted.kind, THelpAnswer::TKind::NoHelpWarning);
  EXPECT_FALSE(mode.PendingHelp());

  const auto menu = ShowHelpAboutControl({&button, nullptr}, mode, &store, InterfaceLanguageEnglish, false);
  ASSERT_EQ(menu.kind, THelpAnswer::TKind::EditMenu);
  struct Row {
    std::string caption, hint, container;
    bool checked;
  };
  const Row want[] = {
      {"-----Edit Help for:------", "", "", false},
      {"$FORMSTOCK.0012  (BtnOk)", "$FORMSTOCK.0012", "$FormStock.0005", false},
      {"$FORMSTOCK.0005  (PanelTop): " + std::string(50, 'S') + "...", "$FORMSTOCK.0005", "$FormStock.0000", true},
      {"#STOCK  (KeyWord): Stock", "#STOCK", "", true},
      {"#MISSING  (KeyWord)", "#MISSING", "", false},
      {"$FORMSTOCK.0000  (FormStock): Stock form", "$FORMSTOCK.0000", "", true},
  };
  ASSERT_EQ(menu.menu.size(), std::size(want));
  for (std::size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(menu.menu[i].caption, want[i].caption) << i;
    EXPECT_EQ(menu.menu[i].hint, want[i].hint) << i;
    EXPECT_EQ(menu.menu[i].containerKey, want[i].container) << i;
    EXPECT_EQ(menu.menu[i].checked, want[i].checked) << i;
  }

  // A column's container is its grid.
  const auto ofColumn = ShowHelpAboutControl({nullptr, &column}, mode, &store, InterfaceLanguageEnglish, false);
  EXPECT_EQ(ofColumn.menu[1].caption, "$FORMSTOCK.0007.0003  (Quantity)");
  EXPECT_EQ(ofColumn.menu[1].containerKey, "$FormStock.0007");
}

TEST_F(HelpFixture, UnreadableOrAbsentTableShowsNoHelp) {
  struct Case {
    bool indexExists;
    std::string message;
  };
  const Case cases[] = {
      {true, "File [KELMhelp.dbf] not found, or inaccessible."},
      {false,
       "Index file [KELMhelp.dbf] not found, or inaccessible.\rTry re-indexing the Help table through the "
       "reindexing tool located at the Utilities form"},
  };
  auto mode = Mode();
  for (const auto& c : cases) {
    warnings.clear();
    store.SetFailing(true, c.indexExists);
    const auto answer = ShowHelpAboutControl({&button, nullptr}, mode, &store, InterfaceLanguageEnglish, false, Warn());
    EXPECT_EQ(answer.kind, THelpAnswer::TKind::Nothing);
    EXPECT_EQ(warnings, std::vector<std::string>{c.message});
  }
  warnings.clear();
  EXPECT_EQ(ShowHelpAboutControl({&button, nullptr}, mode, nullptr, InterfaceLanguageEnglish, false, Warn()).kind,
            THelpAnswer::TKind::Nothing);
  EXPECT_TRUE(warnings.empty());
}

// --- help-editing mode ----------------------------------------------------------

TEST_F(HelpFixture, StoredModeIsGrantedOnlyInDebugModeWithThePerComputerTable) {
  struct Case {
    std::optional<int64_t> stored;  // absent, or the stored value (7: not a Boolean)
    bool debug, fileThere;
    bool want, keptInSettings;
    const char* warning;
  };
  const Case cases[] = {
      {std::nullopt, true, true, false, false, nullptr},
      {1, true, true, true, true, nullptr},
      {1, false, true, false, false, nullptr},
      {1, true, false, false, false, "file [KELMhelpPC12.dbf] not available, Help-Mode deactivated"},
      {0, true, true, false, false, nullptr},
      {7, true, true, false, true, nullptr},
  };
  for (const auto& c : cases) {
    settings = InMemoryUserSettings();
    if (c.stored) settings.WriteInteger("HelpMode", *c.stored);
    debug = c.debug;
    warnings.clear();
    auto mode = Mode(c.fileThere);
    EXPECT_EQ(mode.IsHelpModeActive(), c.want) << c.stored.value_or(-1);
    EXPECT_EQ(settings.ReadInteger("HelpMode").has_value(), c.keptInSettings) << c.stored.value_or(-1);
    EXPECT_EQ(warnings, c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
  }
}

TEST_F(HelpFixture, ModeSwitchedOnOutsideDebugLastsTheRunOnly) {
  debug = false;
  auto mode = Mode();
  EXPECT_FALSE(mode.IsHelpModeActive());
  mode.FlipHelpMode();
  EXPECT_TRUE(mode.IsHelpModeActive());
  EXPECT_EQ(events, std::vector<std::string>{"HelpMode/4/Help-mode turned ON"});
  EXPECT_EQ(reopened, 1);
  EXPECT_EQ(editorClosed, 0);

  auto nextRun = Mode();
  EXPECT_FALSE(nextRun.IsHelpModeActive());

  mode.FlipHelpMode();
  EXPECT_FALSE(mode.IsHelpModeActive());
  EXPECT_EQ(events.back(), "HelpMode/4/Help-mode turned off");
  EXPECT_EQ(editorClosed, 1);
  EXPECT_EQ(HelpTableFileName(true, "PC12"), "KELMhelpPC12.dbf");
  EXPECT_EQ(HelpTableFileName(false, "PC12"), "KELMhelp.dbf");
}

TEST(HelpTable, FieldCheckAndWarnings) {
  const std::vector<std::string> fields = {"helpkey", "FATHERKEY", "KEYWORD", "SUBJECTENG", "TEXTENG",
                                           "SUBJECTFR", "TEXTFR", "SUBJECTAR", "LASTOPER", "LASTSYNC",
                                           "LOCALMODIF", "TOBEREV", "LASTMODIF"};
  const auto missing = HelpTableMissingFields(fields);
  EXPECT_EQ(missing, (std::vector<std::string>{"TEXTAR", "PCNAME"}));
  EXPECT_EQ(HelpTableMissingFieldsMessage("/sys/", "KELMhelp.dbf", missing),
            "The following field(s) are missing from table help [/sys/KELMhelp.dbf]:\r- TEXTAR\r- PCNAME\r\r"
            "you cannot continue.");
  EXPECT_EQ(HelpTablePackFailedMessage("/sys/", "KELMhelpPC12.dbf"),
            "The physical help table located in [/sys/KELMhelpPC12.dbf] could not perform an automatic packing. "
            "You should pack the table manually.");
}

// --- system table files --------------------------------------------------------

struct SystemFilesFixture : ::testing::Test {
  test::TempDir dir;
  std::string folder = dir.path().string() + "/";

  void Touch(const std::string& name) { std::ofstream(folder + name) << "x"; }
};

TEST_F(SystemFilesFixture, MissingHelpTableFilesAreReportedExactly) {
  using TKind = TSystemTableAnswer::TKind;
  const std::string table = folder + "KELMhelp.dbf";
  const std::string index = folder + "KELMhelp.cdx";
  const std::string network = "\r\rmissing files can be retrieved from the root KELM2 directory of other stations";
  const std::string reindex =
      "\r\rplease re-index the Help table through the reindexing tool located at the Utilities form";
  struct Case {
    bool tableThere, indexThere, hasNetwork, inReindex;
    TKind kind;
    std::string message;
  };
  const Case cases[] = {
      {false, true, false, false, TKind::None, "Help table file: [" + table + "] is missing "},
      {false, true, true, false, TKind::None, "Help table file: [" + table + "] is missing " + network},
      {false, false, false, false, TKind::None,
       "Help table file: [" + table + "] is missing\rHelp index file: [" + index + "] is missing "},
      {true, false, true, false, TKind::None, "Help table index file: [" + index + "] is missing " + reindex},
      {true, false, false, true, TKind::OpenUnindexed, ""},
      {true, true, false, false, TKind::Open, ""},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(table);
    std::filesystem::remove(index);
    if (c.tableThere) Touch("KELMhelp.dbf");
    if (c.indexThere) Touch("KELMhelp.cdx");
    TSystemTableAccess access(TSystemTable::Help, folder, c.hasNetwork);
    const auto answer = access.Ask(c.inReindex);
    EXPECT_EQ(answer.kind, c.kind) << c.message;
    EXPECT_EQ(answer.message, c.message);
  }
  EXPECT_EQ(SystemTableOpeningTag(TSystemTable::Help), "HELPKEY");
}

TEST_F(SystemFilesFixture, LanguageTableIsAskedOncePerRunTheHelpTableEachTime) {
  using TKind = TSystemTableAnswer::TKind;
  TSystemTableAccess language(TSystemTable::Language, folder, false);
  TSystemTableAccess help(TSystemTable::Help, folder, false);
  const std::string missing = "Language table file: [" + folder + "Language.dbf] is missing\rLanguage index file: [" +
                              folder + "Language.cdx] is missing ";
  EXPECT_EQ(language.Ask(false).message, missing);
  const auto again = language.Ask(false);
  EXPECT_EQ(again.kind, TKind::None);
  EXPECT_TRUE(again.message.empty());
  EXPECT_EQ(language.Ask(true).message, missing);  // an index rebuild tries again

  Touch("Language.dbf");
  TSystemTableAccess unindexed(TSystemTable::Language, folder, false);
  EXPECT_EQ(unindexed.Ask(false).message,
            "Language index file: [" + folder +
                "Language.cdx] is missing \r\rplease re-index the Language table through the reindexing tool "
                "located at the Utilities form");

  EXPECT_EQ(help.Ask(false).kind, TKind::None);
  EXPECT_FALSE(help.Ask(false).message.empty());
  Touch("KELMhelp.dbf");
  Touch("KELMhelp.cdx");
  ASSERT_EQ(help.Ask(false).kind, TKind::Open);
  help.Opened();
  EXPECT_EQ(help.Ask(false).kind, TKind::Kept);
}

TEST_F(SystemFilesFixture, TranslateTableMissingIsToldOnceThenNone) {
  using TKind = TSystemTableAnswer::TKind;
  TSystemTableAccess translate(TSystemTable::Translate, folder, true);
  const auto first = translate.Ask(false);
  EXPECT_EQ(first.kind, TKind::None);
  EXPECT_EQ(first.message, "Translate table missing");
  Touch("Translate.dbf");
  Touch("Translate.cdx");
  const auto later = translate.Ask(false);
  EXPECT_EQ(later.kind, TKind::None);
  EXPECT_TRUE(later.message.empty());

  TSystemTableAccess raising(TSystemTable::Translate, folder, true);
  ASSERT_EQ(raising.Ask(false).kind, TKind::Open);
  EXPECT_EQ(raising.OpeningFailed(), "Translate table missing");
  EXPECT_EQ(raising.Ask(false).kind, TKind::None);
  EXPECT_EQ(DocumentOpenFailedMessage(DocumentPath(folder, kFaqTechRefFile)),
            "file " + folder + "FAQ-TechRef.doc could not be opened");
}

}  // namespace
}  // namespace kelm
