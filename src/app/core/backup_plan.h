#pragma once
// The backup plan of the installation: a zip archive of the data, a backup
// command, or both, as the system options say. The main window runs it when
// the operator quits with a backup; the backup job runs it without a user.
// The plan holds the exclusive "Data BackUp" lock and the major-operation
// mark of the global settings while it archives, and writes the event
// "DATABACKUP" before and after.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/backup_archive.h"
#include "app/core/system_options.h"
#include "foundation/date_value.h"
#include "foundation/times.h"

namespace kelm {

class TableSystem;
class TCurrentOperator;

// What the plan asks of the program around it. The desktop program answers
// with dialogs and its wait window; the job answers without a user.
class BackupPlanHost {
 public:
  virtual ~BackupPlanHost() = default;
  // A yes/no question; true for "Yes".
  virtual bool AskYesNo(std::string_view question) = 0;
  virtual void ShowError(std::string_view message) = 0;
  // The wait window: opened with its lines, told the progress, closed.
  virtual void BeginWait(const std::vector<std::string>& lines) { (void)lines; }
  virtual void Progress(std::string_view step, int percent) { (void)step, (void)percent; }
  virtual void EndWait() {}
};

// The texts of the plan.
inline constexpr std::string_view kBackupTakesTimeQuestion =
    "the data backup might take some time, are you sure you want to proceed with the backup now?";
inline constexpr std::string_view kBackupWaitLine1 = "Zipping Data Files in process...";
inline constexpr std::string_view kBackupWaitLine2 = "Please wait";
inline constexpr std::string_view kBackupEventId = "DATABACKUP";
inline constexpr std::string_view kBackupEventStarted = "Data backup process and zipping has started";
inline constexpr std::string_view kBackupEventFinished = "Data backup process and zipping was successfully finished";
inline constexpr std::string_view kBackupCommandFailed = "Failed to execute ";
inline constexpr std::string_view kNoBackupPlanQuestion =
    "no data backup plan is specified within the system options, would you like to choose one now?";
// The wait window's line when the archive gets no password: it carries the
// cipher key of the company files.
inline constexpr std::string_view kBackupUnprotectedLine =
    "This archive has no password: it holds the cipher key of the company files unprotected. Choose a password "
    "in the backup plan.";

// Where and when the plan runs.
struct BackupPlanContext {
  TableSystem& tables;               // the lock table, the global settings, the event log
  const TpSystemOptions& options;    // the plan and its archive settings
  BackupSource source;               // the data root (and the server database in server mode)
  std::string partRelease;           // of the program version
  TpDate date = 0;                   // the working system date
  TpTime time = 0;                   // the clock time
  std::filesystem::path workRoot;    // where temporary copies are made
  bool waitForCommand = false;       // the job waits for the backup command to end
};

// What the plan did.
struct BackupPlanOutcome {
  bool declined = false;      // the operator declined the question on the time it takes
  bool lockRefused = false;   // another operation held the data-backup lock
  bool archiveMade = false;
  std::string archive;        // the archive's path when one was started
  std::string archiveError;   // why the archive failed
  bool commandRun = false;    // the backup command was started (and ended well, when waited for)
  bool commandFailed = false;
};

// The plan, when `backupRequested` and a plan is chosen. An archive that
// fails is reported to the operator and leaves no mark or lock behind; the
// backup command still follows, as it does after a refused lock.
BackupPlanOutcome RunBackupPlan(BackupPlanContext& context, BackupPlanHost& host, bool backupRequested);

// Runs the trimmed backup command as a program with its arguments (words
// split as SplitCommandWords does; no shell). On failure shows "Failed to
// execute " followed by the command as stored and answers false. With
// `wait`, a non-zero exit status is a failure too.
bool RunBackupCommand(std::string_view command, BackupPlanHost& host, bool wait);

// The warning when the shared tables could not be released.
std::string BackupTablesInUseWarning(std::string_view tables);
// The other operators logged in: the operator code of each "Operator-Log-In"
// lock (the second "\"-separated part of its instance text) that differs
// from `currentOperCode`, joined by ", ".
std::string OtherLoggedOperators(TableSystem& tables, std::string_view currentOperCode);
std::string BackupOtherOperatorsWarning(std::string_view operators);

// The backup command is a program the system runs for whoever quits with a
// backup: only an administrator may change it. Raises TpExceptionRuntime
// for anybody else. Every window that edits the system options sets the
// command through this routine.
void SetBackupCommandLine(TpSystemOptions& options, const TCurrentOperator& op, std::string command);

// ---- Quitting with a backup -------------------------------------------------------

// What quitting with a backup needs of the main window: the shared tables,
// the operators logged in, the backup plan settings and the plan itself.
class QuitWithBackupHost {
 public:
  virtual ~QuitWithBackupHost() = default;
  virtual bool AskYesNo(std::string_view question) = 0;
  virtual void ShowWarning(std::string_view message) = 0;
  // Releases the shared table instances; false with the tables still in use.
  virtual bool ReleaseSharedTables(std::string& tablesInUse) = 0;
  virtual int LoggedOperators() = 0;
  // The other operators as BackupOtherOperatorsWarning names them.
  virtual std::string OtherOperators() = 0;
  // Opens the backup plan settings; what the operator chose is in the
  // system options afterwards.
  virtual void ChooseBackupPlan() = 0;
  // Runs the backup plan (its question, the archive, the command).
  virtual void RunPlan() = 0;
};

enum class QuitWithBackupResult { Close, Stay };

// "Quit & Backup": with the manual method the program closes; with a plan
// the plan runs and the program closes, unless shared tables cannot be
// released or other operators are logged in (a warning, and the program
// stays); without a plan the operator is asked whether to choose one now:
// No closes, Yes opens the backup plan settings and then goes on as the
// chosen method says.
QuitWithBackupResult QuitWithBackup(const TpSystemOptions& options, QuitWithBackupHost& host);

// The backup plan as the operator chooses it in the backup plan settings.
struct BackupPlanChoice {
  TBackUpMethod method = TBackUpMethod::None;
  std::string folder;    // of the zip archives
  std::string prefix;    // first characters of the archive names
  std::string password;  // of the archives; empty: none
  bool operator==(const BackupPlanChoice&) const = default;
};
BackupPlanChoice CurrentBackupPlanChoice(const TpSystemOptions& options);
// Checks the choice and writes it through the system options (a plan
// archives into the folder; the backup command is left as it is). Answers
// the problem in the system's words, and then writes nothing; empty when
// stored.
std::string StoreBackupPlanChoice(TpSystemOptions& options, const BackupPlanChoice& choice);
inline constexpr std::string_view kBackupFolderMissing = "choose the folder where the backup archives are saved";
inline constexpr std::string_view kBackupFolderNotFound = "the folder [%s] of the backup archives does not exist";

// Exit codes of the backup job.
enum BackupJobExit : int {
  bjeDone = 0,
  bjeNoPlan = 1,         // the system options choose no plan the program runs
  bjeLockRefused = 2,    // another operation holds the data-backup lock
  bjeArchiveFailed = 3,
  bjeCommandFailed = 4,
};

// The backup plan without a user, for the program's command-line job: no
// question is asked, messages go to `messages`, the backup command is waited
// for. The caller provides a session of tables on the data root (with the
// lock table, the global settings and the event log registered) and the
// system options of the installation.
int RunBackupJob(TableSystem& tables, const TpSystemOptions& options, const BackupSource& source,
                 const std::filesystem::path& workRoot, std::ostream& messages);

}  // namespace kelm
