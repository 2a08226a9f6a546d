#pragma once
// The shipped language table ("Language.dbf") and the translators' working
// table ("Translate.dbf") on the dBase table base, the translation store the
// multi-language object reads through them, and the run's access to both
// tables with the once-per-run rules for missing files.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/dbase_table.h"
#include "foundation/multi_language.h"
#include "foundation/system_files.h"

namespace kelm {

class DataDialogs;
class DataServices;
class TpDbfHelpTable;

// One step of an index rebuild done (a progress bar); may be empty.
using TReindexProgress = std::function<void()>;

// Makes every file of the table's name, with any extension, in the folder
// writable by its owner.
void IfTableInReadOnlyRemoveFlag(const std::filesystem::path& folder, std::string_view tableFileName);
// Rebuilds the index tags of one table: closes it, clears read-only flags of
// its files, reopens it (the tags are built as it opens) and selects the tag
// it had. Three steps for the tags dropped (at least), one per tag built.
// Any error answers false without a message.
bool ReindexTable(TpDbfTable& table, const TReindexProgress& progressStep = {});

// Fields by position. The language table has the first three only.
enum TTranslateTableField : int {
  TranslateFieldEnglish = 0,
  TranslateFieldFrench = 1,
  TranslateFieldArabic = 2,
  TranslateFieldSample = 3,
  TranslateFieldUsedYYMM = 4,
  TranslateFieldFrDate = 5,
  TranslateFieldArDate = 6,
  TranslateFieldToCheck = 7,
  TranslateFieldObjectId = 8,
};

// The field lists of new files (the translation editor limits its input to
// the width of ENGLISH).
std::vector<DbfFieldDef> LanguageTableFieldDefs();
std::vector<DbfFieldDef> TranslateTableFieldDefs();

class TpDBFCustomTranslateTable : public TpDbfTable {
 public:
  std::vector<std::pair<std::string, std::string>> IndexTags() const override;
  // Index ENGLISH, switched only when another is active.
  void SetOrderPrimary();
};

class TpDBFLanguageTable : public TpDBFCustomTranslateTable {
 public:
  std::string DBFTableName() const override { return "Language.dbf"; }
};

class TpDBFTranslateTable : public TpDBFCustomTranslateTable {
 public:
  std::string DBFTableName() const override { return "Translate.dbf"; }
  std::vector<std::pair<std::string, std::string>> IndexTags() const override;

  // (year mod 100) * 100 + month of today, computed once per object.
  int CurrentYearMonth();
  // "<L>" and "<U>" become "LBP" and "USD".
  static std::string SampleLocalize(std::string_view text);
  // Whether the file is in the system files folder (the translate mode asks
  // this before it turns on).
  static bool CheckTranslateTableExists();
  void SetOrderByObjectID();

  bool AutoFillEnabled() const { return FAutoFillEnabled; }
  void SetAutoFillEnabled(bool on) { FAutoFillEnabled = on; }
  // The French and Arabic texts of the current record as the cursor reached
  // it: a post that changed one of them clears its date.
  void RememberPreviousTexts();
  // Asks "delete this record" and deletes the current record on Yes;
  // answers whether it was deleted.
  bool DeleteEntry(DataDialogs& services);

 protected:
  void DoBeforePost() override;

 private:
  int FCurrentYearMonth = 0;
  bool FAutoFillEnabled = true;
  std::string FPreviousFrenchText;
  std::string FPreviousArabicText;
  std::string FPreviousFarsiText;
};

// The translation store over one of the two tables (not owned). A record's
// id is its record number in the file.
class TDbfTranslationStore : public TranslationStore {
 public:
  explicit TDbfTranslationStore(TpDBFCustomTranslateTable& table);
  bool IsWorkingTable() const override { return working_ != nullptr; }
  bool AutoFillEnabled() const override { return working_ && working_->AutoFillEnabled(); }
  int CurrentYearMonth() override { return working_ ? working_->CurrentYearMonth() : 0; }
  std::optional<TranslationEntry> Find(TInterfaceLanguage column, std::string_view key) override;
  void Update(const TranslationEntry& entry) override;
  TranslationEntry Append(const TranslationEntry& entry) override;

 private:
  void Write(const TranslationEntry& entry);
  TpDBFCustomTranslateTable& table_;
  TpDBFTranslateTable* working_;
};

// The language and translate tables of the run: each opened on first use and
// kept; a missing language table is reported (shown and logged) once per run,
// a missing translate table is warned about once and never asked for again.
class TDbfLanguageTables {
 public:
  // folder: the system files folder, ending with a separator.
  TDbfLanguageTables(DataServices& services, std::string folder, bool hasNetwork);
  ~TDbfLanguageTables();

  // nullptr when the table is not available. hotSwitchTargetEnglish: a live
  // switch into English is running, so the table is not expected to be needed:
  // its opening is logged.
  TranslationStore* LanguageTable(bool inReindexScope = false, bool hotSwitchTargetEnglish = false);
  TranslationStore* TranslateTable();

  // Rebuilds the indexes of the translate table (unless onlyLanguageTable),
  // of the help table (when given) and of the language table; while it runs
  // a table that could not be opened earlier is asked again. When tellWhenDone
  // and the language table was rebuilt, "Reindex completed successfully" is
  // shown. Answers whether the language table was rebuilt.
  bool ReindexLanguageTables(bool onlyLanguageTable, bool tellWhenDone, TpDbfHelpTable* helpTable,
                             const TReindexProgress& progressStep = {});

 private:
  template <class T>
  struct Held {
    std::unique_ptr<T> table;
    std::unique_ptr<TDbfTranslationStore> store;
  };
  template <class T>
  TranslationStore* Get(TSystemTableAccess& access, Held<T>& held, bool inReindexScope, bool logOpening = false);

  DataServices& services_;
  std::string folder_;
  TSystemTableAccess languageAccess_;
  TSystemTableAccess translateAccess_;
  Held<TpDBFLanguageTable> language_;
  Held<TpDBFTranslateTable> translate_;
};

}  // namespace kelm
