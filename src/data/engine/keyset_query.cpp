#include "data/engine/keyset_query.h"

#include "data/engine/db_error.h"
#include "data/engine/sql_dialect.h"
#include "foundation/utf8.h"

namespace kelm::db {

CursorOrder CursorOrder::Of(const PhysicalTable& table, const PhysicalIndex* index, const SqlDialect& dialect) {
  CursorOrder order;
  if (index) {
    for (const IndexColumn& ic : index->columns) {
      int number = -1;
      for (size_t i = 0; i < table.fields.size(); ++i)
        if (table.fields[i].name == ic.field) number = static_cast<int>(i);
      if (number < 0)
        throw DbError(DbErrorKind::Misuse, "",
                      "index [" + index->name + "] of table [" + table.baseName + "] names the unknown field [" +
                          ic.field + "]");
      OrderColumn c;
      c.slot = FieldSlot(number);
      c.descending = ic.descending;
      c.folded = index->caseInsensitive && StorageClassOf(table.fields[number].kind) == StorageClass::Text;
      c.expression = QuoteIdentifier(ic.field);
      if (c.folded) c.expression = dialect.FoldedExpression(c.expression);
      order.columns.push_back(std::move(c));
    }
  }
  order.indexColumns = static_cast<int>(order.columns.size());
  if (!index || !index->unique || index->columns.empty()) {
    OrderColumn c;
    c.slot = kRowIdSlot;
    c.expression = QuoteIdentifier(kRowIdColumn);
    order.columns.push_back(std::move(c));
  }
  return order;
}

namespace {

enum class Op { Greater, Less, GreaterEqual, LessEqual };

const char* OpText(Op op) {
  switch (op) {
    case Op::Greater:
      return " > ";
    case Op::Less:
      return " < ";
    case Op::GreaterEqual:
      return " >= ";
    case Op::LessEqual:
      return " <= ";
  }
  return " = ";
}

Op Inclusive(Op op) { return op == Op::Greater ? Op::GreaterEqual : op == Op::Less ? Op::LessEqual : op; }

class Builder {
 public:
  Builder(const CursorOrder& order, const RangeShape& range) : order_(order), range_(range) {}

  KeysetQuery query;

  void Text(std::string_view s) { query.sql += s; }

  // Conditions follow " WHERE " and are joined by " AND ".
  void StartConditions() {
    whereAt_ = query.sql.size();
    query.sql += " WHERE ";
    bodyAt_ = query.sql.size();
  }
  void Joint() {
    if (query.sql.size() > bodyAt_) query.sql += " AND ";
  }
  void EndConditions() {
    if (query.sql.size() == bodyAt_) query.sql.resize(whereAt_);
  }

  // The range: equality on the leading columns, then the from-to bounds on the next.
  void RangeConditions() {
    for (int i = 0; i < range_.equalityKeys; ++i) {
      const OrderColumn& c = order_.columns[i];
      Joint();
      Text(c.expression);
      Text(" = ");
      Param(ParamSource::EqualityKey, i);
    }
    Bound(range_.low, ParamSource::RangeLow);
    Bound(range_.high, ParamSource::RangeHigh);
  }

  // Lexicographic comparison of the columns [from, from + count) with the key
  // values. Runs of plain columns of one direction compare as one row value;
  // a change of direction, or a folded column (an expression, which SQLite's
  // planner does not serve from an index inside a row value), nests as
  // "g >= k AND (g > k OR <rest>)", which keeps a leading range for the index.
  void Compare(int from, int count, bool backward, bool strict) {
    struct Group {
      int begin, end;
      Op op;
    };
    if (count == 0) {
      // A unique index held equal on all its columns: nothing lies strictly after.
      if (strict) {
        Joint();
        Text("1 = 0");
      }
      return;
    }
    std::vector<Group> groups;
    for (int i = from; i < from + count; ++i) {
      const OrderColumn& c = order_.columns[i];
      Op op = (c.descending != backward) ? Op::Less : Op::Greater;
      if (!groups.empty() && groups.back().op == op && !c.folded && !order_.columns[i - 1].folded)
        groups.back().end = i + 1;
      else
        groups.push_back({i, i + 1, op});
    }
    Joint();
    for (size_t g = 0; g < groups.size(); ++g) {
      const Group& gr = groups[g];
      if (g + 1 == groups.size()) {
        GroupTerm(gr.begin, gr.end, from, strict ? gr.op : Inclusive(gr.op));
      } else {
        Text("(");
        GroupTerm(gr.begin, gr.end, from, Inclusive(gr.op));
        Text(" AND (");
        GroupTerm(gr.begin, gr.end, from, gr.op);
        Text(" OR ");
      }
    }
    for (size_t g = 1; g < groups.size(); ++g) Text("))");
  }

  void Equal(int from, int count) {
    for (int i = from; i < from + count; ++i) {
      const OrderColumn& c = order_.columns[i];
      Joint();
      Text(c.expression);
      Text(" = ");
      Param(ParamSource::Key, i - from);
    }
  }

  void RowId() {
    Joint();
    Text(QuoteIdentifier(kRowIdColumn));
    Text(" = ");
    Param(ParamSource::RowId);
  }

  void OrderBy(bool backward) {
    Text(" ORDER BY ");
    for (size_t i = 0; i < order_.columns.size(); ++i) {
      const OrderColumn& c = order_.columns[i];
      if (i) Text(", ");
      Text(c.expression);
      if (c.descending != backward) Text(" DESC");
    }
  }

  void Limit() {
    Text(" LIMIT ");
    Param(ParamSource::Limit);
  }

 private:
  void Param(ParamSource source, int index = 0) {
    query.sql += '?';
    query.params.push_back({source, static_cast<uint8_t>(index)});
  }

  void GroupTerm(int begin, int end, int keyBase, Op op) {
    if (end - begin == 1) {
      const OrderColumn& c = order_.columns[begin];
      Text(c.expression);
      Text(OpText(op));
      Param(ParamSource::Key, begin - keyBase);
      return;
    }
    Text("(");
    for (int i = begin; i < end; ++i) {
      if (i > begin) Text(", ");
      Text(order_.columns[i].expression);
    }
    Text(")");
    Text(OpText(op));
    Text("(");
    for (int i = begin; i < end; ++i) {
      if (i > begin) Text(", ");
      Param(ParamSource::Key, i - keyBase);
    }
    Text(")");
  }

  void Bound(RangeBound bound, ParamSource source) {
    if (bound == RangeBound::None) return;
    Joint();
    Text(order_.columns[range_.equalityKeys].expression);
    Text(bound == RangeBound::AtLeast ? " >= " : bound == RangeBound::AtMost ? " <= " : " < ");
    Param(source);
  }

  const CursorOrder& order_;
  const RangeShape& range_;
  size_t whereAt_ = 0;
  size_t bodyAt_ = 0;
};

}  // namespace

KeysetQuery BuildKeysetQuery(std::string_view selectList, std::string_view from, const CursorOrder& order,
                             const RangeShape& range, KeysetKind kind, bool backward, int keyCount) {
  const int past = range.equalityKeys;
  const int total = static_cast<int>(order.columns.size());
  if (past < 0 || past > order.indexColumns || keyCount < 0 || past + keyCount > total ||
      ((range.low != RangeBound::None || range.high != RangeBound::None) && past >= order.indexColumns))
    throw DbError(DbErrorKind::Misuse, "", "keyset query: keys beyond the columns of the order");

  Builder b(order, range);
  b.Text("SELECT ");
  const bool counting = kind == KeysetKind::Count || kind == KeysetKind::CountBefore;
  b.Text(counting ? std::string_view("count(*)") : selectList);
  b.Text(" FROM ");
  b.Text(from);
  b.StartConditions();
  b.RangeConditions();
  switch (kind) {
    case KeysetKind::After:
      b.Compare(past, total - past, backward, true);
      break;
    case KeysetKind::CountBefore:
      b.Compare(past, total - past, true, true);
      break;
    case KeysetKind::AtOrAfter:
      if (keyCount > 0) b.Compare(past, keyCount, backward, false);
      break;
    case KeysetKind::Exact:
      b.Equal(past, keyCount);
      break;
    case KeysetKind::RowById:
      b.RowId();
      break;
    case KeysetKind::Edge:
    case KeysetKind::Count:
      break;
  }
  b.EndConditions();
  if (!counting && kind != KeysetKind::RowById) {
    b.OrderBy(backward);
    b.Limit();
  }
  return std::move(b.query);
}

std::optional<std::string> PrefixSuccessor(std::string_view prefix) {
  std::string out(prefix);
  while (!out.empty()) {
    // The last character: back over continuation bytes to its lead byte.
    size_t start = out.size() - 1;
    while (start > 0 && out.size() - start < 4 && (static_cast<unsigned char>(out[start]) & 0xC0) == 0x80) --start;
    size_t pos = start;
    char32_t cp = utf8::Next(out, pos);
    if (pos != out.size()) {
      // Not one well-formed character: raise the last byte as it stands.
      unsigned char last = static_cast<unsigned char>(out.back());
      out.pop_back();
      if (last < 0xFF) {
        out += static_cast<char>(last + 1);
        return out;
      }
      continue;
    }
    out.resize(start);
    if (cp < 0x10FFFF) {
      char32_t next = cp == 0xD7FF ? 0xE000 : cp + 1;  // surrogates are not characters
      utf8::Append(out, next);
      return out;
    }
    // U+10FFFF cannot be raised: drop it and raise the character before.
  }
  return std::nullopt;
}

}  // namespace kelm::db
