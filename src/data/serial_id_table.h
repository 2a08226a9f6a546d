#pragma once
// Tables keyed by serial ID: field 0 holds the serial ID and the index
// "PRIMARY" begins with it. They allocate the next free serial ID of a
// branch (the company variant) or of the whole table (the global variant,
// always branch "00", always step 100).
//
// An allocation proposes a number that is free when it reads the table; it
// reserves nothing. Two sessions allocating at once can get the same number:
// the second post then meets a duplicate key, and DoKeyViolation numbers the
// new record afresh on a private clone of the table and posts it again, so
// the record is neither lost nor posted twice under one key.
#include <cstdint>
#include <string_view>

#include "data/company_table.h"
#include "data/global_table.h"
#include "data/serial_id.h"
#include "foundation/date_value.h"

namespace kelm {

// The journal module that generates a document; its values are declared
// with the journal modules (0 is the journal voucher).
enum TJrlModule : uint8_t;

class TpSerialIDTable : public TpCompanyTable {
  KELM_ABSTRACT_TABLE_CLASS(TpSerialIDTable, TpCompanyTable)

 public:
  // The next free serial ID of the branch (validated by the company; empty:
  // the current branch), with the default step. The current index is set
  // back afterwards by name (a range is cancelled), also on failure.
  TSerialID AllocNextSerialID(std::string_view branch);
  // The allocation itself, with the step `aGap` (0: 100; negative: going
  // down from the record reached, for a voucher that opens its day), the module that
  // generates the document and its input date. Leaves the table ordered on
  // "PRIMARY". The table must be in browse state.
  TSerialID InternalAllocNextSerialID(std::string_view aBranch, int32_t aGap, TJrlModule aGeneratingModule,
                                      TpDate aInputDate);

 protected:
  TpSerialIDTable() = default;

  // During an allocation, on "PRIMARY" after the first record past the
  // branch was sought: a descendant may move to the record whose serial ID
  // the new one should follow (the voucher table, for a period-opening
  // voucher, to the first voucher of its input date). It leaves the table
  // ordered on "PRIMARY".
  virtual void PositionForSerialIDAllocation(std::string_view branch, TJrlModule aGeneratingModule,
                                             TpDate aInputDate) {
    (void)branch, (void)aGeneratingModule, (void)aInputDate;
  }
  // A new record whose serial ID another session posted first gets the next
  // free one of its branch, and the post is tried again.
  void DoKeyViolation(bool& tryAgain, bool& keepQuiet) override;
};

class TpGlobalSerialIDTable : public TpGlobalTable {
  KELM_ABSTRACT_TABLE_CLASS(TpGlobalSerialIDTable, TpGlobalTable)

 public:
  // The next free serial ID of the table (branch "00", step 100); the current
  // index is set back afterwards as in the company variant.
  TSerialID AllocNextSerialID();

 protected:
  TpGlobalSerialIDTable() = default;

  // The allocation itself; leaves the table ordered on "PRIMARY".
  TSerialID InternalAllocNextSerialID();
  // As in the company variant.
  void DoKeyViolation(bool& tryAgain, bool& keepQuiet) override;
};

}  // namespace kelm
