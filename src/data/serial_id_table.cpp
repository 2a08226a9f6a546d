#include "data/serial_id_table.h"

#include <memory>
#include <string>

#include "data/company_context.h"
#include "data/engine/table_cursor.h"
#include "foundation/format.h"
#include "foundation/string_codes.h"
#include "foundation/utf8.h"

namespace kelm {
namespace {

void CheckBrowse(const TpCustomTable& table, std::string_view operation) {
  const TableState state = table.State();
  if (state == TableState::Edit || state == TableState::Insert)
    throw TpExceptionProgram(Format("%s: the record of table [%s] is being edited; post or cancel it first",
                                    {operation, table.PhysicalBaseName()}));
}

// Runs an allocation and sets the table's index back by name afterwards
// (which cancels any range), also when the allocation fails.
template <class Allocate>
TSerialID WithOrderRestored(TpCustomTable& table, Allocate&& allocate) {
  CheckBrowse(table, "AllocNextSerialID");
  const std::string saved = table.GetADVIndexName();
  TSerialID id;
  try {
    id = allocate();
  } catch (...) {
    table.SetOrderIndex(saved);
    throw;
  }
  table.SetOrderIndex(saved);
  return id;
}

// On "PRIMARY", the table on the first record after every serial ID of the
// branch, or on the last record. Seeking the next branch code lands there
// and keeps the key valid text.
void SeekPastBranch(TpCustomTable& table, std::string_view branch) {
  table.SetOrderPrimary();
  table.SeekNearest({TpKey(StrIncrement(branch))});
}

// The serial ID at the cursor when it belongs to the branch. Read as stored:
// an allocation never repairs what it reads.
const std::string* SerialOfBranchAt(const db::TableCursor& cursor, std::string_view branch) {
  if (!cursor.HasRecord()) return nullptr;
  const std::string* id = std::get_if<std::string>(&cursor.Field(0));
  return id && utf8::Left(*id, 2) == branch ? id : nullptr;
}

// From the record past the branch: the branch's last serial ID plus the step
// (`first` when the branch has none), then onwards past any taken one.
TSerialID NextFreeSerialID(TpCustomTable& table, const db::TableCursor& cursor, std::string_view branch,
                           const TSerialID& first, int32_t gap, bool empty) {
  const std::string* last = nullptr;
  if (!empty) {
    last = SerialOfBranchAt(cursor, branch);
    if (!last) {
      table.Prior();
      last = SerialOfBranchAt(cursor, branch);
    }
  }
  TSerialID candidate = last ? NextSerialID(*last, gap, true) : first;
  while (table.SeekExact({TpKey(candidate.view())})) candidate = NextSerialID(candidate, gap, true);
  return candidate;
}

// A new record keyed by its serial ID alone: a violation may be the serial
// ID's. Lines keyed by their document's ID and a number are never renumbered.
bool MayRenumber(const TpCustomTable& table) {
  return table.State() == TableState::Insert && table.PrimaryKeyFieldCount() == 1;
}

// Whether another record holds the new record's serial ID (and not some
// other unique key).
bool NewSerialIDTaken(TpCustomTable& table, TpCustomTable& clone) {
  clone.SetOrderPrimary();
  return clone.SeekExact({TpKey(table.FldRdSerialID(0))});
}

}  // namespace

// ==== Company tables ====================================================================

TSerialID TpSerialIDTable::AllocNextSerialID(std::string_view branch) {
  return WithOrderRestored(*this,
                           [&] { return InternalAllocNextSerialID(branch, 0, static_cast<TJrlModule>(0), 0); });
}

TSerialID TpSerialIDTable::InternalAllocNextSerialID(std::string_view aBranch, int32_t aGap,
                                                     TJrlModule aGeneratingModule, TpDate aInputDate) {
  CheckBrowse(*this, "InternalAllocNextSerialID");
  // A branch shorter than two characters fails here, before the table moves.
  const TSerialID first = BuildSerialID(FirstSerialNumber, GetCompany()->ValidateBranchCode(aBranch), true);
  const std::string branch = BranchOfSerialID(first);
  SeekPastBranch(*this, branch);
  const bool empty = !HasRecord();
  PositionForSerialIDAllocation(branch, aGeneratingModule, aInputDate);
  return NextFreeSerialID(*this, Cursor(), branch, first, aGap, empty);
}

void TpSerialIDTable::DoKeyViolation(bool& tryAgain, bool& keepQuiet) {
  inherited::DoKeyViolation(tryAgain, keepQuiet);
  if (!MayRenumber(*this)) return;
  // A clone numbers afresh: this instance holds the record being posted.
  std::unique_ptr<TpCustomTable> owned = CloneTable();
  auto& clone = static_cast<TpSerialIDTable&>(*owned);
  if (!NewSerialIDTaken(*this, clone)) return;
  FldWrSerialID(0, clone.AllocNextSerialID(BranchOfSerialID(FldRdSerialID(0))));
  tryAgain = true;
}

// ==== Global tables ==========================================================================

TSerialID TpGlobalSerialIDTable::AllocNextSerialID() {
  return WithOrderRestored(*this, [&] { return InternalAllocNextSerialID(); });
}

TSerialID TpGlobalSerialIDTable::InternalAllocNextSerialID() {
  CheckBrowse(*this, "InternalAllocNextSerialID");
  SeekPastBranch(*this, NoBranchCode);
  const bool empty = !HasRecord();
  return NextFreeSerialID(*this, Cursor(), NoBranchCode, FirstSerialID(), DefaultSerialStep, empty);
}

void TpGlobalSerialIDTable::DoKeyViolation(bool& tryAgain, bool& keepQuiet) {
  inherited::DoKeyViolation(tryAgain, keepQuiet);
  if (!MayRenumber(*this)) return;
  std::unique_ptr<TpCustomTable> owned = CloneTable();
  auto& clone = static_cast<TpGlobalSerialIDTable&>(*owned);
  if (!NewSerialIDTaken(*this, clone)) return;
  FldWrSerialID(0, clone.AllocNextSerialID());
  tryAgain = true;
}

}  // namespace kelm
