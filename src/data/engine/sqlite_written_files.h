#pragma once
// Which database files the current SQLite transaction has written.
//
// In WAL mode SQLite commits each attached file on its own: a stop inside the
// commit of a transaction that wrote two files can keep one half. So on the
// embedded engine a transaction writes one file (the global kelm.db or one
// company.db; the session's TEMP tables do not count), and a commit that
// would write two is turned into a rollback and reported as a programming
// error, in every build, so that tests find every such path. Work that must
// change two files is a sequence of one-file transactions (multi_file_work.h).
//
// SQLite's own transaction state cannot tell this: BEGIN IMMEDIATE opens a
// write transaction on every attached file. What a statement may write is
// known when it is prepared (the authorizer): a prepared statement that runs
// inside a transaction counts for the files it may write, whether or not a
// row matched this time, so that tests find a two-file path even on data
// that does not reach the second file. Rows changed by scripts and triggers
// count through the update hook, schema statements through the authorizer.
#include <string>
#include <vector>

struct sqlite3;

namespace kelm::db {

class SqliteWrittenFiles {
 public:
  // Installs the hooks on the connection; they stay for its life.
  explicit SqliteWrittenFiles(sqlite3* db);
  SqliteWrittenFiles(const SqliteWrittenFiles&) = delete;
  SqliteWrittenFiles& operator=(const SqliteWrittenFiles&) = delete;

  // Around the preparation of one statement: the files it may write.
  void BeginPrepare() {
    preparing_.clear();
    inPrepare_ = true;
  }
  std::vector<std::string> EndPrepare() {
    inPrepare_ = false;
    return std::move(preparing_);
  }
  // A prepared statement runs: inside a transaction its files count as written.
  void NoteRun(const std::vector<std::string>& files);
  // After a commit refused by the rule: the files that transaction wrote.
  const std::vector<std::string>& Refused() const { return refused_; }
  // Whether the last failed commit was refused by the rule (and forgets it).
  bool TakeRefusal();

 private:
  static void OnUpdate(void* self, int operation, const char* schema, const char* table, long long rowid);
  static int OnAuthorize(void* self, int action, const char* a1, const char* a2, const char* schema,
                         const char* trigger);
  static int OnCommit(void* self);
  static void OnRollback(void* self);
  void Note(const char* schema);
  void NoteTarget(const char* schema, const char* table);

  sqlite3* db_;
  std::vector<std::string> written_;
  std::vector<std::string> preparing_;
  std::vector<std::string> refused_;
  bool refusal_ = false;
  bool inPrepare_ = false;
};

}  // namespace kelm::db
