#include "accounting/account_bulk_statements.h"

#include <initializer_list>

#include "data/custom_table.h"
#include "data/engine/sql_dialect.h"
#include "data/engine/table_layout.h"
#include "data/query.h"

namespace kelm {
namespace {

std::string Column(const char* name) { return db::QuoteIdentifier(name); }

// "A = ?<glue>B = ?..." over the fields.
std::string EachBound(std::initializer_list<const char*> fields, const char* glue) {
  std::string text;
  for (const char* field : fields) text += (text.empty() ? "" : glue) + Column(field) + " = ?";
  return text;
}

}  // namespace

std::string RowVersionBump() {
  const std::string version = db::QuoteIdentifier(db::kRowVersionColumn);
  return ", " + version + " = " + version + " + 1";
}

void RunBulkStatements(TpCustomTable& table, const std::vector<TBulkStatement>& work) {
  try {
    for (const auto& [sql, params] : work) {
      TpQuery query(table.System(), "ClearBalances");
      query.Add(sql);
      query.SetParams(params);
      query.ExecSQL();
    }
  } catch (...) {
    table.Refresh();
    throw;
  }
  table.Refresh();
}

std::vector<TBulkStatement> CurrentBalanceClearing(const std::string& rowTable, const std::string& accountTable,
                                                   const std::string& accountCondition,
                                                   std::vector<db::DbValue> conditionValues) {
  const std::string code = Column("CODE");
  const std::vector<db::DbValue> sixZeros(6, int64_t{0});
  return {// Rows of accounts that no longer exist.
          {"DELETE FROM " + rowTable + " WHERE " + code + " NOT IN (SELECT " + code + " FROM " + accountTable + ")", {}},
          {"DELETE FROM " + rowTable + " WHERE " + code + " IN (SELECT " + code + " FROM " + accountTable +
               " WHERE " + accountCondition + ")",
           std::move(conditionValues)},
          // Rows without any opening total: a currency-only opening keeps its row.
          {"DELETE FROM " + rowTable + " WHERE " +
               EachBound({"OPDBCUR", "OPCRCUR", "OPDBUSD", "OPCRUSD", "OPDBLBP", "OPCRLBP"}, " AND "),
           sixZeros},
          {"UPDATE " + rowTable + " SET " +
               EachBound({"TXDBCUR", "TXCRCUR", "TXDBUSD", "TXCRUSD", "TXDBLBP", "TXCRLBP"}, ", ") + RowVersionBump(),
           sixZeros}};
}

}  // namespace kelm
