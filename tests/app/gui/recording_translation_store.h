#pragma once
// A store in front of the shipped language table that answers from it and
// notes every text looked up, with the step of the test that met it: what
// the windows really ask the multi-language object for.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "foundation/multi_language.h"
#include "support/translation_source_check.h"

namespace kelm::test {

class RecordingTranslationStore final : public TranslationStore {
 public:
  // The table the answers come from; nullptr when it is missing.
  void Over(TranslationStore* shipped) { shipped_ = shipped; }
  bool IsWorkingTable() const override { return false; }
  int CurrentYearMonth() override { return shipped_ ? shipped_->CurrentYearMonth() : 0; }
  std::optional<TranslationEntry> Find(TInterfaceLanguage column, std::string_view key) override {
    // Only a lookup by the English text is a text the program shows; during a
    // live switch the key is the caption shown in the language before.
    if (column == InterfaceLanguageEnglish && Looked(key)) met[std::string(key)].insert(step);
    return shipped_ ? shipped_->Find(column, key) : std::nullopt;
  }
  void Update(const TranslationEntry& entry) override {
    if (shipped_) shipped_->Update(entry);
  }
  TranslationEntry Append(const TranslationEntry& entry) override {
    return shipped_ ? shipped_->Append(entry) : entry;
  }

  // What the test is doing now ("main window", "about box, page data" ...).
  std::string step;
  // Each text looked up and the steps that met it.
  std::map<std::string, std::set<std::string>> met;

 private:
  TranslationStore* shipped_ = nullptr;
};

}  // namespace kelm::test
