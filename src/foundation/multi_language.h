#pragma once
// Translation of every text shown to the operator. The program's texts are
// English; French and Arabic versions come from a translation store (the
// shipped language table, or the translators' working table in translate
// mode). XFormat formats one message through the installed multi-language
// object; a translation is data, so a bad translation never fails a caller:
// the English text is used instead.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/format.h"
#include "foundation/interface_language.h"
#include "foundation/user_settings.h"

namespace kelm {

enum TUserDataLanguage : int {
  UserDataLanguageDefault = 0,
  UserDataLanguageArabic = 1,
  UserDataLanguageGeorgian = 2,
  UserDataLanguageRussian = 3,
  UserDataLanguageTurkish = 4,
};

// Set by the main window while it re-translates the open forms into another
// interface language.
struct TLanguageHotSwitch {
  bool HotSwitchActive = false;
  TInterfaceLanguage SourceLanguage = InterfaceLanguageEnglish;
  TInterfaceLanguage TargetLanguage = InterfaceLanguageEnglish;
};

// Per-installation naming of the budget levels in labels ("<LVL1>" ...).
enum class TBudgetLevelNaming { None, First, Second };

// One record of a translation store. `id` identifies the record in its store.
struct TranslationEntry {
  int64_t id = 0;
  std::string english;
  std::string french;
  std::string arabic;
  std::string sample;
  int usedYearMonth = 0;
  std::string objectId;
};

// A table of translations: the shipped language table or the translators'
// working table. The dBase-backed tables implement it; tests use
// InMemoryTranslationStore.
class TranslationStore {
 public:
  virtual ~TranslationStore() = default;
  // The working table records where and when texts are met and collects
  // new ones; the language table only answers.
  virtual bool IsWorkingTable() const = 0;
  // Working table: false stops appending texts and filling samples.
  virtual bool AutoFillEnabled() const { return true; }
  // Year and month stamped on texts looked up, as (year mod 100) * 100 + month.
  virtual int CurrentYearMonth() = 0;
  // The record whose text in that language column is exactly the key.
  virtual std::optional<TranslationEntry> Find(TInterfaceLanguage column, std::string_view key) = 0;
  // Writes back a record returned by Find.
  virtual void Update(const TranslationEntry& entry) = 0;
  // Appends a new record and returns it with its id.
  virtual TranslationEntry Append(const TranslationEntry& entry) = 0;
};

// Where a text is shown: a control (with its registry identifier) or a
// report label. No origin (nullptr) means a message.
struct TTextOrigin {
  std::string_view registryId;
  bool reportComponent = false;
};

// What the lookup needs to know about the call besides the text.
struct TTranslateRequest {
  const TTextOrigin* origin = nullptr;
  TInterfaceLanguage language = InterfaceLanguageEnglish;
  TLanguageHotSwitch hotSwitch;
  // A report of the report framework is being produced (a message then
  // counts as a report label).
  bool reportInProgress = false;
};

// The text in the requested language, with its punctuation, formatted with
// the arguments when some are given. Raises EFormatError when the text read
// does not fit the arguments.
std::string LanguageTranslate(TranslationStore& store, const TTranslateRequest& request, std::string_view text,
                              std::initializer_list<FormatArg> args);

// Translate mode: the working table replaces the language table and collects
// new texts. Read once from the settings, then cached.
class TpTranslateMode {
 public:
  // `workingTableExists` tells whether the translators' table file is there.
  TpTranslateMode(UserSettings& settings, bool (*workingTableExists)());
  bool IsTranslateModeActive();
  void InternalSetTranslateMode(bool on);
  // Returns the event description to log when the mode changed ("translate-
  // mode turned ON" / "translate-mode turned off"), or nothing.
  std::optional<std::string> FlipTranslateMode();

 private:
  bool CheckWorkingTableExists();
  UserSettings& settings_;
  bool (*workingTableExists_)();
  bool value_ = false;
  bool read_ = false;
};

// What the system object provides to the multi-language object.
class MultiLanguageEnvironment {
 public:
  virtual ~MultiLanguageEnvironment() = default;
  virtual UserSettings& Settings() = 0;
  virtual bool HasLanguageFrench() const { return true; }
  virtual bool HasLanguageArabic() const { return true; }
  virtual std::string CurrencyLocal() const { return {}; }
  virtual std::string CurrencyBase() const { return {}; }
  virtual TBudgetLevelNaming BudgetLevelNaming() const { return TBudgetLevelNaming::None; }
  // The installation's font for Georgian data (empty: fonts stay as they are).
  virtual std::string GeorgianDataFont() const { return {}; }
  virtual bool IsDebugModeActive() const { return false; }
  virtual bool IsTranslateModeActive() { return false; }
  virtual TLanguageHotSwitch LanguageHotSwitch() const { return {}; }
  virtual bool ReportInProgress() const { return false; }
  // The tables, opened once; nullptr when unavailable.
  virtual TranslationStore* LanguageTable() { return nullptr; }
  virtual TranslationStore* TranslateTable() { return nullptr; }
};

class TpMultiLanguage {
 public:
  // Default data language and English interface, then the saved languages.
  explicit TpMultiLanguage(MultiLanguageEnvironment& environment);

  TUserDataLanguage UserDataLanguage() const { return userDataLanguage_; }
  TInterfaceLanguage InterfaceLanguage() const { return interfaceLanguage_; }

  void LoadSystemLanguages();
  void SetSystemLanguages(TUserDataLanguage dataLanguage, TInterfaceLanguage interfaceLanguage);
  void SetInterfaceLanguage(TInterfaceLanguage language);

  bool HasArabic() const { return userDataLanguage_ == UserDataLanguageArabic; }
  bool HasFrench() const { return interfaceLanguage_ == InterfaceLanguageFrench; }
  bool IsInArabicMode() const { return interfaceLanguage_ == InterfaceLanguageArabic; }
  bool IsInFrenchMode() const { return interfaceLanguage_ == InterfaceLanguageFrench; }

  // Expands the installation tags: "<L>" local and "<U>" base currency,
  // "<LVL1>" to "<LVL4>" budget level names.
  std::string Localize(std::string_view text) const;
  // Translates, formats and localizes one text.
  std::string LocalizeTranslate(const TTextOrigin* origin, std::string_view text,
                                std::initializer_list<FormatArg> args);

  bool IsDebugModeActive() const { return environment_.IsDebugModeActive(); }
  // The font family data shows in: the installation's Georgian data font for
  // Georgian data; empty (fonts stay as they are) for every other language.
  std::string DataFontFamily() const {
    return userDataLanguage_ == UserDataLanguageGeorgian ? environment_.GeorgianDataFont() : std::string();
  }

 private:
  MultiLanguageEnvironment& environment_;
  TUserDataLanguage userDataLanguage_ = UserDataLanguageDefault;
  TInterfaceLanguage interfaceLanguage_ = InterfaceLanguageEnglish;
  bool fetchingTable_ = false;  // a message raised while a table opens must not open it again
};

// The multi-language object of the running system (nullptr before the system
// object exists). The caller keeps ownership.
void InstallMultiLanguage(TpMultiLanguage* multiLanguage);
TpMultiLanguage* MultiLanguage();

// Translates and formats one message. Never fails because of a translation.
std::string XFormat(std::string_view format, std::initializer_list<FormatArg> args);
// The same without arguments: the text is not formatted, so a "%" stays.
std::string XFormat(std::string_view text);

// A working store in memory, for tests and for running without table files.
class InMemoryTranslationStore : public TranslationStore {
 public:
  InMemoryTranslationStore(bool workingTable, int currentYearMonth)
      : working_(workingTable), yearMonth_(currentYearMonth) {}
  bool IsWorkingTable() const override { return working_; }
  bool AutoFillEnabled() const override { return autoFill_; }
  void SetAutoFill(bool on) { autoFill_ = on; }
  int CurrentYearMonth() override { return yearMonth_; }
  std::optional<TranslationEntry> Find(TInterfaceLanguage column, std::string_view key) override;
  void Update(const TranslationEntry& entry) override;
  TranslationEntry Append(const TranslationEntry& entry) override;
  const std::vector<TranslationEntry>& Entries() const { return entries_; }
  int Writes() const { return writes_; }

 private:
  bool working_;
  bool autoFill_ = true;
  int yearMonth_;
  int writes_ = 0;
  std::vector<TranslationEntry> entries_;
};

}  // namespace kelm
