#include "data/dbase_language_tables.h"

#include <algorithm>
#include <filesystem>
#include <type_traits>

#include "data/dbase_help_table.h"
#include "data/table_system.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/multi_language.h"
#include "foundation/strings.h"
#include "foundation/system_clock.h"
#include "foundation/warning_sink.h"

namespace kelm {

namespace {

constexpr const char* kColumnTags[] = {"ENGLISH", "FRENCH", "ARABIC"};
// The widest character field of the file format, in bytes of code page 1256.
constexpr uint8_t kTextWidth = 254;

}  // namespace

std::vector<DbfFieldDef> LanguageTableFieldDefs() {
  return {{"ENGLISH", 'C', kTextWidth, 0}, {"FRENCH", 'C', kTextWidth, 0}, {"ARABIC", 'C', kTextWidth, 0}};
}

std::vector<DbfFieldDef> TranslateTableFieldDefs() {
  std::vector<DbfFieldDef> fields = LanguageTableFieldDefs();
  fields.push_back({"SAMPLE", 'C', kTextWidth, 0});
  fields.push_back({"USEDYYMM", 'N', 4, 0});
  fields.push_back({"FRDATE", 'D', 8, 0});
  fields.push_back({"ARDATE", 'D', 8, 0});
  fields.push_back({"TOCHECK", 'L', 1, 0});
  fields.push_back({"OBJECTID", 'C', kTextWidth, 0});
  return fields;
}

// ---- The tables -----------------------------------------------------------------

std::vector<std::pair<std::string, std::string>> TpDBFCustomTranslateTable::IndexTags() const {
  return {{"ENGLISH", "ENGLISH"}, {"FRENCH", "FRENCH"}, {"ARABIC", "ARABIC"}};
}

void TpDBFCustomTranslateTable::SetOrderPrimary() {
  if (IndexName() != "ENGLISH") SetIndex("ENGLISH");
}

std::vector<std::pair<std::string, std::string>> TpDBFTranslateTable::IndexTags() const {
  auto tags = TpDBFCustomTranslateTable::IndexTags();
  tags.emplace_back("OBJECTID", "OBJECTID");
  return tags;
}

int TpDBFTranslateTable::CurrentYearMonth() {
  if (FCurrentYearMonth == 0) {
    const TpDateRec today = Date2DateRec(SystemDate());
    FCurrentYearMonth = (today.Year % 100) * 100 + today.nMonth;
  }
  return FCurrentYearMonth;
}

std::string TpDBFTranslateTable::SampleLocalize(std::string_view text) {
  return StrTransform(StrTransform(text, "<L>", "LBP"), "<U>", "USD");
}

bool TpDBFTranslateTable::CheckTranslateTableExists() {
  std::error_code ec;
  return std::filesystem::is_regular_file(SystemFilesFolder() / "Translate.dbf", ec);
}

void TpDBFTranslateTable::SetOrderByObjectID() {
  if (IndexName() != "OBJECTID") SetIndex("OBJECTID");
}

void TpDBFTranslateTable::RememberPreviousTexts() {
  FPreviousFrenchText = FldRdString(TranslateFieldFrench);
  FPreviousArabicText = FldRdString(TranslateFieldArabic);
}

bool TpDBFTranslateTable::DeleteEntry(DataDialogs& services) {
  if (!services.AskYesNo("delete this record")) return false;
  Delete();
  return true;
}

void TpDBFTranslateTable::DoBeforePost() {
  if (FldRdString(TranslateFieldFrench) != FPreviousFrenchText) FldWrTimeStamp(TranslateFieldFrDate, 0);
  if (FldRdString(TranslateFieldArabic) != FPreviousArabicText) FldWrTimeStamp(TranslateFieldArDate, 0);
}

// ---- The store --------------------------------------------------------------------

TDbfTranslationStore::TDbfTranslationStore(TpDBFCustomTranslateTable& table)
    : table_(table), working_(dynamic_cast<TpDBFTranslateTable*>(&table)) {}

std::optional<TranslationEntry> TDbfTranslationStore::Find(TInterfaceLanguage column, std::string_view key) {
  const int c = static_cast<int>(column);
  if (c < 0 || c > 2) return std::nullopt;
  if (table_.IndexName() != kColumnTags[c]) table_.SetIndex(kColumnTags[c]);
  if (!table_.FindKey(key)) return std::nullopt;
  TranslationEntry entry;
  entry.id = *table_.RecNo();
  entry.english = table_.FldRdString(TranslateFieldEnglish);
  entry.french = table_.FldRdString(TranslateFieldFrench);
  entry.arabic = table_.FldRdString(TranslateFieldArabic);
  if (working_) {
    working_->RememberPreviousTexts();
    entry.sample = table_.FldRdString(TranslateFieldSample);
    entry.usedYearMonth = static_cast<int>(table_.FldRdInteger(TranslateFieldUsedYYMM));
    entry.objectId = table_.FldRdString(TranslateFieldObjectId);
  }
  return entry;
}

void TDbfTranslationStore::Write(const TranslationEntry& entry) {
  // Each writer compares first: only changed fields make the record dirty.
  table_.FldWrString(TranslateFieldEnglish, entry.english);
  table_.FldWrString(TranslateFieldFrench, entry.french);
  table_.FldWrString(TranslateFieldArabic, entry.arabic);
  if (working_) {
    table_.FldWrString(TranslateFieldSample, entry.sample);
    table_.FldWrInteger(TranslateFieldUsedYYMM, entry.usedYearMonth);
    table_.FldWrString(TranslateFieldObjectId, entry.objectId);
  }
  if (table_.State() == TpDbfState::Edit || table_.State() == TpDbfState::Insert) table_.Post();
}

void TDbfTranslationStore::Update(const TranslationEntry& entry) {
  // The lookup updates the record it has just found; anything else is a
  // caller holding an entry of another position.
  if (!table_.RecNo() || *table_.RecNo() != static_cast<uint64_t>(entry.id)) {
    table_.SetOrderPrimary();
    if (!table_.FindKey(entry.english) || *table_.RecNo() != static_cast<uint64_t>(entry.id))
      throw TpExceptionProgram("dBase table " + table_.TableName() + ": the record to update is not current");
  }
  Write(entry);
}

TranslationEntry TDbfTranslationStore::Append(const TranslationEntry& entry) {
  table_.Append();
  if (working_) working_->RememberPreviousTexts();
  try {
    Write(entry);
  } catch (...) {
    table_.Cancel();
    throw;
  }
  TranslationEntry added = entry;
  added.id = *table_.RecNo();
  return added;
}

// ---- The run's tables -------------------------------------------------------------

TDbfLanguageTables::TDbfLanguageTables(DataServices& services, std::string folder, bool hasNetwork)
    : services_(services),
      folder_(folder),
      // The dBase layer builds its index tags in memory: no index files.
      languageAccess_(TSystemTable::Language, folder, hasNetwork, false),
      translateAccess_(TSystemTable::Translate, folder, hasNetwork, false) {}

TDbfLanguageTables::~TDbfLanguageTables() = default;

template <class T>
TranslationStore* TDbfLanguageTables::Get(TSystemTableAccess& access, Held<T>& held, bool inReindexScope,
                                          bool logOpening) {
  using TKind = TSystemTableAnswer::TKind;
  const TSystemTableAnswer answer = access.Ask(inReindexScope);
  const bool translate = std::is_same_v<T, TpDBFTranslateTable>;
  switch (answer.kind) {
    case TKind::Kept:
      return held.store.get();
    case TKind::None:
      held = {};
      if (!answer.message.empty()) {
        WarnOperator(answer.message);
        if (!translate) services_.LogProgramError(answer.message);
      }
      return nullptr;
    case TKind::OpenUnindexed:
      // The index rebuild makes the indexes; the table stays unopened.
      held.table = TpDbfTable::Create<T>();
      held.store = std::make_unique<TDbfTranslationStore>(*held.table);
      return held.store.get();
    case TKind::Open:
      break;
  }
  if (logOpening)
    services_.LogEvent("Language:", kEventKindOperatingEvent, true, "Language table is about to be accessed and interface is in English-mode");
  try {
    held.table = TpDbfTable::Create<T>();
    held.table->GetDBFImportTableName(folder_ + held.table->DBFTableName());
    held.table->Open();
    held.table->SetOrderPrimary();
    held.store = std::make_unique<TDbfTranslationStore>(*held.table);
    access.Opened();
    return held.store.get();
  } catch (const TpExceptionGeneral& e) {
    held = {};
    const std::string message = access.OpeningFailed();
    if (!message.empty()) {
      WarnOperator(message);
    } else {
      services_.LogProgramError(e.what());
    }
    return nullptr;
  }
}

TranslationStore* TDbfLanguageTables::LanguageTable(bool inReindexScope, bool hotSwitchTargetEnglish) {
  return Get(languageAccess_, language_, inReindexScope, hotSwitchTargetEnglish);
}

TranslationStore* TDbfLanguageTables::TranslateTable() { return Get(translateAccess_, translate_, false); }

bool TDbfLanguageTables::ReindexLanguageTables(bool onlyLanguageTable, bool tellWhenDone, TpDbfHelpTable* helpTable,
                                               const TReindexProgress& progressStep) {
  if (!onlyLanguageTable && Get(translateAccess_, translate_, true) && translate_.table)
    ReindexTable(*translate_.table, progressStep);
  if (helpTable) ReindexTable(*helpTable, progressStep);
  bool done = false;
  if (Get(languageAccess_, language_, true) && language_.table) done = ReindexTable(*language_.table, progressStep);
  if (done && tellWhenDone) WarnOperator(XFormat(kReindexCompleted));
  return done;
}

// ---- Index rebuild ----------------------------------------------------------------

void IfTableInReadOnlyRemoveFlag(const std::filesystem::path& folder, std::string_view tableFileName) {
  namespace fs = std::filesystem;
  const std::string stem = UpperStr(fs::path(tableFileName).stem().string());
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec) || UpperStr(entry.path().stem().string()) != stem) continue;
    if ((entry.status(ec).permissions() & fs::perms::owner_write) == fs::perms::none)
      fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ec);
  }
}

bool ReindexTable(TpDbfTable& table, const TReindexProgress& progressStep) {
  const auto step = [&] {
    if (progressStep) progressStep();
  };
  try {
    const std::string tag = table.Active() ? table.IndexName() : std::string();
    if (table.Active()) table.SetIndex("");
    table.Close();
    const std::filesystem::path path = table.FilePath();
    IfTableInReadOnlyRemoveFlag(path.parent_path().empty() ? "." : path.parent_path(), path.filename().string());
    const auto tags = table.IndexTags();
    // The tags held are dropped and rebuilt as the table opens again.
    for (size_t i = 0; i < std::max<size_t>(tags.size(), 3); ++i) step();
    table.Open();
    for (size_t i = 0; i < tags.size(); ++i) step();
    if (!tag.empty()) table.SetIndex(tag);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace kelm
