#include "data/event_log.h"

#include <cmath>

#include "data/engine/connection.h"
#include "data/engine/db_error.h"
#include "data/engine/sql_dialect.h"
#include "data/engine/statement.h"
#include "data/engine/table_layout.h"
#include "data/table_register.h"
#include "foundation/amount.h"
#include "foundation/program_exceptions.h"
#include "foundation/system_clock.h"
#include "foundation/utf8.h"
#include "foundation/warning_sink.h"

namespace kelm {

// ---- Declarations ------------------------------------------------------------------

void TTblCustomLog::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.Persistence = TblPrsRuntime;
  props.DeleteOptions = {};  // deleting a log record is neither logged nor recorded
}

void TTblCustomLog::DefineField(int fieldNo, const CompanyContext*) {
  switch (fieldNo) {
    case SERIAL: DefFldInt32("SERIAL", 0, 2147483647); break;
    case COMPUTER: DefFldString("COMPUTER", 32); break;
    case NETLOGON: DefFldString("NETLOGON", 32, {frTextNonEmpty}); break;
    case OPERATOR: DefFldString("OPERATOR", 8); break;
    case COMPANY: DefFldString("COMPANY", 8); break;
    case BRANCH: DefFldString("BRANCH", 2); break;
    case LOGDATE: DefFldDate("LOGDATE", true); break;
    case LOGTIME: DefFldTime("LOGTIME", ttTimeClock); break;
    case VERSION: DefFldString("VERSION", 18, {frTextNonEmpty}); break;
    case PARAMS1: DefFldString("PARAMS1", 16); break;
    case PARAMS2: DefFldString("PARAMS2", 16); break;
    case PARAMS3: DefFldString("PARAMS3", 16); break;
    case PARAMN1: DefFldAmount("PARAMN1", 4); break;
    case PARAMN2: DefFldAmount("PARAMN2", 4); break;
    case FULLDESC: DefFldString("FULLDESC", 200, {frMainDescription}); break;
    case LIFETIME:
      // A new record, or a lifetime added to older records, starts with the
      // default; a widened field keeps its values.
      DefFldInt16("LIFETIME", 0, 1825, {}, [](TpCustomTable& table, int no, TpFieldValueScope scope) {
        if (scope != fvsRestructFieldResize) table.FldWrInteger(no, kDefaultLifeTime);
      });
      break;
    case DATAENGINE: DefFldString("DATAENGINE", 10); break;
    default: break;
  }
}

bool TTblCustomLog::CertifyRecord() {
  if (!inherited::CertifyRecord()) return false;
  const int64_t lifeTime = FldRdInteger(LIFETIME);
  if (lifeTime == 0) return true;
  if (GetWorkingDate() > FldRdDate(LOGDATE) + static_cast<TpDate>(lifeTime)) {
    DeleteWithoutLog();
    return false;
  }
  return true;
}

bool TTblEventLog::CertifyRecord() {
  if (!inherited::CertifyRecord()) return false;
  if (!FldRdString(EVENTID).empty()) return true;
  const std::string description = FldRdString(FULLDESC);
  if (!description.empty()) {
    CertifyError("Event-Log ID empty, descrip: %s", {description}, csError);
    return true;
  }
  CertifyError("Event-Log record very imcomplete: deleted", csCorrected);
  DeleteWithoutLog();
  return false;
}

void TTblEventLog::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "EventLog";
  props.Description = "system-events permanent log";
  props.ObjNameSingular = "event";
  props.ObjNamePlural = "events";
}

void TTblEventLog::DefineField(int fieldNo, const CompanyContext* company) {
  switch (fieldNo) {
    case EVENTID: DefFldString("EVENTID", 8, {frTextNonEmpty}); break;
    case KINDNUM: DefFldInt16("KINDNUM", 0, 7); break;
    case KINDTEXT: DefFldString("KINDTEXT", 17, {frTextNonEmpty}); break;
    default: inherited::DefineField(fieldNo, company); break;
  }
}

void TTblEventLog::DefineIndexes() {
  inherited::DefineIndexes();
  DefineIndexSecondary("BYOPER", "OPERATOR;SERIAL");
}

// ---- Writing -----------------------------------------------------------------------

namespace {

std::string Cut(std::string_view text, std::size_t count) { return std::string(utf8::Left(text, count)); }

std::string TrimBlanks(std::string_view s) {
  std::size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string_view::npos ? std::string() : std::string(s.substr(b, e - b + 1));
}

int64_t CurrentTimeOfDay() {
  TpDateTime now = SystemDateTime();
  return static_cast<int64_t>(std::llround((now - std::floor(now)) * 86400.0)) % 86400;
}

}  // namespace

TpLogWriter::TpLogWriter(std::unique_ptr<db::Connection> connection, std::string tableName, TpLogContext& context)
    : connection_(std::move(connection)), tableName_(std::move(tableName)), context_(context) {
  // A log entry must not keep the operator waiting behind a held file lock.
  connection_->SetLockTimeout(100);
}

TpLogWriter::~TpLogWriter() {
  try {
    Flush();
  } catch (...) {
    // Nothing can be reported any more.
  }
}

void TpLogWriter::LogDescParams(TpLogRecord& record, std::string_view description,
                                std::initializer_list<FormatArg> args,
                                const std::function<void(std::string_view problem)>& problem) {
  std::string text;
  try {
    text = Format(description, args);
  } catch (const TpExceptionGeneral&) {
    text = std::string(description);
  }
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, ", ");
  record.fullDesc = Cut(text, 200);
  if (text.find("%s") != std::string::npos || text.find("%d") != std::string::npos ||
      text.find("%f") != std::string::npos)
    problem("missing arguments");
  int numbers = 0, strings = 0;
  auto storeNum = [&](TAmount value) {
    if (numbers < 2)
      record.paramN[numbers] = value.raw();
    else
      problem("too many numeric arguments");
    ++numbers;
  };
  for (const FormatArg& arg : args) {
    const FormatArg::Value& v = arg.value();
    if (const int64_t* i = std::get_if<int64_t>(&v)) {
      storeNum(TAmount::FromRaw(*i * TAmount::kScale));
    } else if (const uint64_t* u = std::get_if<uint64_t>(&v)) {
      storeNum(TAmount::FromRaw(static_cast<int64_t>(*u) * TAmount::kScale));
    } else if (const auto* a = std::get_if<FormatArg::Amount>(&v)) {
      storeNum(TAmount::FromRaw(a->raw));
    } else if (const std::string* s = std::get_if<std::string>(&v)) {
      if (strings < 3)
        record.params[strings] = Cut(TrimBlanks(*s), 16);
      else
        problem("too many Tpstring arguments");
      ++strings;
    } else {
      problem("unsupported argument type");
    }
  }
}

void TpLogWriter::Append(const TpLogRecord& record, const std::vector<std::pair<std::string, db::DbValue>>& extra) {
  using db::QuoteIdentifier;
  static const char* const kCommon[] = {"SERIAL", "COMPUTER", "NETLOGON", "OPERATOR", "COMPANY", "BRANCH",
                                        "LOGDATE", "LOGTIME", "VERSION", "PARAMS1", "PARAMS2", "PARAMS3",
                                        "PARAMN1", "PARAMN2", "FULLDESC", "LIFETIME", "DATAENGINE"};
  std::string columns, values;
  for (const char* name : kCommon) columns += QuoteIdentifier(name) + ", ", values += "?, ";
  for (const auto& [name, value] : extra) columns += QuoteIdentifier(name) + ", ", values += "?, ";
  PendingRecord pending;
  pending.sql = "INSERT INTO " + tableName_ + " (" + columns + QuoteIdentifier(db::kRowVersionColumn) +
                ") VALUES (" + values + "1) ON CONFLICT DO NOTHING";
  pending.values = {
      int64_t{0},
      Cut(context_.computer, 32),
      Cut(context_.netLogon.empty() ? "?" : context_.netLogon, 32),
      Cut(context_.operatorCode, 8),
      record.companyRelated ? Cut(context_.company, 8) : std::string(),
      Cut(context_.branch, 2),
      context_.today ? context_.today() : static_cast<int64_t>(SystemDate()),
      context_.timeOfDay ? context_.timeOfDay() : CurrentTimeOfDay(),
      Cut(context_.version.empty() ? "0" : context_.version, 18),
      record.params[0],
      record.params[1],
      record.params[2],
      record.paramN[0],
      record.paramN[1],
      record.fullDesc,
      int64_t{record.lifeTime},
      Cut(context_.engine, 10),
  };
  for (const auto& [name, value] : extra) pending.values.push_back(value);
  pending_.push_back(std::move(pending));
  Flush();
}

bool TpLogWriter::Flush() {
  while (!pending_.empty()) {
    try {
      Write(pending_.front());
    } catch (const db::DbError& e) {
      // The embedded engine has one writer per file: while the session's own
      // transaction holds the global file, the entry waits here and is
      // written as soon as the file is free (next entry, Flush, or the end).
      if (e.kind() == db::DbErrorKind::Locked) return false;
      pending_.pop_front();
      throw;
    }
    pending_.pop_front();
  }
  return true;
}

void TpLogWriter::Write(const PendingRecord& record) {
  using db::QuoteIdentifier;
  auto insert = connection_->Prepare(record.sql);
  auto last = connection_->Prepare("SELECT MAX(" + QuoteIdentifier("SERIAL") + ") FROM " + tableName_);
  int column = 1;
  for (const db::DbValue& value : record.values) insert->Bind(column++, value);
  // Another workstation may take the same serial first: renumber and retry.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    last->Reset();
    int64_t serial = last->Step() && !last->IsNull(0) ? last->Int(0) : 0;
    last->Reset();
    if (serial >= 2147483647) throw ExceptionRuntime("log serial overflow", tableName_);
    insert->Reset();
    insert->BindInt(1, serial + 1);
    if (insert->Execute() > 0) return;
  }
  throw ExceptionRuntime("log record could not be numbered", tableName_);
}

int64_t TpLogWriter::RecordCount() {
  Flush();
  auto count = connection_->Prepare("SELECT COUNT(*) FROM " + tableName_);
  return count->Step() ? count->Int(0) : 0;
}

bool TpLogWriter::DeleteAll(int64_t& count, std::string& reason) {
  count = 0;
  reason.clear();
  if (register_) {
    // The idle shared instance is let go; any other open one keeps the log.
    register_->ReleasePublicTable();
    if (register_->OtherActiveInstances(nullptr) > 0) {
      reason = "in use elsewhere here";
      return false;
    }
  }
  Flush();
  // Counted and deleted together: an entry appended meanwhile elsewhere is
  // either counted and deleted, or kept.
  db::Transaction transaction(*connection_);
  auto countStatement = connection_->Prepare("SELECT COUNT(*) FROM " + tableName_);
  count = countStatement->Step() ? countStatement->Int(0) : 0;
  countStatement.reset();
  connection_->Prepare("DELETE FROM " + tableName_)->Execute();
  transaction.Commit();
  return true;
}

// ---- The event log -------------------------------------------------------------------

void TpEventLog::LogEvent(std::string_view eventId, int kind, bool companyRelated, std::string_view description,
                          std::initializer_list<FormatArg> args, int lifeTime) {
  if (kind < 0 || kind >= static_cast<int>(kEventKinds.size())) kind = 0;
  const TEventKindProps& props = kEventKinds[static_cast<std::size_t>(kind)];
  TpLogRecord record;
  record.companyRelated = companyRelated;
  std::vector<std::string> problems;
  TpLogWriter::LogDescParams(record, description, args,
                             [&](std::string_view problem) { problems.emplace_back(problem); });
  record.lifeTime = lifeTime < 0 ? props.Life : lifeTime;
  writer_->Append(record, {{"EVENTID", std::string(utf8::Left(eventId, 8))},
                           {"KINDNUM", int64_t{kind}},
                           {"KINDTEXT", std::string(props.Text)}});
  for (const std::string& problem : problems) ErrorProgramLogFmt("Log Entry <%s>: %s", {record.fullDesc, problem});
}

bool TpEventLog::ClearLog(TpLogWriter& log, std::string_view tableDescription, std::string& reason) {
  int64_t count = 0;
  if (!log.DeleteAll(count, reason)) return false;
  LogEvent("ClearLog", 4, false, "cleared the %s, which contained %d entries", {tableDescription, count});
  return true;
}

bool TpEventLog::ZapTableAsk(TpLogWriter& log, std::string_view tableDescription, DataDialogs& services) {
  if (!services.AskYesNo("Are you sure you want to delete all log-file contents?")) return false;
  std::string reason;
  if (ClearLog(log, tableDescription, reason)) return true;
  WarnOperator(Format("the %s was not cleared: %s", {tableDescription, reason}));
  return false;
}

}  // namespace kelm
