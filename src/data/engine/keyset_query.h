#pragma once
// The SQL of a keyset cursor: reading a table in the order of one of its
// indexes, inside a range, from an edge or from a row, in either direction.
// A position is the row's values of the order's columns; the next rows are
// those that compare after it, so no offset is ever counted and a row that
// another session inserts or deletes never shifts the rows around it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/table_layout.h"

namespace kelm::db {

class SqlDialect;

// One column of an order. Values of a row sit in slots: slot 0 holds
// `_rowid`, slot 1 `_rowver`, slot 2 + n the declared field n.
struct OrderColumn {
  int slot = 0;
  std::string expression;  // as it appears in SQL: the quoted column, or its folded form
  bool descending = false;
  bool folded = false;     // the column is folded in SQL; its keys are bound folded (text_fold.h)
};

inline constexpr int kRowIdSlot = 0;
inline constexpr int kRowVersionSlot = 1;
inline constexpr int FieldSlot(int fieldNumber) { return fieldNumber + 2; }

// The columns of an index followed by `_rowid`, the tie-breaker that makes
// every position unique; a unique index needs none. The tie-breaker always
// ascends, as the non-unique indexes store it. Without an index the order is
// `_rowid` alone (insertion order).
struct CursorOrder {
  std::vector<OrderColumn> columns;
  int indexColumns = 0;      // columns that come from the index (the rest is the tie-breaker)

  static CursorOrder Of(const PhysicalTable& table, const PhysicalIndex* index, const SqlDialect& dialect);
};

// Bounds of a from-to range, on the order column that follows the equality
// keys. Like every key of a folded column, the values are bound folded.
enum class RangeBound : uint8_t {
  None,
  AtLeast,  // >= the value
  AtMost,   // <= the value
  Below,    // < the value
};

struct RangeShape {
  int equalityKeys = 0;  // leading order columns held equal to the range keys
  RangeBound low = RangeBound::None;
  RangeBound high = RangeBound::None;
};

enum class KeysetKind : uint8_t {
  Edge,       // from the first row of the range in the direction
  After,      // strictly after a position, given on every column past the equality keys
  AtOrAfter,  // at or after the first `keyCount` columns past the equality keys
  Exact,      // equal on the first `keyCount` columns past the equality keys
  RowById,    // one row by `_rowid`, when it lies in the range
  Count,      // the number of rows in the range
  CountBefore,  // the number of rows of the range before a position (as After, backward)
};

// Where the value of each "?" comes from, in the order of the SQL text.
enum class ParamSource : uint8_t {
  EqualityKey,  // index: which range key
  RangeLow,
  RangeHigh,
  Key,          // index: which compared column past the equality keys
  RowId,
  Limit,
};

struct QueryParam {
  ParamSource source;
  uint8_t index = 0;
};

struct KeysetQuery {
  std::string sql;
  std::vector<QueryParam> params;
};

// `selectList` and `from` are ready SQL (quoted). `backward` reverses the
// order and every comparison: the rows come nearest first.
KeysetQuery BuildKeysetQuery(std::string_view selectList, std::string_view from, const CursorOrder& order,
                             const RangeShape& range, KeysetKind kind, bool backward, int keyCount);

// The least text that sorts after every text beginning with `prefix`: its last
// code point raised by one, a last code point that cannot be raised dropped
// and the one before raised instead (carrying). Nothing when no such text
// exists (an empty prefix, or one made only of the highest code point).
// "< PrefixSuccessor(to)" is "<= to, or begins with to" in code point order.
std::optional<std::string> PrefixSuccessor(std::string_view prefix);

}  // namespace kelm::db
