#include "data/engine/connection.h"

#include <atomic>

namespace kelm::db {

void Connection::Savepoint(std::string_view name) { ExecuteScript("SAVEPOINT " + QuoteIdentifier(name)); }

void Connection::ReleaseSavepoint(std::string_view name) {
  ExecuteScript("RELEASE SAVEPOINT " + QuoteIdentifier(name));
}

void Connection::RollbackToSavepoint(std::string_view name) {
  ExecuteScript("ROLLBACK TO SAVEPOINT " + QuoteIdentifier(name));
}

std::string Connection::QualifiedName(const StorageScope& scope, std::string_view baseName) {
  return SchemaOf(scope) + "." + QuoteIdentifier(baseName);
}

namespace {
std::atomic<unsigned> gSavepointCounter{0};
}

Transaction::Transaction(Connection& connection) : connection_(connection) {
  if (connection_.InTransaction()) {
    savepoint_ = "kelm_sp" + std::to_string(++gSavepointCounter);
    connection_.Savepoint(savepoint_);
  } else {
    connection_.Begin();
  }
}

Transaction::~Transaction() {
  if (done_) return;
  try {
    if (savepoint_.empty()) {
      connection_.Rollback();
    } else {
      connection_.RollbackToSavepoint(savepoint_);
      connection_.ReleaseSavepoint(savepoint_);
    }
  } catch (...) {
    // A lost connection has rolled back already; nothing more can be done here.
  }
}

void Transaction::Commit() {
  if (savepoint_.empty())
    connection_.Commit();
  else
    connection_.ReleaseSavepoint(savepoint_);
  done_ = true;
}

}  // namespace kelm::db
