#pragma once
// The help table ("KELMhelp.dbf", or the per-computer working copy in
// help-editing mode) on the dBase table base, and the help-entry store the
// help lookup reads through it.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/dbase_table.h"
#include "foundation/help_mode.h"

namespace kelm {

class DataDialogs;

// Fields by position.
enum THelpTableField : int {
  HelpFieldHelpKey = 0,
  HelpFieldFatherKey = 1,
  HelpFieldKeyword = 2,
  HelpFieldSubjectEng = 3,
  HelpFieldTextEng = 4,
  HelpFieldSubjectFr = 5,
  HelpFieldTextFr = 6,
  HelpFieldSubjectAr = 7,
  HelpFieldTextAr = 8,
  HelpFieldLastOper = 9,
  HelpFieldLastSync = 10,
  HelpFieldLocalModif = 11,
  HelpFieldToBeRev = 12,
  HelpFieldPcName = 13,
  HelpFieldLastModif = 14,
};

// The field list of a new file.
std::vector<DbfFieldDef> HelpTableFieldDefs();

class TpDbfHelpTable : public TpDbfTable {
 public:
  // In help-editing mode the table is the computer's working copy.
  explicit TpDbfHelpTable(bool helpEditingMode = false, std::string computerName = {})
      : helpEditingMode_(helpEditingMode), computerName_(std::move(computerName)) {}

  std::string DBFTableName() const override { return HelpTableFileName(helpEditingMode_, computerName_); }
  std::vector<std::pair<std::string, std::string>> IndexTags() const override { return {{"HELPKEY", "HELPKEY"}}; }

  // Opens only when the file is there; otherwise stays closed without a
  // message. Answers whether the table is open.
  bool OpenIfPresent();
  // Index HELPKEY, switched only when another is active.
  void SetOrderPrimary();
  // The fields of the help table's list this file lacks.
  std::vector<std::string> CheckIfAllFieldsExistInTableUsed();
  std::string IndexFilePath() const;

  // Who writes: posts are checked and stamped only while services are given
  // (the running system); the operator code and computer name go into
  // LASTOPER and PCNAME.
  void SetEditor(DataDialogs* services, std::string operatorCode, std::string computerName) {
    services_ = services;
    operatorCode_ = std::move(operatorCode);
    editorComputer_ = std::move(computerName);
  }
  // Asks before deleting the current record and packs the file; answers
  // whether it was deleted.
  bool DeleteEntry();

 protected:
  // A file lacking fields of the list is not written (warning, post
  // abandoned); otherwise the operator, computer and time are stamped.
  void DoBeforePost() override;

 private:
  DataDialogs* services_ = nullptr;
  std::string operatorCode_;
  std::string editorComputer_;
  bool helpEditingMode_;
  std::string computerName_;
};

// The help entries of a help table (not owned).
class TDbfHelpEntryStore : public THelpEntryStore {
 public:
  explicit TDbfHelpEntryStore(TpDbfHelpTable& table) : table_(table) {}
  std::optional<THelpRecord> FindEntry(std::string_view key) override;
  std::string TablePath() const override { return table_.FilePath().string(); }
  std::string IndexPath() const override { return table_.IndexFilePath(); }
  bool IndexFileExists() const override;

 private:
  TpDbfHelpTable& table_;
};

}  // namespace kelm
