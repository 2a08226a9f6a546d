#pragma once
// Physical tables follow their declaration: they are created when missing,
// brought into line when the declaration changed, and reindexed on demand.
// Everything here is written against Connection and SqlDialect only.
//
// A table has the hidden columns _rowid and _rowver, then one column per
// declared field (lower-case name). Stored values are never NULL (pictures
// aside): a text field holds '' when empty, an integer field 0, so that
// ordering and row-value comparisons are the same in both engines. The
// declared width of a string is kept by the catalogue (table_catalog.h).
//
// Indexes are SQL indexes named "<base>__<index>" in lower case. A non-unique
// index ends with _rowid (ascending), so that the cursor's tie-breaker is
// served by the index; a case-insensitive one orders its text columns by
// SqlDialect::FoldedExpression (see text_fold.h).
//
// Filling new and resized fields. CheckTable does not fill: it reports which
// fields need filling, in which scope, and calls the caller's `fill` once,
// inside its own transaction, after the structure has changed and before it
// commits. The table framework fills through its own cursor there (it
// certifies each record and calls the fields' value procedures); FillFields
// below does the row-by-row walk for callers without a cursor. No other
// session sees the new fields before they are filled.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/db_value.h"
#include "data/engine/table_layout.h"

namespace kelm::db {

class Connection;

// Why a field needs filling after a restructure. The table framework calls
// the field's value procedure with the matching scope: fvsRestructFieldAdd
// for an added field, fvsRestructFieldResize for a new width or decimals.
enum class FillScope { FieldAdded, FieldResized };

// One field to fill after a restructure.
struct FieldFill {
  int fieldNumber = 0;  // declaration position, from 0
  std::string fieldName;
  FillScope scope = FillScope::FieldAdded;
  bool operator==(const FieldFill&) const = default;
};

// One difference found between the declaration and the physical table.
struct StructureDifference {
  std::string field;
  std::string message;  // "field not in table", "field with wrong size", "wrong field Size",
                        // "wrong field type", "Table has extra field unknown to KELM. Deleted. "
  std::string Text() const;  // "%s: %s"
};

struct StructureCheckResult {
  bool created = false;         // the table was missing and has been created (with its indexes)
  bool restructured = false;    // fields were added, changed or dropped
  bool indexesRebuilt = false;  // at least one index was dropped or created
  std::vector<StructureDifference> differences;  // in the order found
  std::vector<FieldFill> fills;                  // fields that need filling, in field order
  int64_t rowCount = 0;         // rows of the table when it was restructured

  bool Changed() const { return created || restructured || indexesRebuilt; }
};

struct StructureCheckOptions {
  // Drop physical fields that the declaration does not know, reporting each.
  // Without it they are dropped only when the fields are restructured anyway.
  bool deleteExtraFields = false;
  // Called once, under the structure lock, before the first change, with the
  // differences found (empty when only indexes are to be rebuilt).
  std::function<void(const StructureCheckResult&)> beforeChange;
  // Called once after a restructure that recorded fills, when the table has
  // rows; same transaction. An exception rolls the whole restructure back.
  std::function<void(const StructureCheckResult&)> fill;
};

// Creates the table with its indexes and catalogue entries, in one
// transaction. Buffer tables are the session's temporary tables.
void CreateTable(Connection& conn, const PhysicalTable& table);

// Compares the table with its declaration and brings it into line: a missing
// table is created; missing fields are added; a string's new width or an
// amount's new decimals changes only the catalogue (a narrower string cuts
// longer values); fields no longer declared are dropped as the options say;
// missing, changed or foreign indexes are rebuilt.
// A field of another kind keeps its values as far as the new kind can hold
// them: an integer becomes an amount of the same units and back (cut toward
// zero), a date the date-time of its midnight and back; a text becomes the
// number it shows (0 when none) and a number its digits; a string is cut to
// its width. Other integers keep the stored number. The check itself
// reads only; a change runs in one transaction under the table's structure
// lock (joining the caller's transaction when one is open), so a second
// session checking the same table waits and then finds nothing to do.
StructureCheckResult CheckTable(Connection& conn, const PhysicalTable& table,
                                const StructureCheckOptions& options = {});

// Drops and recreates every index of the table from its declaration.
void Reindex(Connection& conn, const PhysicalTable& table);

// Drops the table and its catalogue entries; nothing when it does not exist.
void DropTable(Connection& conn, const PhysicalTable& table);

int64_t TableRowCount(Connection& conn, const PhysicalTable& table);

// One row as FillFields hands it to a value procedure: the values of the
// declared fields, by name; Set changes one (width-checked), and the row is
// written back, with its version raised, when something changed.
class FillRow {
 public:
  FillRow(const PhysicalTable& table, int64_t rowId, std::vector<DbValue> values)
      : table_(table), rowId_(rowId), values_(std::move(values)), changed_(values_.size(), false) {}

  int64_t rowId() const { return rowId_; }
  const DbValue& Get(std::string_view fieldName) const;
  void Set(std::string_view fieldName, DbValue value);

  const std::vector<DbValue>& values() const { return values_; }
  bool Changed(std::size_t field) const { return changed_[field]; }

 private:
  std::size_t Position(std::string_view fieldName) const;

  const PhysicalTable& table_;
  int64_t rowId_;
  std::vector<DbValue> values_;
  std::vector<bool> changed_;
};

// Walks every row of the table in _rowid order and calls `valueProc` for each
// fill in order. A procedure that throws TpExceptionGeneral leaves that field
// of that row as it was, and the walk goes on (storage errors end it). Gives
// the number of such failures.
using FillValueProc = std::function<void(FillRow& row, const FieldFill& fill)>;
int64_t FillFields(Connection& conn, const PhysicalTable& table, const std::vector<FieldFill>& fills,
                   const FillValueProc& valueProc);

}  // namespace kelm::db
