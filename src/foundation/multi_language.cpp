#include "foundation/multi_language.h"

#include <atomic>

#include "foundation/arabic_reorder.h"
#include "foundation/strings.h"
#include "foundation/text_language.h"
#include "foundation/warning_sink.h"

namespace kelm {

namespace {

constexpr std::string_view kSettingLanguageData = "LanguageData";
constexpr std::string_view kSettingLanguageInterface = "LanguageInterface";
constexpr std::string_view kSettingTranslateMode = "TranslateMode";
constexpr std::string_view kWorkingTableFile = "Translate.dbf";

std::atomic<TpMultiLanguage*> gMultiLanguage{nullptr};

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

std::string FormatIfArgs(std::string_view text, std::initializer_list<FormatArg> args) {
  return args.size() ? Format(text, args) : std::string(text);
}

// The English text formatted with its arguments. An English format that does
// not fit its arguments is a programming fault: shown as it is outside debug
// mode.
std::string PlainFormat(std::string_view text, std::initializer_list<FormatArg> args, bool debug) {
  try {
    return Format(text, args);
  } catch (const EFormatError&) {
    if (debug) throw;
    return std::string(text);
  }
}

std::string SampleLocalize(std::string_view text) {
  return StrTransform(StrTransform(text, "<L>", "LBP"), "<U>", "USD");
}

std::string& Column(TranslationEntry& e, TInterfaceLanguage language) {
  switch (language) {
    case InterfaceLanguageFrench:
      return e.french;
    case InterfaceLanguageArabic:
      return e.arabic;
    default:
      return e.english;
  }
}

bool SameEntry(const TranslationEntry& a, const TranslationEntry& b) {
  return a.english == b.english && a.french == b.french && a.arabic == b.arabic && a.sample == b.sample &&
         a.usedYearMonth == b.usedYearMonth && a.objectId == b.objectId;
}

}  // namespace

std::string LanguageTranslate(TranslationStore& store, const TTranslateRequest& request, std::string_view text,
                              std::initializer_list<FormatArg> args) {
  // Texts the operator typed in Arabic are not program texts.
  if (IsFirstWordArabicString(Trimmed(text))) return FormatIfArgs(text, args);

  const TSeparatedText parts = SeparateNonChars(text);
  std::string result = parts.core;

  TInterfaceLanguage column = InterfaceLanguageEnglish;
  TInterfaceLanguage target = request.language;
  bool englishSource = request.language == InterfaceLanguageEnglish;
  if (request.hotSwitch.HotSwitchActive) {
    // The captions are shown in the source language: look them up there.
    column = request.hotSwitch.SourceLanguage;
    target = request.hotSwitch.TargetLanguage;
    englishSource = column == InterfaceLanguageEnglish;
  }

  const bool working = store.IsWorkingTable();
  const bool autoFill = working && store.AutoFillEnabled();
  const std::string_view registryId = request.origin ? request.origin->registryId : std::string_view();
  auto fillSample = [&](TranslationEntry& e) {
    if (!autoFill || !e.sample.empty()) return;
    std::string sample = SampleLocalize(parts.core);
    try {
      e.sample = FormatIfArgs(sample, args);
    } catch (const EFormatError&) {
      e.sample = std::move(sample);
    }
  };

  bool arabicRead = false;
  if (!parts.core.empty()) {
    std::optional<TranslationEntry> found = store.Find(column, parts.core);
    if (found) {
      TranslationEntry entry = *found;
      if (working) {
        if (entry.objectId.empty()) entry.objectId = std::string(registryId);
        fillSample(entry);
      }
      const std::string& translated = Column(entry, target);
      if (!translated.empty()) {
        result = translated;
        arabicRead = target == InterfaceLanguageArabic;
      }
      if (working) {
        const int yearMonth = store.CurrentYearMonth();
        if (entry.usedYearMonth != yearMonth) entry.usedYearMonth = yearMonth;
        if (!SameEntry(entry, *found)) store.Update(entry);
      }
    } else if (autoFill && !request.hotSwitch.HotSwitchActive && englishSource) {
      TranslationEntry entry;
      entry.english = parts.core;
      entry.objectId = std::string(registryId);
      fillSample(entry);
      entry.usedYearMonth = store.CurrentYearMonth();
      store.Append(entry);
    }
  }

  const bool reportTarget = request.origin ? request.origin->reportComponent : request.reportInProgress;
  const bool arabicReport = target == InterfaceLanguageArabic && reportTarget;
  bool colonMoved = false;
  if (arabicReport)
    result = ArabicReportReassemble(result, parts.prefix, parts.suffix, colonMoved);
  else
    result = parts.prefix + result + parts.suffix;

  // arabicRead is set only when a non-empty Arabic text was read.
  const bool arrange = arabicRead && arabicReport;
  TRightToLeftArrangement arrangement;
  if (arrange) {
    arrangement = ArrangeRightToLeft(result, parts.prefix, colonMoved);
    result = arrangement.text;
  }
  if (args.size()) result = Format(result, args);
  if (arrange && NumbersComeFirst(result, arrangement.a))
    result = FormatIfArgs(parts.prefix + arrangement.a + " " + arrangement.b, args);
  return result;
}

// ---- Translate mode -------------------------------------------------------------

TpTranslateMode::TpTranslateMode(UserSettings& settings, bool (*workingTableExists)())
    : settings_(settings), workingTableExists_(workingTableExists) {}

bool TpTranslateMode::CheckWorkingTableExists() {
  if (workingTableExists_ && workingTableExists_()) return true;
  value_ = false;
  settings_.DeleteValue(kSettingTranslateMode);
  WarnOperator(Format("file [%s] not available, Translate-Mode deactivated", {kWorkingTableFile}));
  return false;
}

bool TpTranslateMode::IsTranslateModeActive() {
  if (read_) return value_;
  bool on = false;
  if (std::optional<int64_t> v = settings_.ReadInteger(kSettingTranslateMode)) {
    on = *v != 0;
    if (!on) settings_.DeleteValue(kSettingTranslateMode);
  }
  if (on && !CheckWorkingTableExists()) on = false;
  value_ = on;
  read_ = true;
  return value_;
}

void TpTranslateMode::InternalSetTranslateMode(bool on) {
  value_ = on;
  read_ = true;
  if (on) {
    settings_.WriteInteger(kSettingTranslateMode, 1);
    CheckWorkingTableExists();
  } else {
    settings_.DeleteValue(kSettingTranslateMode);
  }
}

std::optional<std::string> TpTranslateMode::FlipTranslateMode() {
  const bool before = IsTranslateModeActive();
  InternalSetTranslateMode(!before);
  const bool after = IsTranslateModeActive();
  if (after == before) return std::nullopt;
  return Format("translate-mode turned %s", {after ? "ON" : "off"});
}

// ---- The multi-language object --------------------------------------------------

TpMultiLanguage::TpMultiLanguage(MultiLanguageEnvironment& environment) : environment_(environment) {
  LoadSystemLanguages();
}

void TpMultiLanguage::LoadSystemLanguages() {
  UserSettings& settings = environment_.Settings();
  if (std::optional<int64_t> v = settings.ReadInteger(kSettingLanguageData)) {
    if (*v >= UserDataLanguageDefault && *v <= UserDataLanguageTurkish)
      userDataLanguage_ = static_cast<TUserDataLanguage>(*v);
    else
      settings.DeleteValue(kSettingLanguageData);
  }
  if (std::optional<int64_t> v = settings.ReadInteger(kSettingLanguageInterface)) {
    if (*v >= InterfaceLanguageEnglish && *v <= InterfaceLanguageArabic) {
      auto language = static_cast<TInterfaceLanguage>(*v);
      // A language the installation does not carry falls back to English;
      // the saved choice stays for when it does.
      if ((language == InterfaceLanguageFrench && !environment_.HasLanguageFrench()) ||
          (language == InterfaceLanguageArabic && !environment_.HasLanguageArabic()))
        language = InterfaceLanguageEnglish;
      interfaceLanguage_ = language;
    } else {
      settings.DeleteValue(kSettingLanguageInterface);
    }
  }
}

void TpMultiLanguage::SetSystemLanguages(TUserDataLanguage dataLanguage, TInterfaceLanguage interfaceLanguage) {
  userDataLanguage_ = dataLanguage;
  if (dataLanguage == UserDataLanguageDefault)
    environment_.Settings().DeleteValue(kSettingLanguageData);
  else
    environment_.Settings().WriteInteger(kSettingLanguageData, dataLanguage);
  SetInterfaceLanguage(interfaceLanguage);
}

void TpMultiLanguage::SetInterfaceLanguage(TInterfaceLanguage language) {
  interfaceLanguage_ = language;
  if (language == InterfaceLanguageEnglish)
    environment_.Settings().DeleteValue(kSettingLanguageInterface);
  else
    environment_.Settings().WriteInteger(kSettingLanguageInterface, language);
}

std::string TpMultiLanguage::Localize(std::string_view text) const {
  if (text.find('<') == std::string_view::npos) return std::string(text);  // no tag: the common case
  std::string out = StrTransform(text, "<L>", environment_.CurrencyLocal());
  out = StrTransform(out, "<U>", environment_.CurrencyBase());
  switch (environment_.BudgetLevelNaming()) {
    case TBudgetLevelNaming::None:
      break;
    case TBudgetLevelNaming::First:
      out = StrTransform(out, "<LVL1>", "\u062C\u0632\u0621");            // جزء
      out = StrTransform(out, "<LVL2>", "\u0628\u0646\u062F");            // بند
      out = StrTransform(out, "<LVL3>", "\u0641\u0642\u0631\u0629");      // فقرة
      out = StrTransform(out, "<LVL4>", "\u0641\u0631\u0639");            // فرع
      break;
    case TBudgetLevelNaming::Second:
      out = StrTransform(out, "<LVL1>", "\u0628\u0646\u062F");            // بند
      out = StrTransform(out, "<LVL2>", "\u0641\u0642\u0631\u0629");      // فقرة
      out = StrTransform(out, "<LVL3>", "\u0646\u0628\u062F\u0629");      // نبدة
      out = StrTransform(out, "<LVL4>", "");
      break;
  }
  return out;
}

std::string TpMultiLanguage::LocalizeTranslate(const TTextOrigin* origin, std::string_view text,
                                               std::initializer_list<FormatArg> args) {
  if (text.empty()) return {};
  const bool debug = environment_.IsDebugModeActive();
  try {
    const TLanguageHotSwitch hotSwitch = environment_.LanguageHotSwitch();
    TranslationStore* table = nullptr;
    if (interfaceLanguage_ != InterfaceLanguageEnglish || hotSwitch.HotSwitchActive) {
      if (!fetchingTable_) {
        fetchingTable_ = true;
        try {
          table = environment_.IsTranslateModeActive() ? environment_.TranslateTable() : environment_.LanguageTable();
        } catch (...) {
          fetchingTable_ = false;
          throw;
        }
        fetchingTable_ = false;
      }
    } else if (environment_.IsTranslateModeActive()) {
      // English interface: the working table still collects the texts met.
      table = environment_.TranslateTable();
    }
    std::string result;
    if (table)
      result = LanguageTranslate(*table, {origin, interfaceLanguage_, hotSwitch, environment_.ReportInProgress()},
                                 text, args);
    else
      result = FormatIfArgs(text, args);
    return Localize(result);
  } catch (const EFormatError&) {
    // A translation is data: one that does not fit its arguments gives the
    // English text, whatever the mode.
    return Localize(PlainFormat(text, args, debug));
  } catch (...) {
    if (debug) throw;
    return PlainFormat(text, args, false);
  }
}

void InstallMultiLanguage(TpMultiLanguage* multiLanguage) { gMultiLanguage.store(multiLanguage); }

TpMultiLanguage* MultiLanguage() { return gMultiLanguage.load(); }

std::string XFormat(std::string_view format, std::initializer_list<FormatArg> args) {
  TpMultiLanguage* multiLanguage = MultiLanguage();
  const bool debug = multiLanguage && multiLanguage->IsDebugModeActive();
  try {
    if (!multiLanguage) return Format(format, args);
    std::string result = multiLanguage->LocalizeTranslate(nullptr, format, args);
    if (debug && multiLanguage->IsInFrenchMode() && result == format) result += "< NOT TRANSLATED !!!>";
    return result;
  } catch (...) {
    if (debug) throw;
    return PlainFormat(format, args, false);
  }
}

std::string XFormat(std::string_view text) { return XFormat(text, {}); }

// ---- In-memory store ---------------------------------------------------------------

std::optional<TranslationEntry> InMemoryTranslationStore::Find(TInterfaceLanguage column, std::string_view key) {
  for (auto& e : entries_)
    if (Column(e, column) == key) return e;
  return std::nullopt;
}

void InMemoryTranslationStore::Update(const TranslationEntry& entry) {
  for (auto& e : entries_)
    if (e.id == entry.id) {
      e = entry;
      ++writes_;
      return;
    }
}

TranslationEntry InMemoryTranslationStore::Append(const TranslationEntry& entry) {
  TranslationEntry added = entry;
  added.id = static_cast<int64_t>(entries_.size()) + 1;
  entries_.push_back(added);
  ++writes_;
  return added;
}

}  // namespace kelm
