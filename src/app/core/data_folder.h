#pragma once
// The two folders fixed before any table is opened: this instance's buffer
// folder under the temporary folder, and the data root that holds the global
// tables and one sub-folder per company. Paths use "/"; folders returned here
// end with "/" except the buffer folder.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "app/core/startup_dialogs.h"

namespace kelm {

// A temporary folder longer than this is refused (the system's path limit).
inline constexpr std::size_t kMaxTempFolderLength = 4096;
// The data root's test file: the global tables of the embedded mode.
inline constexpr const char* kDataRootTestFile = "kelm.db";

// The temporary folder: $TMPDIR when set, else "/tmp/". Raises
// TpExceptionProgram "GetBufferPath: TEMP variable too long" when $TMPDIR
// has kMaxTempFolderLength characters or more.
std::filesystem::path TemporaryFolder();

// Creates the temporary folder when missing, removes empty buffer folders
// left by earlier runs, makes this instance's private buffer folder and its
// marker file, and returns the folder. Raises TpExceptionRuntime when the
// folder or the marker cannot be made.
std::filesystem::path SetBufferPaths(const std::filesystem::path& temporaryFolder);

// The data root last used (kept in the per-user settings file as "DataPath").
class DataPathStore {
 public:
  virtual ~DataPathStore() = default;
  virtual std::string ReadDataPath() const = 0;
  virtual void WriteDataPath(const std::string& path) = 0;
};

// Where to look for the data root.
struct DataRootCandidates {
  std::optional<std::string> commandLineFolder;  // the command line's data folder, when given
  std::string userDataFolder;    // the per-user data folder, e.g. ~/.local/share/kelm/data/
  std::string systemDataFolder;  // the machine-wide data folder, e.g. /var/lib/kelm/data/
  std::string userCode;
};

// The defaults of this machine: $XDG_DATA_HOME (or ~/.local/share) + kelm/data/
// and /var/lib/kelm/data/.
DataRootCandidates DefaultDataRootCandidates(std::optional<std::string> commandLineFolder,
                                             const std::string& userCode);

struct DataRootChoice {
  std::string dataRoot;        // with a trailing "/"
  bool createNewData = false;  // the folder was made now; the tables follow when first opened
};

// Finds the data root: the first candidate that holds kDataRootTestFile, in
// this order: the command-line folder and the stored "DataPath" (both tell
// the user why they hold no data), then silently the per-user folder, the
// machine-wide folder, and each of them followed by the user code. A
// command-line or stored folder that does not exist ends the search with a
// warning. When none holds data the user is asked whether to create new data
// in the proposed folder (the command-line folder, else the per-user folder
// with the user code); when no candidate folder exists at all this is the
// first start and the folder is made without a question. A root found
// elsewhere than in the store is written to it. Nothing: no data root.
std::optional<DataRootChoice> SearchForDataTables(const DataRootCandidates& candidates, DataPathStore& store,
                                                  StartupDialogs& dialogs);

}  // namespace kelm
