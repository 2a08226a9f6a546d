#include "foundation/system_files.h"

#include <filesystem>
#include <system_error>

#include "foundation/format.h"

namespace kelm {

namespace {

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

constexpr std::string_view kNetworkHint =
    "\r\rmissing files can be retrieved from the root KELM2 directory of other stations";

struct TMessages {
  std::string_view tableMissing;
  std::string_view bothMissing;
  std::string_view indexMissing;
  std::string_view reindexHint;
};

TMessages MessagesOf(TSystemTable table) {
  if (table == TSystemTable::Help) {
    return {"Help table file: [%s] is missing %s",
            "Help table file: [%s] is missing\rHelp index file: [%s] is missing %s",
            "Help table index file: [%s] is missing %s",
            "\r\rplease re-index the Help table through the reindexing tool located at the Utilities form"};
  }
  return {"Language table file: [%s] is missing %s",
          "Language table file: [%s] is missing\rLanguage index file: [%s] is missing %s",
          "Language index file: [%s] is missing %s",
          "\r\rplease re-index the Language table through the reindexing tool located at the Utilities form"};
}

}  // namespace

std::string SystemTableFileName(TSystemTable table) {
  switch (table) {
    case TSystemTable::Help: return "KELMhelp.dbf";
    case TSystemTable::Language: return "Language.dbf";
    case TSystemTable::Translate: return "Translate.dbf";
  }
  return {};
}

std::string SystemTableOpeningTag(TSystemTable table) {
  return table == TSystemTable::Help ? "HELPKEY" : "ENGLISH";
}

std::string SystemTableIndexPath(std::string_view folder, std::string_view tableFileName) {
  const auto dot = tableFileName.rfind('.');
  return Format("%s%s.cdx", {folder, tableFileName.substr(0, dot)});
}

TSystemTableAccess::TSystemTableAccess(TSystemTable table, std::string folder, bool hasNetwork, bool indexFileKept)
    : table_(table), folder_(std::move(folder)), hasNetwork_(hasNetwork), indexFileKept_(indexFileKept) {}

std::string TSystemTableAccess::TablePath() const { return folder_ + SystemTableFileName(table_); }

std::string TSystemTableAccess::IndexPath() const {
  return SystemTableIndexPath(folder_, SystemTableFileName(table_));
}

TSystemTableAnswer TSystemTableAccess::CheckFiles(bool inReindexScope) const {
  using TKind = TSystemTableAnswer::TKind;
  const std::string table = TablePath();
  const std::string index = IndexPath();
  const bool tableThere = FileExists(table);
  const bool indexThere = !indexFileKept_ || FileExists(index);
  if (tableThere && indexThere) return {TKind::Open, {}};
  if (table_ == TSystemTable::Translate) return {TKind::None, std::string(kTranslateTableMissing)};

  const TMessages messages = MessagesOf(table_);
  const std::string networkHint = hasNetwork_ ? std::string(kNetworkHint) : std::string();
  if (!tableThere && indexThere) return {TKind::None, Format(messages.tableMissing, {table, networkHint})};
  if (!tableThere) return {TKind::None, Format(messages.bothMissing, {table, index, networkHint})};
  if (inReindexScope) return {TKind::OpenUnindexed, {}};
  return {TKind::None, Format(messages.indexMissing, {index, messages.reindexHint})};
}

TSystemTableAnswer TSystemTableAccess::Ask(bool inReindexScope) {
  using TKind = TSystemTableAnswer::TKind;
  switch (table_) {
    case TSystemTable::Help:
      if (succeeded_ && (held_ || !inReindexScope)) return {TKind::Kept, {}};
      return CheckFiles(inReindexScope);
    case TSystemTable::Language:
      if (attempted_ && !inReindexScope) return {held_ ? TKind::Kept : TKind::None, {}};
      if (held_ && succeeded_) return {TKind::Kept, {}};
      attempted_ = true;
      return CheckFiles(inReindexScope);
    case TSystemTable::Translate:
      if (attempted_) return {held_ ? TKind::Kept : TKind::None, {}};
      attempted_ = true;
      return CheckFiles(inReindexScope);
  }
  return {};
}

void TSystemTableAccess::Opened() {
  succeeded_ = true;
  held_ = true;
}

std::string TSystemTableAccess::OpeningFailed() {
  held_ = false;
  if (table_ == TSystemTable::Translate) return std::string(kTranslateTableMissing);
  return {};
}

std::string DocumentPath(std::string_view folder, std::string_view document) {
  return Format("%s%s", {folder, document});
}

std::string DocumentOpenFailedMessage(std::string_view path) {
  return Format("file %s could not be opened", {path});
}

}  // namespace kelm
