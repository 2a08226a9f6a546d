#include "app/core/backup_plan.h"

#include <ostream>

#include "app/core/current_operator.h"
#include "app/core/external_program.h"
#include "app/core/program_version.h"
#include "app/core/system_options.h"
#include "data/net_locks.h"
#include "data/table_system.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/system_clock.h"

namespace kelm {

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string> SplitAtCommas(std::string_view text) {
  std::vector<std::string> parts;
  for (;;) {
    const std::size_t comma = text.find(',');
    parts.emplace_back(Trimmed(text.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return parts;
}

// The data-backup lock, one per identifier of the operation, and the mark of
// the running major operation; both undone however the archive ends.
class BackupLock {
 public:
  explicit BackupLock(TableSystem& tables) : tables_(tables) {}
  ~BackupLock() {
    if (marked_) {
      try {
        SetMajorOperationInfo(smoNone, &tables_);
      } catch (const std::exception& e) {
        tables_.Services().LogRuntimeError(e.what());
      }
    }
    for (const std::string& id : ids_) {
      try {
        pReleaseLock(tables_, id);
      } catch (const std::exception& e) {
        tables_.Services().LogRuntimeError(e.what());
      }
    }
  }
  BackupLock(const BackupLock&) = delete;
  BackupLock& operator=(const BackupLock&) = delete;

  bool Take() {
    for (const std::string& word : SplitAtCommas(SysMajorOperationNames[smoDataBackUp])) {
      std::string id;
      if (!pGetLock(tables_, kLockScopeDataBackUp, nullptr, word, true, kLockDescFormCannotBeOpened, id, false))
        return false;
      ids_.push_back(id);
    }
    return true;
  }
  void Mark() {
    SetMajorOperationInfo(smoDataBackUp, &tables_);
    marked_ = true;
  }

 private:
  TableSystem& tables_;
  std::vector<std::string> ids_;
  bool marked_ = false;
};

class WaitWindow {
 public:
  WaitWindow(BackupPlanHost& host, bool unprotected) : host_(host) {
    std::vector<std::string> lines{std::string(kBackupWaitLine1), std::string(kBackupWaitLine2)};
    if (unprotected) lines.emplace_back(kBackupUnprotectedLine);
    host_.BeginWait(lines);
  }
  ~WaitWindow() { host_.EndWait(); }
  WaitWindow(const WaitWindow&) = delete;
  WaitWindow& operator=(const WaitWindow&) = delete;

 private:
  BackupPlanHost& host_;
};

void MakeArchiveUnderLock(BackupPlanContext& context, BackupPlanHost& host, BackupPlanOutcome& outcome) {
  const TpSystemOptions& options = context.options;
  outcome.archive = BackupArchiveName(options.BackUpZipFileLocation(), options.ZipFilePrefix(), context.partRelease,
                                      context.date, context.time);
  BackupLock lock(context.tables);
  if (!lock.Take()) {
    outcome.lockRefused = true;
    return;
  }
  try {
    lock.Mark();
    WaitWindow wait(host, options.ZipFilePassword().empty());
    DataServices& services = context.tables.Services();
    services.LogEvent(kBackupEventId, kEventKindOperatingEvent, true, kBackupEventStarted);
    MakeBackupArchive(context.source, outcome.archive, options.ZipFilePassword(), context.workRoot,
                      [&](std::string_view step, int percent) { host.Progress(step, percent); });
    services.LogEvent(kBackupEventId, kEventKindOperatingEvent, true, kBackupEventFinished);
    outcome.archiveMade = true;
  } catch (const std::exception& e) {
    outcome.archiveError = e.what();
  }
  if (!outcome.archiveMade) {
    context.tables.Services().LogRuntimeError(outcome.archiveError);
    host.ShowError(outcome.archiveError);
  }
}

}  // namespace

BackupPlanOutcome RunBackupPlan(BackupPlanContext& context, BackupPlanHost& host, bool backupRequested) {
  BackupPlanOutcome outcome;
  const TpSystemOptions& options = context.options;
  if (!backupRequested || options.BackUpNone()) return outcome;
  const bool command = options.BackUpByCommand() && !options.CommandLineBackup().empty();
  if (options.BackUpByZipFile()) {
    if (!host.AskYesNo(XFormat(kBackupTakesTimeQuestion))) {
      outcome.declined = true;
      return outcome;
    }
    MakeArchiveUnderLock(context, host, outcome);
  }
  if (command) {
    outcome.commandRun = RunBackupCommand(options.CommandLineBackup(), host, context.waitForCommand);
    outcome.commandFailed = !outcome.commandRun;
  }
  return outcome;
}

bool RunBackupCommand(std::string_view command, BackupPlanHost& host, bool wait) {
  std::vector<std::string> words;
  ProgramRun run;
  if (SplitCommandWords(Trimmed(command), words) && !words.empty()) run = RunProgram(words, wait);
  const bool ok = run.started && (!wait || run.exitCode == 0);
  if (!ok) host.ShowError(XFormat(kBackupCommandFailed) + std::string(command));
  return ok;
}

std::string BackupTablesInUseWarning(std::string_view tables) {
  return XFormat("cannot backup data while the following tables [%s] are in use elsewhere", {std::string(tables)});
}

std::string BackupOtherOperatorsWarning(std::string_view operators) {
  return XFormat("cannot backup data while other operators [%s] are still logged in to the system",
                 {std::string(operators)});
}

std::string OtherLoggedOperators(TableSystem& tables, std::string_view currentOperCode) {
  auto locks = TpCustomTable::Create<TTblNetLocks>(tables);
  locks->SetOrderByLockScope(kLockScopeOperatorLogIn, false);
  locks->Open();
  std::string list;
  for (locks->First(); !locks->Eof(); locks->Next()) {
    const std::string info = locks->FldRdString(TTblNetLocks::INSTANCEINFO);
    const std::size_t first = info.find('\\');
    if (first == std::string::npos) continue;
    const std::size_t second = info.find('\\', first + 1);
    const std::string code = info.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (code == currentOperCode) continue;
    if (!list.empty()) list += ", ";
    list += code;
  }
  return list;
}

void SetBackupCommandLine(TpSystemOptions& options, const TCurrentOperator& op, std::string command) {
  if (!op.IsAdministrator())
    throw TpExceptionRuntime("only an administrator may change the backup command");
  options.SetCommandLineBackup(std::move(command));
}

QuitWithBackupResult QuitWithBackup(const TpSystemOptions& options, QuitWithBackupHost& host) {
  const int logged = host.LoggedOperators();
  auto runPlan = [&] {
    std::string tablesInUse;
    if (!host.ReleaseSharedTables(tablesInUse)) {
      host.ShowWarning(BackupTablesInUseWarning(tablesInUse));
      return QuitWithBackupResult::Stay;
    }
    if (logged >= 2) {
      host.ShowWarning(BackupOtherOperatorsWarning(host.OtherOperators()));
      return QuitWithBackupResult::Stay;
    }
    host.RunPlan();
    return QuitWithBackupResult::Close;
  };
  auto hasPlan = [&] { return options.BackUpByCommand() || options.BackUpByZipFile(); };
  if (options.BackUpPersonal()) return QuitWithBackupResult::Close;
  if (hasPlan()) return runPlan();
  if (!options.BackUpNone() || !host.AskYesNo(XFormat(kNoBackupPlanQuestion))) return QuitWithBackupResult::Close;
  host.ChooseBackupPlan();
  // Whatever was chosen, the operator asked to leave: only a plan delays it.
  return !options.BackUpPersonal() && hasPlan() ? runPlan() : QuitWithBackupResult::Close;
}

BackupPlanChoice CurrentBackupPlanChoice(const TpSystemOptions& options) {
  BackupPlanChoice choice;
  choice.method = options.BackUpMethod();
  choice.folder = options.BackUpZipFileLocation();
  choice.prefix = options.ZipFilePrefix();
  choice.password = options.ZipFilePassword();
  return choice;
}

std::string StoreBackupPlanChoice(TpSystemOptions& options, const BackupPlanChoice& choice) {
  const std::string folder(Trimmed(choice.folder));
  if (choice.method == TBackUpMethod::Plan) {
    if (folder.empty()) return XFormat(kBackupFolderMissing);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return XFormat(kBackupFolderNotFound, {folder});
  }
  options.SetBackUpNone(choice.method == TBackUpMethod::None);
  options.SetBackUpPersonal(choice.method == TBackUpMethod::Manual);
  options.SetBackUpByZipFile(choice.method == TBackUpMethod::Plan);
  if (choice.method != TBackUpMethod::Plan) options.SetBackUpByCommand(false);
  if (choice.method == TBackUpMethod::Plan) {
    options.SetBackUpZipFileLoc(folder);
    options.SetBackUpZipFilePrefix(std::string(Trimmed(choice.prefix)));
    options.SetBackUpZipFilePassword(choice.password);
  }
  options.StoreSystemOptions();
  return {};
}

namespace {

class JobHost final : public BackupPlanHost {
 public:
  explicit JobHost(std::ostream& out) : out_(out) {}
  bool AskYesNo(std::string_view) override { return true; }
  void ShowError(std::string_view message) override { out_ << message << '\n'; }
  // Only what the operator must know goes to the job's messages, not the "please wait".
  void BeginWait(const std::vector<std::string>& lines) override {
    for (std::size_t i = 2; i < lines.size(); ++i) out_ << lines[i] << '\n';
  }

 private:
  std::ostream& out_;
};

}  // namespace

int RunBackupJob(TableSystem& tables, const TpSystemOptions& options, const BackupSource& source,
                 const std::filesystem::path& workRoot, std::ostream& messages) {
  if (options.BackUpNone() || options.BackUpPersonal() ||
      !(options.BackUpByZipFile() || (options.BackUpByCommand() && !options.CommandLineBackup().empty()))) {
    messages << "no data backup plan is specified within the system options\n";
    return bjeNoPlan;
  }
  JobHost host(messages);
  BackupPlanContext context{tables, options, source, KELMprogramVersion().PartRelease, SystemDate(),
                            CurrentSysTime(), workRoot, true};
  const BackupPlanOutcome outcome = RunBackupPlan(context, host, true);
  if (outcome.archiveMade) messages << outcome.archive << '\n';
  if (outcome.lockRefused) {
    messages << "the data backup is refused: another operation holds the \"" << kLockScopeDataBackUp << "\" lock\n";
    return bjeLockRefused;
  }
  if (!outcome.archiveError.empty()) return bjeArchiveFailed;
  if (outcome.commandFailed) return bjeCommandFailed;
  return bjeDone;
}

}  // namespace kelm
