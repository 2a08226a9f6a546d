#include "app/core/data_folder.h"

#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

#include "app/core/private_folder.h"
#include "foundation/errors.h"
#include "foundation/file_helpers.h"
#include "foundation/multi_language.h"
#include "foundation/utf8.h"

namespace kelm {

namespace fs = std::filesystem;

fs::path TemporaryFolder() {
  const char* tmp = std::getenv("TMPDIR");
  if (tmp != nullptr && *tmp != '\0') {
    if (utf8::Length(tmp) >= kMaxTempFolderLength)
      throw TpExceptionProgram("GetBufferPath: TEMP variable too long");
    return fs::path(CheckPathBackSlash(tmp));
  }
  return fs::path("/tmp/");
}

fs::path SetBufferPaths(const fs::path& temporaryFolder) {
  std::error_code ec;
  fs::create_directories(temporaryFolder, ec);
  if (ec || !fs::is_directory(temporaryFolder))
    throw TpExceptionRuntime("SetBufferPaths: cannot create the temporary folder " + temporaryFolder.string());
  DeleteNonUsedTempoFolders(temporaryFolder);
  fs::path folder = MakeTempFolder(temporaryFolder, kBufferFolderTag);
  const fs::path marker = folder / std::string(kBufferFolderMarker);
  std::ofstream out(marker, std::ios::out | std::ios::trunc);
  out.close();
  if (!out || !fs::exists(marker)) {
    fs::remove(folder, ec);
    throw TpExceptionRuntime("SetBufferPaths: cannot write " + marker.string());
  }
  return folder;
}

DataRootCandidates DefaultDataRootCandidates(std::optional<std::string> commandLineFolder,
                                             const std::string& userCode) {
  DataRootCandidates c;
  c.commandLineFolder = std::move(commandLineFolder);
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
    base = CheckPathBackSlash(xdg);
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = CheckPathBackSlash(home) + ".local/share/";
  }
  // Without a home there is no per-user folder; the machine-wide one remains.
  if (!base.empty()) c.userDataFolder = base + "kelm/data/";
  c.systemDataFolder = "/var/lib/kelm/data/";
  c.userCode = userCode;
  return c;
}

namespace {

enum class Probe { HasData, NoData, Missing };

Probe CheckContainsData(const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return Probe::Missing;
  if (fs::is_regular_file(fs::path(folder) / kDataRootTestFile, ec)) return Probe::HasData;
  return Probe::NoData;
}

std::string NoDataWarning(const std::string& folder) {
  return XFormat("<KELM2-Advantage>: %s contains no data\r\r* Table [%s] is missing",
                 {folder, std::string(kDataRootTestFile)});
}

struct Candidate {
  std::string folder;
  bool reporting;
  bool fromStore;
};

}  // namespace

std::optional<DataRootChoice> SearchForDataTables(const DataRootCandidates& candidates, DataPathStore& store,
                                                  StartupDialogs& dialogs) {
  std::vector<Candidate> list;
  std::string proposed;
  if (candidates.commandLineFolder && !candidates.commandLineFolder->empty()) {
    proposed = CheckPathBackSlash(*candidates.commandLineFolder);
    list.push_back({proposed, true, false});
  }
  if (std::string stored = store.ReadDataPath(); !stored.empty())
    list.push_back({CheckPathBackSlash(stored), true, true});
  if (!candidates.userDataFolder.empty()) list.push_back({CheckPathBackSlash(candidates.userDataFolder), false, false});
  if (!candidates.systemDataFolder.empty())
    list.push_back({CheckPathBackSlash(candidates.systemDataFolder), false, false});
  // An empty user code would repeat the folders above.
  if (!candidates.userCode.empty()) {
    if (!candidates.userDataFolder.empty()) {
      std::string f = CheckPathBackSlash(candidates.userDataFolder) + candidates.userCode + "/";
      if (proposed.empty()) proposed = f;
      list.push_back({f, false, false});
    }
    if (!candidates.systemDataFolder.empty())
      list.push_back({CheckPathBackSlash(candidates.systemDataFolder) + candidates.userCode + "/", false, false});
  }
  if (proposed.empty() && !candidates.userDataFolder.empty()) proposed = CheckPathBackSlash(candidates.userDataFolder);

  std::optional<Candidate> found;
  bool anyExists = false;
  for (const Candidate& c : list) {
    Probe p = CheckContainsData(c.folder);
    if (p == Probe::HasData) {
      found = c;
      break;
    }
    if (p == Probe::Missing) {
      if (c.reporting) {
        dialogs.Warning(XFormat("Connection to the data folder [%s] failed. KELM2 will not start", {c.folder}));
        return std::nullopt;
      }
      continue;
    }
    anyExists = true;
    if (c.reporting) dialogs.Warning(NoDataWarning(c.folder));
  }

  DataRootChoice choice;
  if (found) {
    choice.dataRoot = found->folder;
  } else {
    if (proposed.empty()) return std::nullopt;
    if (anyExists && !dialogs.AskYesNo(XFormat("create new data files in %s?", {proposed}),
                                       XFormat("no data found anywhere"), false))
      return std::nullopt;
    choice.dataRoot = proposed;
    choice.createNewData = true;
  }
  if (choice.createNewData) {
    std::error_code ec;
    CreatePrivateFolders(choice.dataRoot, ec);
    if (ec || !fs::is_directory(choice.dataRoot))
      throw TpExceptionRuntime("SearchForDataTables: cannot create the data folder " + choice.dataRoot);
  }
  if (!found || !found->fromStore) store.WriteDataPath(choice.dataRoot);
  return choice;
}

}  // namespace kelm
