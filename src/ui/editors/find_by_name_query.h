#pragma once
// The query of a find-by-name search: the records of a table whose code or
// name contains every word, within the table's current range, discontinued
// records left out, in code order. Every value is bound (each word a
// "LIKE ? ESCAPE" parameter, the range keys, the discontinuation date) and
// names enter the text only through the quoting function. The rows are read
// in chunks that continue after the last row read, each chunk one short
// statement on the session's connection (where the buffer tables are), so
// that a window can stay responsive between chunks. Qt-free.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/db_value.h"

namespace kelm {

namespace db {
class Connection;
class Statement;
}  // namespace db
class TpCustomTable;

struct TFoundRow {
  std::string Code;
  std::string Name;
  // The texts beyond code and name that held every word (a deep search
  // looks into addresses, comments and the like): shown with the name.
  std::vector<std::string> Extras{};
};

// The field a table declares when its records may be discontinued: a record
// whose date is set (after the system's first date) is never found.
inline constexpr const char* kDiscontinuationDateField = "DISCONTDATE";

class TFindByNameQuery {
 public:
  // `codeField` and `nameField` are declared field names of the table (the
  // name may be empty: codes only); an unknown name is a programming fault.
  TFindByNameQuery(TpCustomTable& table, std::string_view codeField, std::string_view nameField,
                   const std::vector<std::string>& words);
  ~TFindByNameQuery();
  TFindByNameQuery(const TFindByNameQuery&) = delete;
  TFindByNameQuery& operator=(const TFindByNameQuery&) = delete;

  // The whole search as one statement and its parameters (what a chunk runs
  // without its continuation and limit).
  std::string WholeStatement() const;
  const std::vector<db::DbValue>& Parameters() const { return params_; }

  // Appends the next rows, at most `count`; the number appended (0: no more).
  int ReadChunk(int count, std::vector<TFoundRow>& out);
  bool AtEnd() const { return atEnd_; }

 private:
  db::Connection& connection_;
  std::string select_;        // "SELECT code, name, _rowid FROM table"
  std::string where_;         // the conditions, without "WHERE"
  std::string order_;         // "code, _rowid"
  std::string continuation_;  // "(code, _rowid) > (?, ?)"
  std::vector<db::DbValue> params_;
  bool hasName_ = false;
  bool codeIsKey_ = false;
  std::unique_ptr<db::Statement> first_, next_;
  bool started_ = false, atEnd_ = false;
  std::string lastCode_;
  int64_t lastRowId_ = 0;
};

}  // namespace kelm
