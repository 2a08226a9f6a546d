#include "data/net_locks.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <random>

#include "data/company_context.h"
#include "data/engine/connection.h"
#include "data/engine/statement.h"
#include "data/engine/table_layout.h"
#include "data/lock_clock.h"
#include "data/table_register.h"
#include "foundation/civil_calendar.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/strings.h"
#include "foundation/times.h"
#include "foundation/utf8.h"
#include "foundation/warning_sink.h"

namespace kelm {

// ==== The table ================================================================================

void TTblNetLocks::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "LckInUse";
  props.Description = "System Locks and Semaphores";
  props.ObjNameSingular = "lock";
  props.ObjNamePlural = "locks";
  props.Persistence = TblPrsRuntime;
  props.PrimaryIndexFields = 1;
  props.DeleteOptions = TDeleteOptions{};
}

void TTblNetLocks::DefineField(int fieldNo, const CompanyContext*) {
  switch (fieldNo) {
    case LOCKID:
      DefFldString("LOCKID", kLockIdWidth);
      break;
    case LOCKSCOPE:
      DefFldString("LOCKSCOPE", kScopeWidth);
      break;
    case COMPANY:
      DefFldString("COMPANY", kCompanyWidth);
      break;
    case INSTANCEINFO:
      DefFldString("INSTANCEINFO", kInstanceWidth);
      break;
    case ISEXCLUSIVE:
      DefFldBoolean("ISEXCLUSIVE");
      break;
    case COMPUTERNAME:
      DefFldString("COMPUTERNAME", kComputerWidth);
      break;
    case OPERCODE:
      // Relates to the operators' table once it exists; until then a plain code.
      DefFldString("OPERCODE", kOperCodeWidth);
      break;
    case NETLOGON:
      DefFldString("NETLOGON", kNetLogonWidth);
      break;
    case DESCRIPTION:
      DefFldString("DESCRIPTION", kDescriptionWidth);
      break;
    case LOCKTIMESTAMP:
      DefFldDateTime("LOCKTIMESTAMP");
      break;
    case TIMEZONEBIAS:
      DefFldInt16("TIMEZONEBIAS", -32767, 32767);
      break;
    default:
      break;
  }
}

void TTblNetLocks::DefineIndexes() {
  inherited::DefineIndexes();
  DefineIndexSecondary("LockScopeExclusive", "LOCKSCOPE;ISEXCLUSIVE");
}

void TTblNetLocks::SetOrderByLockScope(std::string_view aLockScope, bool aExclusiveOnly) {
  if (aExclusiveOnly)
    SetOrderIndexKeys("LockScopeExclusive", {TpKey(aLockScope), TpKey::Boolean(true)});
  else
    SetOrderIndexKeys("LockScopeExclusive", {TpKey(aLockScope)});
}

namespace {

// ---- Identity of this program instance -------------------------------------------------------------

std::string ComputerName() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return std::string(utf8::Left(name, TTblNetLocks::kComputerWidth));
}

std::string NetLogon() {
  std::string logon;
  if (passwd* pw = getpwuid(getuid())) logon = pw->pw_name;
  if (logon.empty())
    if (const char* user = std::getenv("USER")) logon = user;
  return std::string(utf8::Left(logon, TTblNetLocks::kNetLogonWidth));
}

// Local time minus UTC, in minutes.
int TimeZoneBias() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return static_cast<int>(local.tm_gmtoff / 60);
}

// A new GUID in its 38-character text form with braces.
std::string NewLockId() {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  const uint64_t high = generator(), low = generator();
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%04X-%012llX}", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>((high & 0x0FFF) | 0x4000),
                static_cast<unsigned>(((low >> 48) & 0x3FFF) | 0x8000),
                static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
  return text;
}

// ---- The held list (process-wide) ---------------------------------------------------------------------

std::mutex g_heldMutex;
std::vector<std::string>& HeldList() {
  static std::vector<std::string> held;
  return held;
}

void AddHeld(const std::string& id) {
  std::lock_guard lock(g_heldMutex);
  HeldList().push_back(id);
}

void RemoveHeld(std::string_view id) {
  std::lock_guard lock(g_heldMutex);
  auto& held = HeldList();
  held.erase(std::remove(held.begin(), held.end(), id), held.end());
}

// ---- Storage ---------------------------------------------------------------------------------------

// The lock table's SQL name, its physical table made sure of.
std::string LockTableName(TableSystem& system) {
  TpCustomTable& table = system.FindRegister(TTblNetLocks::StaticClass()).GetPublicTable();
  return table.SQLTableName();
}

std::string Col(const char* name) { return db::QuoteIdentifier(name); }

// Every session taking or counting locks serialises on this key while its
// transaction runs (the server engine; embedded, the write lock does it).
constexpr int64_t kLockTableAdvisoryKey = 0x4B454C4D4C4B0001;  // "KELMLK" and 1

void SerialiseLockWriters(db::Connection& connection) {
  const std::string sql = connection.dialect().TransactionLockStatement();
  if (sql.empty()) return;
  auto statement = connection.Prepare(sql);
  statement->BindInt(1, kLockTableAdvisoryKey);
  while (statement->Step()) {
  }
}

struct LockRow {
  std::string id, scope, company, instance, operCode, computer, netLogon;
  bool exclusive = false;
  int64_t stampMs = 0;
};

std::string ReadText(const db::Statement& s, int column) { return std::string(s.Text(column)); }

std::vector<LockRow> ReadLocks(db::Connection& connection, const std::string& table, std::string_view scope = {}) {
  std::string sql = "SELECT " + Col("LOCKID") + ", " + Col("LOCKSCOPE") + ", " + Col("COMPANY") + ", " +
                    Col("INSTANCEINFO") + ", " + Col("ISEXCLUSIVE") + ", " + Col("OPERCODE") + ", " +
                    Col("COMPUTERNAME") + ", " + Col("NETLOGON") + ", " + Col("LOCKTIMESTAMP") + " FROM " + table;
  if (!scope.empty()) sql += " WHERE " + Col("LOCKSCOPE") + " = ?";
  sql += " ORDER BY " + db::QuoteIdentifier(db::kRowIdColumn);
  auto s = connection.Prepare(sql);
  if (!scope.empty()) s->BindText(1, scope);
  std::vector<LockRow> rows;
  while (s->Step()) {
    LockRow row;
    row.id = ReadText(*s, 0);
    row.scope = ReadText(*s, 1);
    row.company = ReadText(*s, 2);
    row.instance = ReadText(*s, 3);
    row.exclusive = s->Int(4) != 0;
    row.operCode = ReadText(*s, 5);
    row.computer = ReadText(*s, 6);
    row.netLogon = ReadText(*s, 7);
    row.stampMs = s->Int(8);
    rows.push_back(std::move(row));
  }
  return rows;
}

void DeleteLockRow(db::Connection& connection, const std::string& table, std::string_view id) {
  auto s = connection.Prepare("DELETE FROM " + table + " WHERE " + Col("LOCKID") + " = ?");
  s->BindText(1, id);
  s->Execute();
}

// "dd/mm/yyyy hh:nn:ss" of a stored date-time (milliseconds since day 0).
std::string StampText(int64_t ms) {
  constexpr int64_t kMsPerDay = 86400000;
  int64_t days = ms / kMsPerDay;
  int64_t rest = ms % kMsPerDay;
  if (rest < 0) rest += kMsPerDay, --days;
  const civil::CivilDate date = civil::CivilFromSerial(static_cast<int32_t>(days));
  return Format("%.2d/%.2d/%.4d ", {date.day, date.month, date.year}) + Time2Long(static_cast<TpTime>(rest / 1000), 2);
}

// A stale login lock means its instance ended without logging out.
void LogAbnormalLogOut(TableSystem& system, const LockRow& row, int64_t nowMs) {
  system.Services().LogEvent(
      "NETLOCKS", kEventKindOperatingEvent, true,
      Format("Abnormal log-out from the system by user: [%s]. Lock record last stamped at %s while current server "
             "date-time is %s",
             {row.instance, StampText(row.stampMs), StampText(nowMs)}));
}

void DeleteStale(TableSystem& system, const std::string& table, const LockRow& row, int64_t nowMs,
                 std::string_view scope) {
  if (scope == kLockScopeOperatorLogIn) LogAbnormalLogOut(system, row, nowMs);
  DeleteLockRow(system.Connection(), table, row.id);
}

// A text wider than its field is refused, never cut.
std::string WidthProblem(std::string_view what, std::string_view value, int width) {
  if (static_cast<int>(utf8::Length(value)) <= width) return {};
  return Format("The lock cannot be taken: its %s [%s] is longer than %d characters.", {what, value, width});
}

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

void Refuse(const std::string& message, bool quiet) {
  if (!quiet) WarnOperator(message);
}

}  // namespace

// ==== Staleness, clash and message ===============================================================

bool LockOwnerStillAlive(int64_t stampMs, int64_t nowMs, int64_t& elapsedSeconds) {
  if (nowMs < stampMs) {
    elapsedSeconds = 0;
    return true;
  }
  elapsedSeconds = (nowMs - stampMs) / 1000;
  return elapsedSeconds <= kLockStaleSeconds;
}

bool IsLockEquiv(std::string_view recScope, std::string_view recInstance, std::string_view recCompany,
                 std::string_view scope, std::string_view instanceInfo, std::string_view companyCode) {
  if (!StrEqualX2X(recScope, scope) || !StrEqualX2X(recInstance, instanceInfo)) return false;
  if (companyCode.empty() || recCompany.empty()) return true;
  return recCompany == companyCode;
}

std::string LockRefusalMessage(std::string_view scope, std::string_view instanceInfo, std::string_view holderOperCode,
                               std::string_view holderComputer, int64_t elapsedSeconds) {
  std::string tail;
  if (elapsedSeconds > kLockReStampSeconds) {
    // Minutes left before the lock goes stale, rounded half to even, at least 1.
    const int64_t left = kLockStaleSeconds - elapsedSeconds;
    int64_t minutes = left / 60;
    const int64_t remainder = left % 60;
    if (remainder > 30 || (remainder == 30 && minutes % 2 != 0)) ++minutes;
    minutes = std::max<int64_t>(minutes, 1);
    tail = Format(
        "\r\n\r\nThe lock might be pending due to a previous crash in the system. KELM2 will auto-delete it after %d "
        "minutes. ",
        {static_cast<long long>(minutes)});
  }
  const std::string head = Format(
      "You can not edit\\delete %s [%s] right now. Operator [%s] operating on computer [%s] is currently working on "
      "it. ",
      {scope, instanceInfo, holderOperCode, holderComputer});
  return Format("%s %s ", {head, tail});
}

std::vector<std::string> HeldLockIds() {
  std::lock_guard lock(g_heldMutex);
  return HeldList();
}

// ==== Taking and releasing ========================================================================

bool pGetLock(TableSystem& system, std::string_view scope, const CompanyContext* company,
              std::string_view instanceInfo, bool exclusive, std::string_view description, std::string& lockId,
              bool quiet) {
  lockId.clear();
  const std::string companyCode = company ? company->CodeUpper() : std::string();
  const std::string operCode = system.Services().CurrentOperatorCode();
  for (const std::string& problem :
       {WidthProblem("scope", scope, TTblNetLocks::kScopeWidth),
        WidthProblem("instance text", instanceInfo, TTblNetLocks::kInstanceWidth),
        WidthProblem("company code", companyCode, TTblNetLocks::kCompanyWidth),
        WidthProblem("description", description, TTblNetLocks::kDescriptionWidth),
        WidthProblem("operator code", operCode, TTblNetLocks::kOperCodeWidth)}) {
    if (!problem.empty()) {
      Refuse(problem, quiet);
      return false;
    }
  }

  const std::string table = LockTableName(system);
  db::Connection& connection = system.Connection();
  const std::string id = NewLockId();
  std::string refusal;
  {
    db::Transaction transaction(connection);
    SerialiseLockWriters(connection);
    const int64_t nowMs = CurrentLockClock().NowMs(connection);
    for (const LockRow& row : ReadLocks(connection, table)) {
      if (!IsLockEquiv(row.scope, row.instance, row.company, scope, instanceInfo, companyCode)) continue;
      int64_t elapsed = 0;
      if (!LockOwnerStillAlive(row.stampMs, nowMs, elapsed)) {
        DeleteStale(system, table, row, nowMs, scope);
        continue;
      }
      if (exclusive || row.exclusive) {
        refusal = LockRefusalMessage(scope, instanceInfo, row.operCode, row.computer, elapsed);
        break;
      }
    }
    if (refusal.empty()) {
      auto s = connection.Prepare(
          "INSERT INTO " + table + " (" + Col("LOCKID") + ", " + Col("LOCKSCOPE") + ", " + Col("COMPANY") + ", " +
          Col("INSTANCEINFO") + ", " + Col("ISEXCLUSIVE") + ", " + Col("COMPUTERNAME") + ", " + Col("OPERCODE") +
          ", " + Col("NETLOGON") + ", " + Col("DESCRIPTION") + ", " + Col("LOCKTIMESTAMP") + ", " +
          Col("TIMEZONEBIAS") + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
      s->BindText(1, id);
      s->BindText(2, scope);
      s->BindText(3, companyCode);
      s->BindText(4, instanceInfo);
      s->BindInt(5, exclusive ? 1 : 0);
      s->BindText(6, ComputerName());
      s->BindText(7, operCode);
      s->BindText(8, NetLogon());
      s->BindText(9, description);
      s->BindInt(10, nowMs);
      s->BindInt(11, TimeZoneBias());
      s->Execute();
    }
    // Stale locks removed on the way stay removed, also when the lock is refused.
    transaction.Commit();
  }
  if (!refusal.empty()) {
    Refuse(refusal, quiet);
    return false;
  }
  AddHeld(id);
  lockId = id;
  return true;
}

void pReleaseLock(TableSystem& system, std::string_view lockId) {
  const std::string_view id = TrimBlanks(lockId);
  if (id.empty()) return;
  std::string table;
  try {
    table = LockTableName(system);
  } catch (const std::exception&) {
    WarnOperator(XFormat("Unable to access the net locks the table to release the current lock"));
    return;
  }
  DeleteLockRow(system.Connection(), table, id);
  RemoveHeld(id);
}

void ReStampLocks(TableSystem& system) {
  const std::vector<std::string> held = HeldLockIds();
  if (held.empty()) return;
  std::string table;
  try {
    table = LockTableName(system);
  } catch (const std::exception&) {
    return;  // nothing to do while the lock table cannot be opened
  }
  db::Connection& connection = system.Connection();
  const CompanyContext* current = system.CurrentCompany();
  const std::string version = db::QuoteIdentifier(db::kRowVersionColumn);
  std::string sql = "UPDATE " + table + " SET " + Col("LOCKTIMESTAMP") + " = ?, " + version + " = " + version + " + 1";
  if (current)
    sql += ", " + Col("COMPANY") + " = CASE WHEN " + Col("COMPANY") + " = '' THEN " + Col("COMPANY") + " ELSE ? END";
  sql += " WHERE " + Col("LOCKID") + " = ?";
  db::Transaction transaction(connection);
  auto s = connection.Prepare(sql);
  const int64_t nowMs = CurrentLockClock().NowMs(connection);
  for (const std::string& id : held) {
    int p = 1;
    s->BindInt(p++, nowMs);
    if (current) s->BindText(p++, current->CodeUpper());
    s->BindText(p, id);
    s->Execute();
    s->Reset();
  }
  transaction.Commit();
}

int GetNbrOfLocksOnScope(TableSystem& system, std::string_view scope, std::vector<TLoggerOperInfo>& holders,
                         bool exclusiveOnly, const CompanyContext* company) {
  holders.clear();
  ReStampLocks(system);
  const std::string table = LockTableName(system);
  const std::string companyCode = company ? company->CodeUpper() : std::string();
  db::Connection& connection = system.Connection();
  db::Transaction transaction(connection);
  SerialiseLockWriters(connection);
  const int64_t nowMs = CurrentLockClock().NowMs(connection);
  int count = 0;
  for (const LockRow& row : ReadLocks(connection, table, scope)) {
    if (exclusiveOnly && !row.exclusive) continue;
    int64_t elapsed = 0;
    if (!LockOwnerStillAlive(row.stampMs, nowMs, elapsed)) {
      DeleteStale(system, table, row, nowMs, scope);
      continue;
    }
    if (company && row.company != companyCode) continue;
    ++count;
    holders.push_back(TLoggerOperInfo{{}, row.netLogon, row.operCode, row.company, row.computer, row.instance});
  }
  transaction.Commit();
  return count;
}

void ReIndexNetLocksTable(TableSystem& system, bool reindexDue) {
  if (!reindexDue) return;
  try {
    TpTableRegister& reg = system.FindRegister(TTblNetLocks::StaticClass());
    TpCustomTable& table = reg.GetPublicTable();
    table.Close();
    table.SetMustReindexFile(true);
    table.Open();
    reg.ReleasePublicTable();  // the next use gets a fresh instance
  } catch (const std::exception& e) {
    // A failed reindex must not stop the start-up.
    system.Services().LogRuntimeError(Format("Reindex of the lock table failed: %s", {e.what()}));
  }
}

bool pGetLock(std::string_view scope, const CompanyContext* company, std::string_view instanceInfo, bool exclusive,
              std::string_view description, std::string& lockId, bool quiet) {
  TableSystem* system = TableSystem::Current();
  if (!system) throw TpExceptionProgram("pGetLock: no system of tables");
  return pGetLock(*system, scope, company, instanceInfo, exclusive, description, lockId, quiet);
}

void pReleaseLock(std::string_view lockId) {
  if (TableSystem* system = TableSystem::Current()) pReleaseLock(*system, lockId);
}

void ReStampLocks() {
  if (TableSystem* system = TableSystem::Current()) ReStampLocks(*system);
}

// ==== Class-level operations ======================================================================

bool TTblNetLocks::InstanceInfoExistsForOperLogLock(TableSystem& system, std::string_view aInstanceInfo) {
  const std::string table = LockTableName(system);
  auto s = system.Connection().Prepare(
      Format("Select %s from %s where (%s = ?)", {Col("LOCKID"), table, Col("INSTANCEINFO")}));
  s->BindText(1, aInstanceInfo);
  return s->Step();
}

void TTblNetLocks::DeleteAllLocks(TableSystem& system, bool aStayQuiet, bool aExceptOper) {
  DataServices& services = system.Services();
  try {
    if (!aStayQuiet && !services.CurrentOperatorIsAdministrator()) {
      WarnOperator(XFormat("Only an administrator can delete all locks."));
      return;
    }
    const std::string table = LockTableName(system);
    db::Connection& connection = system.Connection();
    if (!aStayQuiet) {
      auto count = connection.Prepare("SELECT COUNT(*) FROM " + table);
      count->Step();
      if (count->Int(0) == 0) {
        WarnOperator(XFormat("there are no locks to be deleted throughout the system."));
        return;
      }
      if (!services.AskYesNo(XFormat("all locks that have been set throughout the system will be deleted. Continue? ")))
        return;
    }
    int64_t deleted = 0;
    {
      db::Transaction transaction(connection);
      SerialiseLockWriters(connection);
      if (aExceptOper) {
        auto s = connection.Prepare(Format("Delete from %s where (%s <> ?)", {table, Col("LOCKSCOPE")}));
        s->BindText(1, kLockScopeOperatorLogIn);
        deleted = s->Execute();
      } else {
        deleted = connection.Prepare("DELETE FROM " + table)->Execute();
      }
      transaction.Commit();
    }
    services.LogEvent("NETLOCKS", kEventKindOperatingEvent, true, Format("All locks deleted%s by operator [%s]: %d lock records",
                                         {aExceptOper ? " except log-in locks" : "", services.CurrentOperatorCode(),
                                          static_cast<long long>(deleted)}));
    if (!aStayQuiet) WarnOperator(XFormat("all locks deleted"));
  } catch (const std::exception& e) {
    // Deleting all locks never stops its caller (the shutdown among them).
    services.LogRuntimeError(Format("Delete all locks failed: %s", {e.what()}));
  }
}

}  // namespace kelm
