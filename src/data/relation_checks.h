#pragma once
// The relations between records are declared in the table classes, on the
// referring field, and not held by the database. Before a record is deleted
// (or gets a sub-item, or is discontinued) every table that may refer to it
// is searched; after it is deleted, the referring fields are cleared or the
// referring records deleted, as their relations declare.
#include <string>
#include <vector>

#include "data/engine/storage_scope.h"
#include "data/record_deletion.h"

namespace kelm {

class TpCustomTable;
class TpTableClass;

// Examines the current record of `table`. `params` start again from the
// defaults (keeping CreatingSubChild) and receive the outcome: MayDelete is
// false at the first referring record, with the message and the place of the
// reference, or when Cancel was pressed ("operation stopped by user",
// UserAbort). For cmDiscontinuation, tables of the `disregard` classes (and
// their descendants) may keep referring. A refusal is a result, not an error.
void RecordDeleteCheckRelated(TpCustomTable& table, TCheckRelationCallerMode mode,
                              const std::vector<const TpTableClass*>& disregard, TDeleteParams& params,
                              TCheckRelationProgress* progress = nullptr);

// Clears (rfClearField) or deletes without event (rfDeleteRecord) what
// refers to the current record of `table`. Runs inside the caller's
// transaction; the companies concerned must already be open.
void RecordDeleteCleanupRelated(TpCustomTable& table, TCheckRelationProgress* progress = nullptr);

// The same clean-up limited to the tables of one database file, for a
// record that may be gone already: `code` is the code it had.
void RecordDeleteCleanupRelatedIn(TpCustomTable& table, const std::string& code, const db::StorageScope& file);

// The database files holding tables that a clean-up after deleting a record
// of `table` may change, in the order the tables are searched.
std::vector<db::StorageScope> RecordDeleteCleanupFiles(TpCustomTable& table);

}  // namespace kelm
