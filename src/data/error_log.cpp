#include "data/error_log.h"

#include "data/engine/connection.h"
#include "foundation/utf8.h"

namespace kelm {

void TTblErrorLog::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "ErrorLog";
  props.Description = "system error-log";
  props.ObjNameSingular = "error";
  props.ObjNamePlural = "errors";
}

void TTblErrorLog::DefineField(int fieldNo, const CompanyContext* company) {
  switch (fieldNo) {
    case ISRUNTIME: DefFldBoolean("ISRUNTIME"); break;
    case OBJECTID: DefFldString("OBJECTID", 160); break;
    case TABLENAME: DefFldString("TABLENAME", 60); break;
    case COMPSTATE: DefFldString("COMPSTATE", 40); break;
    default: inherited::DefineField(fieldNo, company); break;
  }
}

void TpErrorLog::LogError(bool isRuntime, std::string_view objectId, std::string_view message,
                          std::string_view tableName, std::string_view componentState) {
  try {
    // A run-time error may mean damaged data: the next certification is due now.
    if (isRuntime)
      if (TableSystem* system = TableSystem::Current()) system->Services().SetMustCertifyTables();
    TpLogRecord record;
    // The message is already formatted: stored as it is, never re-formatted.
    std::string text(message);
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, ", ");
    record.fullDesc = std::string(utf8::Left(text, 200));
    record.lifeTime = TTblErrorLog::kLifeTime;
    writer_->Append(record, {{"ISRUNTIME", int64_t{isRuntime ? 1 : 0}},
                             {"OBJECTID", std::string(utf8::Left(objectId, 160))},
                             {"TABLENAME", std::string(utf8::Left(tableName, 60))},
                             {"COMPSTATE", std::string(utf8::Left(componentState, 40))}});
  } catch (...) {
    // The error log must never add a fault of its own to the one reported.
  }
}

void TpErrorLog::RequestTerminate(std::string_view message) {
  try {
    if (TableSystem* system = TableSystem::Current()) system->Services().FatalStop(message);
  } catch (...) {
    // Asking to end must not raise: the caller aborts right after.
  }
}

void LoggingDataServices::LogEvent(std::string_view code, int kind, bool companyRelated, std::string_view text) {
  // Events are finished texts: a "%" in them is not a placeholder.
  events_.LogEvent(code, kind, companyRelated, "%s", {text});
}

std::unique_ptr<TpLogWriter> OpenLogWriter(TableSystem& system, const TpTableClass& logClass,
                                           std::unique_ptr<db::Connection> ownConnection, TpLogContext& context) {
  std::unique_ptr<TpCustomTable> table = TpCustomTable::CreateOfClass(logClass, system);
  table->SetActive(true);  // runs the physical check: the table exists afterwards
  std::string name = table->SQLTableName();
  TpTableRegister* tableRegister = table->TableRegister();
  table.reset();
  auto writer = std::make_unique<TpLogWriter>(std::move(ownConnection), std::move(name), context);
  writer->AttachRegister(tableRegister);
  return writer;
}

}  // namespace kelm
