#pragma once
// The error log: every program error and run-time condition the system
// reports, written on the log's own connection so that the entry outlives a
// rolled-back transaction. Details shown with an error (such as a call stack)
// are never stored, nor are SQL parameter values.
#include <memory>
#include <string>
#include <string_view>

#include "data/event_log.h"
#include "data/table_system.h"
#include "foundation/program_exceptions.h"

namespace kelm {

class TTblErrorLog : public TTblCustomLog {
  KELM_TABLE_CLASS(TTblErrorLog, TTblCustomLog)

 public:
  enum : int { ISRUNTIME = DATAENGINE + 1, OBJECTID, TABLENAME, COMPSTATE };
  static constexpr int kLifeTime = 730;

 protected:
  TTblErrorLog() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
};

// Receives the reports of ErrorProgramLog / ExceptionRuntime and the rest
// (install it with InstallErrorLogSink).
class TpErrorLog : public ErrorLogSink {
 public:
  explicit TpErrorLog(std::unique_ptr<TpLogWriter> writer) : writer_(std::move(writer)) {}

  // The record of one error; the table name and component state when the
  // object where it arose is a table. Never throws.
  void LogError(bool isRuntime, std::string_view objectId, std::string_view message, std::string_view tableName = {},
                std::string_view componentState = {});
  void WriteError(bool isRuntime, std::string_view location, std::string_view message) override {
    LogError(isRuntime, location, message);
  }
  // The program cannot go on: the application core is told through the
  // current system's services (DataServices::FatalStop).
  void RequestTerminate(std::string_view message) override;

  TpLogWriter& Writer() { return *writer_; }

 private:
  std::unique_ptr<TpLogWriter> writer_;
};

// The table framework's log hooks, through the two logs. The other services
// are the application core's (it derives from this class).
class LoggingDataServices : public DataServices {
 public:
  LoggingDataServices(TpEventLog& events, TpErrorLog& errors) : events_(events), errors_(errors) {}

  void LogEvent(std::string_view code, int kind, bool companyRelated, std::string_view text) override;
  void LogProgramError(std::string_view text) override { errors_.LogError(false, {}, text); }
  void LogRuntimeError(std::string_view text) override { errors_.LogError(true, {}, text); }

 private:
  TpEventLog& events_;
  TpErrorLog& errors_;
};

// A log writer for a registered log class of the current system, on a new
// connection of its own to the same database (the table is created when missing).
std::unique_ptr<TpLogWriter> OpenLogWriter(TableSystem& system, const TpTableClass& logClass,
                                           std::unique_ptr<db::Connection> ownConnection, TpLogContext& context);

}  // namespace kelm
