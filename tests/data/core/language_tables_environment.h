#pragma once
// The dBase language tables of a folder as the multi-language object reads
// them, with services that keep what the tables warn or report.
#include <string>
#include <string_view>
#include <vector>

#include "data/dbase_language_tables.h"
#include "data/table_system.h"
#include "foundation/multi_language.h"
#include "foundation/user_settings.h"

namespace kelm::test {

class RecordingLanguageServices : public DataServices {
 public:
  void ShowWarning(std::string_view message) override { faults.emplace_back(message); }
  void LogProgramError(std::string_view text) override { faults.emplace_back(text); }
  std::vector<std::string> faults;
};

class LanguageTablesEnvironment : public MultiLanguageEnvironment {
 public:
  explicit LanguageTablesEnvironment(TDbfLanguageTables& tables) : tables_(tables) {}
  UserSettings& Settings() override { return settings_; }
  TranslationStore* LanguageTable() override { return tables_.LanguageTable(); }

 private:
  TDbfLanguageTables& tables_;
  InMemoryUserSettings settings_;
};

}  // namespace kelm::test
