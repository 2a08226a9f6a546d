#include "data/dbase_help_table.h"

#include <cmath>
#include <filesystem>

#include "data/table_system.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/system_clock.h"
#include "foundation/system_files.h"
#include "foundation/warning_sink.h"

namespace kelm {

namespace {

// The folder of a file as the messages show it: ending with a separator.
std::string FolderText(const std::filesystem::path& path) {
  std::string folder = path.parent_path().string();
  if (!folder.empty()) folder += '/';
  return folder;
}

}  // namespace

std::vector<DbfFieldDef> HelpTableFieldDefs() {
  return {{"HELPKEY", 'C', 60, 0},     {"FATHERKEY", 'C', 4, 0},   {"KEYWORD", 'C', 120, 0},
          {"SUBJECTENG", 'C', 240, 0}, {"TEXTENG", 'M', 10, 0},    {"SUBJECTFR", 'C', 240, 0},
          {"TEXTFR", 'M', 10, 0},      {"SUBJECTAR", 'C', 240, 0}, {"TEXTAR", 'M', 10, 0},
          {"LASTOPER", 'C', 8, 0},     {"LASTSYNC", 'D', 8, 0},    {"LOCALMODIF", 'L', 1, 0},
          {"TOBEREV", 'L', 1, 0},      {"PCNAME", 'C', 30, 0},     {"LASTMODIF", 'D', 8, 0}};
}

bool TpDbfHelpTable::OpenIfPresent() {
  if (Active()) return true;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(FilePath(), ec)) return false;
  Open();
  SetOrderPrimary();
  return true;
}

void TpDbfHelpTable::SetOrderPrimary() {
  if (IndexName() != "HELPKEY") SetIndex("HELPKEY");
}

std::vector<std::string> TpDbfHelpTable::CheckIfAllFieldsExistInTableUsed() {
  std::vector<std::string> names;
  for (const DbfFieldDef& field : File().Fields()) names.push_back(field.Name);
  return HelpTableMissingFields(names);
}

std::string TpDbfHelpTable::IndexFilePath() const {
  const std::filesystem::path path = FilePath();
  return SystemTableIndexPath(FolderText(path), path.filename().string());
}

void TpDbfHelpTable::DoBeforePost() {
  if (!services_) return;
  const std::vector<std::string> missing = CheckIfAllFieldsExistInTableUsed();
  if (!missing.empty()) {
    const std::filesystem::path path = FilePath();
    const std::string folder = FolderText(path);
    std::string message =
        XFormat("The following field(s) are missing from table help [%s%s]:", {folder, path.filename().string()});
    for (const std::string& field : missing) message += "\n" + Format("- %s", {field});
    message += "\n\n" + XFormat("you cannot continue.");
    WarnOperator(message);
    AbandonPost();
    return;
  }
  if (!operatorCode_.empty() && FldRdString(HelpFieldLastOper) != operatorCode_)
    FldWrString(HelpFieldLastOper, operatorCode_);
  if (FldRdString(HelpFieldPcName) != editorComputer_) FldWrString(HelpFieldPcName, editorComputer_);
  // The field keeps the date only: compare what it can hold.
  const TpDate today = std::floor(SystemDateTime());
  if (FldRdTimeStamp(HelpFieldLastModif) != today) FldWrTimeStamp(HelpFieldLastModif, today);
}

bool TpDbfHelpTable::DeleteEntry() {
  if (!services_ || !services_->AskYesNo(XFormat("Are you sure you want to delete this record"))) return false;
  Delete();
  try {
    Pack();
  } catch (const TpExceptionGeneral&) {
    // The record is deleted all the same: it is only skipped until a pack.
    const std::filesystem::path path = FilePath();
    const std::string folder = FolderText(path);
    WarnOperator(
        XFormat("The physical help table located in [%s%s] could not perform an automatic packing. You should pack the "
                "table manually.",
                {folder, path.filename().string()}));
  }
  return true;
}

std::optional<THelpRecord> TDbfHelpEntryStore::FindEntry(std::string_view key) {
  if (!table_.OpenIfPresent()) return std::nullopt;
  table_.SetOrderPrimary();
  if (!table_.FindKey(key)) return std::nullopt;
  THelpRecord r;
  r.helpKey = table_.FldRdString(HelpFieldHelpKey);
  r.fatherKey = table_.FldRdString(HelpFieldFatherKey);
  r.keyword = table_.FldRdString(HelpFieldKeyword);
  r.subjectEng = table_.FldRdString(HelpFieldSubjectEng);
  r.textEng = table_.FldRdMemo(HelpFieldTextEng);
  r.subjectFr = table_.FldRdString(HelpFieldSubjectFr);
  r.textFr = table_.FldRdMemo(HelpFieldTextFr);
  r.subjectAr = table_.FldRdString(HelpFieldSubjectAr);
  r.textAr = table_.FldRdMemo(HelpFieldTextAr);
  return r;
}

// The dBase layer builds the HELPKEY tag in memory when the table opens: an
// index file is never needed, so a failed look-up is the table's own.
bool TDbfHelpEntryStore::IndexFileExists() const { return true; }

}  // namespace kelm
