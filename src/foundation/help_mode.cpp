#include "foundation/help_mode.h"

#include <filesystem>
#include <system_error>

#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/help_keys.h"
#include "foundation/strings.h"
#include "foundation/utf8.h"

namespace kelm {

std::string HelpTableFileName(bool helpEditingMode, std::string_view computerName) {
  if (!helpEditingMode) return "KELMhelp.dbf";
  std::string name = "KELMhelp";
  name += computerName;
  name += ".dbf";
  return name;
}

// --- help-editing mode ----------------------------------------------------

THelpMode::THelpMode(THelpModeEnvironment environment) : env_(std::move(environment)) {
  if (env_.settings == nullptr) throw TpExceptionProgram("THelpMode needs the program settings");
}

bool THelpMode::FileExists(const std::string& path) const {
  if (env_.fileExists) return env_.fileExists(path);
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool THelpMode::IsHelpModeActive() {
  if (read_) return value_;
  bool on = false;
  // 1 is on; 0 is off and removed; any other stored value is left as it is.
  if (const auto stored = env_.settings->ReadInteger(kHelpModeSetting)) {
    on = *stored == 1;
    if (*stored == 0) env_.settings->DeleteValue(kHelpModeSetting);
  }
  if (on) {
    const bool debug = env_.isDebugModeActive && env_.isDebugModeActive();
    if (!debug) {
      InternalSetHelpMode(false);
      on = false;
    } else {
      const std::string file = HelpTableFileName(true, env_.computerName);
      if (!FileExists(env_.systemFilesFolder + file)) {
        InternalSetHelpMode(false);
        on = false;
        if (env_.warn) env_.warn(Format("file [%s] not available, Help-Mode deactivated", {file}));
      }
    }
  }
  value_ = on;
  read_ = true;
  return value_;
}

void THelpMode::InternalSetHelpMode(bool on) {
  value_ = on;
  read_ = true;
  if (on) {
    env_.settings->WriteInteger(kHelpModeSetting, 1);
  } else {
    env_.settings->DeleteValue(kHelpModeSetting);
  }
}

void THelpMode::FlipHelpMode() {
  const bool before = IsHelpModeActive();
  InternalSetHelpMode(!before);
  const bool after = IsHelpModeActive();
  if (after != before && env_.logEvent) {
    env_.logEvent("HelpMode", 4, Format("Help-mode turned %s", {after ? "ON" : "off"}));
  }
  if (env_.reopenHelpTable) env_.reopenHelpTable();
  if (!after && env_.closeHelpEditor) env_.closeHelpEditor();
}

// --- entry store ------------------------------------------------------------

void TMemoryHelpEntryStore::Add(THelpRecord record) {
  std::string key = record.helpKey;
  records_[key] = std::move(record);
}

std::optional<THelpRecord> TMemoryHelpEntryStore::FindEntry(std::string_view key) {
  if (failing_) throw TpExceptionRuntime("help table unreadable");
  const auto it = records_.find(key);
  if (it == records_.end()) return std::nullopt;
  return it->second;
}

std::string HelpLookupFailureMessage(const THelpEntryStore& store) {
  if (store.IndexFileExists()) return Format("File [%s] not found, or inaccessible.", {store.TablePath()});
  return Format("Index file [%s] not found, or inaccessible.", {store.TablePath()}) + "\r" +
         "Try re-indexing the Help table through the reindexing tool located at the Utilities form";
}

std::vector<std::string> HelpTableMissingFields(const std::vector<std::string>& fieldNames) {
  std::vector<std::string> missing;
  std::string_view list = kHelpTableFieldList;
  while (!list.empty()) {
    const auto comma = list.find(',');
    const std::string_view field = list.substr(0, comma);
    bool found = false;
    for (const auto& name : fieldNames) found = found || UpperStr(name) == field;
    if (!found) missing.emplace_back(field);
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return missing;
}

std::string HelpTableMissingFieldsMessage(std::string_view folder, std::string_view file,
                                          const std::vector<std::string>& missing) {
  std::string message = Format("The following field(s) are missing from table help [%s%s]:", {folder, file});
  for (const auto& field : missing) message += "\r" + Format("- %s", {field});
  message += "\r\ryou cannot continue.";
  return message;
}

std::string HelpTablePackFailedMessage(std::string_view folder, std::string_view file) {
  return Format(
      "The physical help table located in [%s%s] could not perform an automatic packing. You should pack the "
      "table manually.",
      {folder, file});
}

// --- gathering ----------------------------------------------------------------

namespace {

struct TLanguageText {
  const std::string* subject;
  const std::string* body;
};

TLanguageText TextIn(const THelpRecord& record, TInterfaceLanguage language) {
  switch (language) {
    case InterfaceLanguageArabic: return {&record.subjectAr, &record.textAr};
    case InterfaceLanguageFrench: return {&record.subjectFr, &record.textFr};
    default: return {&record.subjectEng, &record.textEng};
  }
}

bool HasText(std::string_view text) { return text.find_first_not_of(" \t\r\n") != std::string_view::npos; }

// Raised inside the gathering once the failure has been reported.
struct THelpLookupAbandoned {};

class TGatherer {
 public:
  TGatherer(THelpEntryStore& store, bool editing, TInterfaceLanguage language,
            const std::function<void(const std::string&)>& warn)
      : store_(store), editing_(editing), language_(language), warn_(warn) {}

  std::optional<THelpRecord> Find(const std::string& key) {
    try {
      return store_.FindEntry(key);
    } catch (const TpExceptionGeneral&) {
      if (warn_) warn_(HelpLookupFailureMessage(store_));
      throw THelpLookupAbandoned{};
    }
  }

  void AddOne(const std::string& helpId, const std::string& name, std::vector<THelpIds>& out) {
    const std::string key = HelpControlEntryKey(helpId);
    const auto record = Find(key);
    if (!record) {
      if (editing_) out.push_back({kHelpControlKeyMark + helpId, {}, {}, {}, {}, name});
      return;
    }
    if (editing_) {
      out.push_back({kHelpControlKeyMark + helpId, {}, {}, {}, {}, name});
    } else {
      const auto text = TextIn(*record, language_);
      if (HasText(*text.subject) && HasText(*text.body)) {
        out.push_back({key, record->fatherKey, record->keyword, *text.subject, *text.body, name});
      }
    }
    for (const auto& keyword : SplitHelpKeywords(record->keyword)) {
      const std::string keywordKey = HelpKeywordEntryKey(keyword);
      const auto keywordRecord = Find(keywordKey);
      if (editing_) {
        out.push_back({keywordKey, {}, {}, {}, {}, {}});
      } else if (keywordRecord) {
        const auto text = TextIn(*keywordRecord, language_);
        if (HasText(*text.subject) && HasText(*text.body)) {
          out.push_back({keywordKey, keywordRecord->fatherKey, keywordRecord->keyword, *text.subject,
                         *text.body, name});
        }
      }
    }
  }

 private:
  THelpEntryStore& store_;
  bool editing_;
  TInterfaceLanguage language_;
  const std::function<void(const std::string&)>& warn_;
};

std::string ControlHelpId(const THelpControl& control) {
  return GetFullHelpContext(control.HelpContext(), control.RegistryId());
}

std::string ColumnHelpId(const THelpGridColumn& column) {
  const THelpControl& grid = column.Grid();
  return GetFullHelpContextOfGridColumn(column.HelpContext(), grid.RegistryId() + "\\" + column.ColumnId(),
                                        grid.HelpContext());
}

// The help identifiers of the target and of its containers, innermost first.
std::vector<std::string> ContainerChain(const THelpTarget& target) {
  std::vector<std::string> chain;
  const THelpControl* control = target.control;
  if (target.column != nullptr) {
    chain.push_back(ColumnHelpId(*target.column));
    control = &target.column->Grid();
  }
  for (; control != nullptr; control = control->Parent()) chain.push_back(ControlHelpId(*control));
  return chain;
}

std::string MenuSubject(std::string_view subject) {
  if (utf8::Length(subject) <= 50) return std::string(subject);
  return std::string(utf8::Left(subject, 50)) + "...";
}

}  // namespace

THelpGathering CreateHelpEntriesArray(const THelpTarget& target, THelpEntryStore* store,
                                      bool helpEditingMode, TInterfaceLanguage language,
                                      const std::function<void(const std::string&)>& warn) {
  THelpGathering result;
  if (store == nullptr) {
    result.abandoned = true;
    return result;
  }
  TGatherer gatherer(*store, helpEditingMode, language, warn);
  try {
    const THelpControl* control = target.control;
    if (target.column != nullptr) {
      gatherer.AddOne(ColumnHelpId(*target.column), target.column->TitleCaption(), result.entries);
      control = &target.column->Grid();
    }
    for (; control != nullptr; control = control->Parent()) {
      gatherer.AddOne(ControlHelpId(*control), control->Name(), result.entries);
    }
  } catch (const THelpLookupAbandoned&) {
    result.entries.clear();
    result.abandoned = true;
  }
  return result;
}

THelpAnswer ShowHelpAboutControl(const THelpTarget& target, THelpMode& mode, THelpEntryStore* store,
                                 TInterfaceLanguage language, bool shiftDown,
                                 const std::function<void(const std::string&)>& warn) {
  THelpAnswer answer;
  const bool editing = mode.IsHelpModeActive();
  mode.SetPendingHelp(false);
  const THelpGathering gathering = CreateHelpEntriesArray(target, store, editing, language, warn);
  if (gathering.abandoned) return answer;

  if (shiftDown || !editing) {
    const auto& entries = gathering.entries;
    if (entries.empty() || !HasText(entries.front().Subject) || !HasText(entries.front().Body)) {
      answer.kind = THelpAnswer::TKind::NoHelpWarning;
      if (warn) warn(std::string(kNoHelpFound));
    } else {
      answer.kind = THelpAnswer::TKind::HelpWindow;
      answer.entries = entries;
    }
    return answer;
  }

  answer.kind = THelpAnswer::TKind::EditMenu;
  THelpMenuItem title;
  title.caption = kEditHelpMenuTitle;
  answer.menu.push_back(std::move(title));
  const std::vector<std::string> chain = ContainerChain(target);
  std::size_t controlItems = 0;
  try {
    for (const auto& entry : gathering.entries) {
      THelpMenuItem item;
      item.hint = UpperStr(entry.HelpId);
      const THelpKeyParts parts = ParseHelpEntryKey(item.hint);
      if (parts.kind == THelpKeyKind::Keyword) {
        item.caption = item.hint + "  (KeyWord)";
      } else {
        item.caption = item.hint + "  (" + entry.Name + ")";
        item.name = entry.Name;
        ++controlItems;
        if (controlItems < chain.size()) item.containerKey = kHelpControlKeyMark + chain[controlItems];
      }
      if (const auto record = store->FindEntry(item.hint)) {
        item.checked = true;
        if (HasText(record->subjectEng)) item.caption += ": " + MenuSubject(record->subjectEng);
      }
      answer.menu.push_back(std::move(item));
    }
  } catch (const TpExceptionGeneral&) {
    if (warn) warn(HelpLookupFailureMessage(*store));
    return THelpAnswer{};
  }
  return answer;
}

}  // namespace kelm
