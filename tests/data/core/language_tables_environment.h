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
#include "foundation/warning_sink.h"

namespace kelm::test {

// Warnings and program errors alike, in order; the warning sink while it lives.
class RecordingLanguageServices : public DataServices, public WarningSink {
 public:
  RecordingLanguageServices() : previous_(InstallWarningSink(this)) {}
  ~RecordingLanguageServices() override { InstallWarningSink(previous_); }
  RecordingLanguageServices(const RecordingLanguageServices&) = delete;
  RecordingLanguageServices& operator=(const RecordingLanguageServices&) = delete;
  void ShowWarning(std::string_view message) override { faults.emplace_back(message); }
  void LogProgramError(std::string_view text) override { faults.emplace_back(text); }
  std::vector<std::string> faults;

 private:
  WarningSink* previous_;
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
