#pragma once
// The two permanent logs of the installation (events, errors) share one
// record: who, where, when, which version, a description with up to three text
// and two numeric arguments, and a lifetime in days (0: kept for ever).
//
// Log records are written on a connection of their own (opened on the same
// database), so that an entry survives the rollback of the business
// transaction around it. Argument values go to the record as given by the
// caller; SQL parameter values and passwords must never be passed in.
#include <array>
#include <deque>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/engine/db_value.h"
#include "data/global_table.h"
#include "foundation/format.h"

namespace kelm {

namespace db {
class Connection;
}

class TTblCustomLog : public TpGlobalTable {
  KELM_ABSTRACT_TABLE_CLASS(TTblCustomLog, TpGlobalTable)

 public:
  enum : int {
    SERIAL, COMPUTER, NETLOGON, OPERATOR, COMPANY, BRANCH, LOGDATE, LOGTIME, VERSION, PARAMS1, PARAMS2, PARAMS3,
    PARAMN1, PARAMN2, FULLDESC, LIFETIME, DATAENGINE
  };
  static constexpr int kDefaultLifeTime = 180;

 protected:
  TTblCustomLog() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;

 public:
  // Expiry: a record past LOGDATE + LIFETIME days (by the working date) is
  // deleted; the day itself still keeps it.
  bool CertifyRecord() override;
};

struct TEventKindProps {
  std::string_view Text;
  int Life;  // days; 0: kept for ever
};
inline constexpr std::array<TEventKindProps, 8> kEventKinds{{
    {"normal work", 100},
    {"operating event", 400},
    {"operating serious", 0},
    {"security abnormal", 800},
    {"security critical", 0},
    {"system event", 600},
    {"system abnormal", 1200},
    {"system critical", 0},
}};

class TTblEventLog : public TTblCustomLog {
  KELM_TABLE_CLASS(TTblEventLog, TTblCustomLog)

 public:
  enum : int { EVENTID = DATAENGINE + 1, KINDNUM, KINDTEXT };

 protected:
  TTblEventLog() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineIndexes() override;

 public:
  bool CertifyRecord() override;
};

// Who and where: filled by the application core at login and company change.
struct TpLogContext {
  std::string computer, netLogon, operatorCode, company, branch;
  std::string version = "0";
  std::string engine;
  // System date (whole days) and time of day (seconds).
  std::function<int64_t()> today;
  std::function<int64_t()> timeOfDay;
};

// The values of one log record before it is written.
struct TpLogRecord {
  std::string fullDesc;
  std::string params[3];
  int64_t paramN[2] = {0, 0};  // amounts in ten-thousandths (TAmount::raw), as stored
  int lifeTime = TTblCustomLog::kDefaultLifeTime;
  bool companyRelated = true;
};

// Writes records of one log table on its own connection.
class TpLogWriter {
 public:
  // `tableName`: the quoted SQL name of the log table (TpCustomTable::SQLTableName).
  TpLogWriter(std::unique_ptr<db::Connection> connection, std::string tableName, TpLogContext& context);
  ~TpLogWriter();

  // Formats the description (a format that fails keeps the raw text), turns
  // line breaks into ", " and spreads the arguments over the parameter
  // fields. Problems are handed to `problem` ("missing arguments", "too many
  // Tpstring arguments", ...); the record keeps what could be stored.
  static void LogDescParams(TpLogRecord& record, std::string_view description, std::initializer_list<FormatArg> args,
                            const std::function<void(std::string_view problem)>& problem);

  // Appends the record with the common fields and the given extra columns
  // (quoted name, value); the serial is last + 1, renumbered while it collides.
  void Append(const TpLogRecord& record, const std::vector<std::pair<std::string, db::DbValue>>& extra);

  // Writes the entries still waiting for a locked file; false while it is locked.
  bool Flush();
  std::size_t PendingCount() const { return pending_.size(); }

  int64_t RecordCount();
  // The register of the log's table class, so that emptying can see the
  // table instances open in this program (set by OpenLogWriter).
  void AttachRegister(TpTableRegister* tableRegister) { register_ = tableRegister; }
  // Deletes every record and gives in `count` how many there were. Refuses,
  // with `reason` "in use elsewhere here", while another instance of the log
  // table is open in this program.
  bool DeleteAll(int64_t& count, std::string& reason);
  db::Connection& Connection() { return *connection_; }
  const std::string& TableName() const { return tableName_; }

 private:
  struct PendingRecord {
    std::string sql;
    std::vector<db::DbValue> values;  // the serial first
  };
  void Write(const PendingRecord& record);

  std::unique_ptr<db::Connection> connection_;
  std::string tableName_;
  TpLogContext& context_;
  TpTableRegister* register_ = nullptr;
  std::deque<PendingRecord> pending_;
};

// The event log of the session: the one way the system records an event.
class TpEventLog {
 public:
  explicit TpEventLog(std::unique_ptr<TpLogWriter> writer) : writer_(std::move(writer)) {}

  // `lifeTime` < 0 takes the kind's. An identifier longer than 8 is cut.
  // Argument problems go to the error log (ErrorProgramLogFmt) and never stop
  // the event.
  void LogEvent(std::string_view eventId, int kind, bool companyRelated, std::string_view description,
                std::initializer_list<FormatArg> args, int lifeTime = -1);
  // Empties a log (this one or another) and records here that it did, in an
  // entry kept for ever. False, with the reason, when the log could not be
  // emptied; nothing is logged then.
  bool ClearLog(TpLogWriter& log, std::string_view tableDescription, std::string& reason);
  bool ClearLog() {
    std::string reason;
    return ClearLog(*writer_, kDescription, reason);
  }
  // Asks the operator first; true when the log was emptied. A refusal after
  // "Yes" is shown as a warning with its reason.
  bool ZapTableAsk(TpLogWriter& log, std::string_view tableDescription, DataDialogs& services);
  bool ZapTableAsk(DataDialogs& services) { return ZapTableAsk(*writer_, kDescription, services); }

  static constexpr std::string_view kDescription = "system-events permanent log";

  TpLogWriter& Writer() { return *writer_; }

 private:
  std::unique_ptr<TpLogWriter> writer_;
};

}  // namespace kelm
