#pragma once
// Statements that change the totals of every row of an account or currency
// table at once (the clearings the accounting rebuild starts with). Values
// are bound, booleans as 0 and 1 as both engines store them; each statement
// bumps the row version, so that an instance holding one of the rows sees it
// as changed rather than writing its old totals back.
#include <string>
#include <utility>
#include <vector>

#include "data/engine/db_value.h"

namespace kelm {

class TpCustomTable;

using TBulkStatement = std::pair<std::string, std::vector<db::DbValue>>;

// ", _rowver = _rowver + 1", to end the SET list of an UPDATE.
std::string RowVersionBump();
// Runs the statements in order, then refreshes the table whatever they did
// (a failure still reaches the caller, whose transaction undoes it).
void RunBulkStatements(TpCustomTable& table, const std::vector<TBulkStatement>& work);
// The clearing of a currency table before the journal is posted again:
// deletes the rows whose account is missing, those of the accounts the
// condition on the account table names (bound with its values), those
// without any opening total (the currency's included), then zeroes the
// transaction totals of the rest.
std::vector<TBulkStatement> CurrentBalanceClearing(const std::string& rowTable, const std::string& accountTable,
                                                   const std::string& accountCondition,
                                                   std::vector<db::DbValue> conditionValues);

}  // namespace kelm
