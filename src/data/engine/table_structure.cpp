#include "data/engine/table_structure.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <set>

#include "data/engine/connection.h"
#include "data/engine/db_error.h"
#include "data/engine/table_catalog.h"
#include "foundation/format.h"
#include "foundation/utf8.h"

namespace kelm::db {
namespace {

constexpr int kBatchRows = 500;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

[[noreturn]] void Misuse(const std::string& message) { throw DbError(DbErrorKind::Misuse, "", message); }

bool HasWidth(TpDataKind kind) { return kind == pdkString || kind == pdkOptionTag || kind == pdkSerialID; }

// A declaration that cannot be built is a programming fault: refuse it before
// anything is touched.
void Validate(const PhysicalTable& table) {
  QuoteIdentifier(table.baseName);
  std::set<std::string> names;
  for (const auto& f : table.fields) {
    QuoteIdentifier(f.name);
    const std::string lower = Lower(f.name);
    if (f.kind == pdkUnknown) Misuse(Format("table %s, field %s: unknown kind", {table.baseName, f.name}));
    if (lower == kRowIdColumn || lower == kRowVersionColumn)
      Misuse(Format("table %s, field %s: name reserved for the hidden columns", {table.baseName, f.name}));
    if (!names.insert(lower).second)
      Misuse(Format("table %s, field %s: defined twice", {table.baseName, f.name}));
  }
  std::set<std::string> indexNames;
  for (const auto& i : table.indexes) {
    QuoteIdentifier(PhysicalIndexName(table.baseName, i.name));
    if (!indexNames.insert(Lower(i.name)).second)
      Misuse(Format("table %s, index %s: defined twice", {table.baseName, i.name}));
    if (i.columns.empty()) Misuse(Format("table %s, index %s: no fields", {table.baseName, i.name}));
    for (const auto& c : i.columns)
      if (!table.FindField(c.field))
        Misuse(Format("table %s, index %s: field %s do not exist", {table.baseName, i.name, c.field}));
  }
}

std::string ColumnDefinition(const SqlDialect& d, std::string_view quotedName, TpDataKind kind) {
  std::string def = std::string(quotedName) + " " + d.ColumnType(kind);
  switch (StorageClassOf(kind)) {
    case StorageClass::Text:
      return def + " NOT NULL DEFAULT ''";
    case StorageClass::Integer:
      return def + " NOT NULL DEFAULT 0";
    case StorageClass::Blob:
      return def;
  }
  return def;
}

void CreateIndex(Connection& conn, const PhysicalTable& table, const PhysicalIndex& index) {
  const SqlDialect& d = conn.dialect();
  const std::string name = PhysicalIndexName(table.baseName, index.name);
  try {
    conn.ExecuteScript(d.CreateIndex(conn.SchemaOf(table.scope), QuoteIdentifier(name),
                                     QuoteIdentifier(table.baseName), index.unique) +
                       " (" + IndexColumnList(d, table, index) + ")");
  } catch (const DbError& e) {
    throw DbError(e.kind(), e.engineCode(),
                  Format("table %s: index %s cannot be built: %s", {table.baseName, index.name, e.what()}));
  }
}

void DropIndex(Connection& conn, const StorageScope& scope, std::string_view physicalName) {
  conn.ExecuteScript("DROP INDEX IF EXISTS " + conn.SchemaOf(scope) + "." + QuoteIdentifier(physicalName));
}

std::vector<std::string> TableIndexNames(Connection& conn, const PhysicalTable& table) {
  std::vector<std::string> out;
  for (auto& n : conn.IndexNames(table.scope, table.baseName))
    if (IsIndexOfTable(n, table.baseName)) out.push_back(std::move(n));
  return out;
}

// The table, its indexes and its catalogue entries, in the caller's transaction.
void CreateTableHere(Connection& conn, const PhysicalTable& table) {
  const SqlDialect& d = conn.dialect();
  std::string sql = table.scope.kind == StorageScope::Kind::Buffer ? d.CreateTempTable() : "CREATE TABLE";
  sql += " " + conn.QualifiedName(table.scope, table.baseName) + " (" + d.RowIdColumnDefinition() + ", " +
         QuoteIdentifier(kRowVersionColumn) + " " + d.ColumnType(pdkInt32) + " NOT NULL DEFAULT 1";
  for (const auto& f : table.fields) sql += ", " + ColumnDefinition(d, QuoteIdentifier(f.name), f.kind);
  sql += ")";
  conn.ExecuteScript(sql);
  for (const auto& i : table.indexes) CreateIndex(conn, table, i);
  WriteCatalogueFields(conn, table);
  WriteCatalogueIndexes(conn, table);
}

// ---- Walking rows in _rowid order, a batch at a time ----

struct RowValues {
  int64_t rowId;
  std::vector<DbValue> values;
};

// Calls perBatch with up to kBatchRows rows at a time; no statement of the
// walk is open while perBatch runs, so it may write to the table.
template <typename PerBatch>
void ForEachBatch(Connection& conn, const PhysicalTable& table, const std::vector<std::string>& quotedColumns,
                  PerBatch&& perBatch) {
  std::string sql = "SELECT " + QuoteIdentifier(kRowIdColumn);
  for (const auto& c : quotedColumns) sql += ", " + c;
  sql += " FROM " + conn.QualifiedName(table.scope, table.baseName) + " WHERE " + QuoteIdentifier(kRowIdColumn) +
         " > ? ORDER BY " + QuoteIdentifier(kRowIdColumn) + " LIMIT " + std::to_string(kBatchRows);
  int64_t last = std::numeric_limits<int64_t>::min();
  std::vector<RowValues> batch;
  for (;;) {
    batch.clear();
    {
      auto st = conn.Prepare(sql);
      st->BindInt(1, last);
      while (st->Step()) {
        RowValues row{st->Int(0), {}};
        row.values.reserve(quotedColumns.size());
        for (int c = 1; c <= static_cast<int>(quotedColumns.size()); ++c) row.values.push_back(st->Value(c));
        batch.push_back(std::move(row));
      }
    }
    if (batch.empty()) return;
    last = batch.back().rowId;
    perBatch(batch);
    if (static_cast<int>(batch.size()) < kBatchRows) return;
  }
}

// ---- Converting a value from one kind to another ----

enum class Unit { Plain, Amount, Day, Millisecond };

Unit UnitOf(TpDataKind kind) {
  switch (kind) {
    case pdkTAmount:
      return Unit::Amount;
    case pdkDate:
      return Unit::Day;
    case pdkTimeStamp:
    case pdkDateTime:
      return Unit::Millisecond;
    default:
      return Unit::Plain;
  }
}

int64_t UnitsPer(Unit u) {
  switch (u) {
    case Unit::Amount:
      return 10000;
    case Unit::Millisecond:
      return 86400000;
    default:
      return 1;
  }
}

// How an integer of kind `from` becomes one of kind `to` (multiplier,
// divisor): an amount keeps its value in units against a plain integer, a
// date its day against a date-time; everything else keeps the stored number.
std::pair<int64_t, int64_t> IntegerScale(TpDataKind from, TpDataKind to) {
  const Unit uf = UnitOf(from), ut = UnitOf(to);
  auto isTime = [](Unit u) { return u == Unit::Day || u == Unit::Millisecond; };
  const bool amountAndPlain = (uf == Unit::Amount && ut == Unit::Plain) || (uf == Unit::Plain && ut == Unit::Amount);
  if (uf == ut || !(amountAndPlain || (isTime(uf) && isTime(ut)))) return {1, 1};
  const int64_t f = UnitsPer(uf), t = UnitsPer(ut);
  return f < t ? std::pair<int64_t, int64_t>{t / f, 1} : std::pair<int64_t, int64_t>{1, f / t};
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The number a text shows, in the kind's stored units; 0 when it shows none.
int64_t NumberOfText(std::string_view text, TpDataKind kind) {
  text = Trim(text);
  bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  std::size_t dot = text.find('.');
  std::string_view whole = text.substr(0, dot);
  std::string_view frac = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  int64_t units = 0;
  if (!whole.empty()) {
    auto [p, ec] = std::from_chars(whole.data(), whole.data() + whole.size(), units);
    if (ec != std::errc() || p != whole.data() + whole.size()) return 0;
  }
  int64_t fraction = 0;
  const int64_t scale = kind == pdkTAmount ? 10000 : 1;
  if (!frac.empty()) {
    if (scale == 1) return 0;
    int64_t weight = 1000;
    for (char c : frac) {
      if (c < '0' || c > '9') return 0;
      fraction += (c - '0') * weight;
      weight /= 10;
    }
  } else if (whole.empty()) {
    return 0;
  }
  if (units > (std::numeric_limits<int64_t>::max() - fraction) / scale) return 0;
  int64_t value = units * scale + fraction;
  return negative ? -value : value;
}

std::string TextOfNumber(int64_t value, TpDataKind kind) {
  if (kind != pdkTAmount) return std::to_string(value);
  std::string out = value < 0 ? "-" : "";
  uint64_t magnitude = value < 0 ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  out += std::to_string(magnitude / 10000);
  uint64_t frac = magnitude % 10000;
  if (frac != 0) {
    std::string digits = std::to_string(frac + 10000).substr(1);
    while (digits.back() == '0') digits.pop_back();
    out += "." + digits;
  }
  return out;
}

bool IsValidUtf8(std::string_view s) {
  for (std::size_t pos = 0; pos < s.size();) {
    std::size_t start = pos;
    char32_t cp = utf8::Next(s, pos);
    if (cp == 0xFFFD && s.substr(start, pos - start) != "\xEF\xBF\xBD") return false;
  }
  return true;
}

// A stored value of one storage class as a value of a kind of another class.
DbValue ConvertValue(const DbValue& value, const PhysicalField& from, const PhysicalField& to) {
  const StorageClass target = StorageClassOf(to.kind);
  std::string text;
  if (const auto* s = std::get_if<std::string>(&value)) {
    if (target == StorageClass::Integer) {
      int64_t n = NumberOfText(*s, to.kind);
      return to.kind == pdkBoolean ? int64_t{n != 0} : n;
    }
    text = *s;
  } else if (const auto* i = std::get_if<int64_t>(&value)) {
    text = TextOfNumber(*i, from.kind);
  } else if (const auto* b = std::get_if<Blob>(&value)) {
    if (target == StorageClass::Integer) return int64_t{0};
    text = IsValidUtf8(b->bytes) ? b->bytes : std::string();
  } else if (const auto* d = std::get_if<double>(&value)) {
    if (target == StorageClass::Integer) return static_cast<int64_t>(*d);
    text = std::to_string(*d);
  } else {  // null: the new kind's empty value
    if (target == StorageClass::Integer) return int64_t{0};
    if (target == StorageClass::Blob) return std::monostate{};
  }
  if (target == StorageClass::Blob) return Blob{std::move(text)};
  if (HasWidth(to.kind)) return std::string(utf8::Left(text, static_cast<std::size_t>(std::max(0, to.size))));
  return text;
}

// ---- The comparison ----

struct Conversion {
  std::size_t field;     // declaration position
  PhysicalField before;  // as catalogued
};

struct Plan {
  bool tableMissing = false;
  std::vector<StructureDifference> differences;
  std::vector<FieldFill> fills;
  std::vector<std::size_t> added;
  std::vector<Conversion> converted;
  std::vector<std::size_t> narrowed;
  std::vector<std::string> droppedColumns;  // physical names
  bool writeFieldCatalogue = false;
  std::vector<std::string> droppedIndexes;  // physical names
  std::vector<std::size_t> createdIndexes;  // declaration positions
  bool writeIndexCatalogue = false;

  bool FieldsChange() const { return !differences.empty(); }
  bool IndexesChange() const { return !droppedIndexes.empty() || !createdIndexes.empty(); }
  bool Empty() const {
    return !tableMissing && !FieldsChange() && !IndexesChange() && !writeFieldCatalogue && !writeIndexCatalogue &&
           droppedColumns.empty();
  }
};

bool SameDefinition(const PhysicalIndex& a, const PhysicalIndex& b) {
  return a.unique == b.unique && a.caseInsensitive == b.caseInsensitive && a.columns == b.columns;
}

bool References(const PhysicalIndex& index, const std::set<std::string>& lowerFields) {
  for (const auto& c : index.columns)
    if (lowerFields.count(Lower(c.field))) return true;
  return false;
}

Plan ComputePlan(Connection& conn, const PhysicalTable& table, const StructureCheckOptions& options) {
  Plan plan;
  if (!conn.TableExists(table.scope, table.baseName)) {
    plan.tableMissing = true;
    return plan;
  }
  const TableCatalogue cat = ReadCatalogue(conn, table.scope, table.baseName);

  std::set<std::string> physical;
  for (auto& c : conn.ColumnNames(table.scope, table.baseName))
    if (c != kRowIdColumn && c != kRowVersionColumn) physical.insert(std::move(c));
  std::set<std::string> declared;
  for (const auto& f : table.fields) declared.insert(Lower(f.name));

  std::vector<std::string> extra;
  for (const auto& c : physical)
    if (!declared.count(c)) extra.push_back(c);
  if (options.deleteExtraFields) {
    for (const auto& c : extra) {
      const CataloguedField* known = cat.FindField(c);
      plan.differences.push_back({known ? known->field.name : Upper(c), "Table has extra field unknown to KELM. Deleted. "});
    }
  }

  for (std::size_t n = 0; n < table.fields.size(); ++n) {
    const PhysicalField& f = table.fields[n];
    const int number = static_cast<int>(n);
    if (!physical.count(Lower(f.name))) {
      plan.differences.push_back({f.name, "field not in table"});
      plan.fills.push_back({number, f.name, FillScope::FieldAdded});
      plan.added.push_back(n);
      continue;
    }
    const CataloguedField* known = cat.FindField(f.name);
    if (!known) {
      // A column the catalogue does not know (the catalogue was lost): it is
      // taken as declared.
      plan.writeFieldCatalogue = true;
    } else if (known->field.kind != f.kind) {
      plan.differences.push_back({f.name, "wrong field type"});
      plan.converted.push_back({n, known->field});
    } else if (known->field.size != f.size) {
      plan.differences.push_back({f.name, "field with wrong size"});
      plan.fills.push_back({number, f.name, FillScope::FieldResized});
      plan.differences.push_back({f.name, "wrong field Size"});
      if (HasWidth(f.kind) && f.size < known->field.size) plan.narrowed.push_back(n);
    } else if (known->number != number || known->field.name != f.name) {
      plan.writeFieldCatalogue = true;
    }
  }
  if (cat.fields.size() != table.fields.size()) plan.writeFieldCatalogue = true;
  if (plan.FieldsChange()) {
    plan.writeFieldCatalogue = true;
    plan.droppedColumns = extra;  // a restructure drops what is no longer declared
  }

  // Indexes: kept only when present, catalogued with the declared definition
  // and over no column that changes.
  std::set<std::string> changing(plan.droppedColumns.begin(), plan.droppedColumns.end());
  for (const auto& c : plan.converted) changing.insert(Lower(table.fields[c.field].name));
  std::vector<std::string> present = TableIndexNames(conn, table);
  std::set<std::string> expected;
  for (std::size_t n = 0; n < table.indexes.size(); ++n) {
    const PhysicalIndex& index = table.indexes[n];
    const std::string name = PhysicalIndexName(table.baseName, index.name);
    expected.insert(name);
    const bool exists = std::find(present.begin(), present.end(), name) != present.end();
    const CataloguedIndex* known = cat.FindIndex(index.name);
    const bool keep = exists && known && SameDefinition(known->index, index) &&
                      known->definition == IndexDefinition(conn.dialect(), table, index) &&
                      !References(index, changing) && !References(known->index, changing);
    if (keep) continue;
    if (exists) plan.droppedIndexes.push_back(name);
    plan.createdIndexes.push_back(n);
  }
  for (const auto& name : present)
    if (!expected.count(name)) plan.droppedIndexes.push_back(name);
  if (plan.IndexesChange() || cat.indexes.size() != table.indexes.size()) plan.writeIndexCatalogue = true;
  for (std::size_t n = 0; !plan.writeIndexCatalogue && n < table.indexes.size(); ++n)
    if (cat.indexes[n].index.name != table.indexes[n].name) plan.writeIndexCatalogue = true;
  return plan;
}

// ---- Carrying the plan out ----

void AddColumn(Connection& conn, const PhysicalTable& table, std::string_view quotedColumn, TpDataKind kind) {
  conn.ExecuteScript("ALTER TABLE " + conn.QualifiedName(table.scope, table.baseName) + " ADD COLUMN " +
                     ColumnDefinition(conn.dialect(), quotedColumn, kind));
}

void DropColumn(Connection& conn, const PhysicalTable& table, std::string_view column) {
  conn.ExecuteScript("ALTER TABLE " + conn.QualifiedName(table.scope, table.baseName) + " DROP COLUMN " +
                     QuoteIdentifier(column));
}

void NarrowColumn(Connection& conn, const PhysicalTable& table, const PhysicalField& field) {
  const std::string column = QuoteIdentifier(field.name);
  auto st = conn.Prepare("UPDATE " + conn.QualifiedName(table.scope, table.baseName) + " SET " + column + " = substr(" +
                         column + ", 1, CAST(? AS INTEGER)) WHERE length(" + column + ") > CAST(? AS INTEGER)");
  st->BindInt(1, field.size);
  st->BindInt(2, field.size);
  st->Execute();
}

// Gives a field its new kind. Within one storage class the column stays and
// only amounts and dates are rescaled; across classes a column of the new
// type takes the converted values and the old one is dropped.
void ConvertColumn(Connection& conn, const PhysicalTable& table, const Conversion& c) {
  const PhysicalField& to = table.fields[c.field];
  const std::string qualified = conn.QualifiedName(table.scope, table.baseName);
  const std::string column = QuoteIdentifier(to.name);
  if (StorageClassOf(c.before.kind) == StorageClassOf(to.kind)) {
    if (StorageClassOf(to.kind) == StorageClass::Text && HasWidth(to.kind)) NarrowColumn(conn, table, to);
    if (StorageClassOf(to.kind) != StorageClass::Integer) return;
    if (to.kind == pdkBoolean) {
      conn.ExecuteScript("UPDATE " + qualified + " SET " + column + " = 1 WHERE " + column + " <> 0 AND " + column +
                         " <> 1");
      return;
    }
    auto [mul, div] = IntegerScale(c.before.kind, to.kind);
    if (mul != 1)
      conn.ExecuteScript("UPDATE " + qualified + " SET " + column + " = " + column + " * " + std::to_string(mul));
    if (div != 1)
      conn.ExecuteScript("UPDATE " + qualified + " SET " + column + " = " + column + " / " + std::to_string(div));
    return;
  }
  const std::string tempName = Lower(to.name) + "__kelm_new";
  const std::string temp = QuoteIdentifier(tempName);
  AddColumn(conn, table, temp, to.kind);
  auto update = conn.Prepare("UPDATE " + qualified + " SET " + temp + " = ? WHERE " + QuoteIdentifier(kRowIdColumn) +
                             " = ?");
  ForEachBatch(conn, table, {column}, [&](std::vector<RowValues>& rows) {
    for (const auto& row : rows) {
      update->Reset();
      update->Bind(1, ConvertValue(row.values[0], c.before, to));
      update->BindInt(2, row.rowId);
      update->Execute();
    }
  });
  update.reset();
  DropColumn(conn, table, to.name);
  conn.ExecuteScript("ALTER TABLE " + qualified + " RENAME COLUMN " + temp + " TO " + column);
}

void CarryOut(Connection& conn, const PhysicalTable& table, const Plan& plan) {
  for (const auto& name : plan.droppedIndexes) DropIndex(conn, table.scope, name);
  for (std::size_t n : plan.added) AddColumn(conn, table, QuoteIdentifier(table.fields[n].name), table.fields[n].kind);
  for (const auto& c : plan.converted) ConvertColumn(conn, table, c);
  for (std::size_t n : plan.narrowed) NarrowColumn(conn, table, table.fields[n]);
  for (const auto& column : plan.droppedColumns) DropColumn(conn, table, column);
  if (plan.writeFieldCatalogue) WriteCatalogueFields(conn, table);
  for (std::size_t n : plan.createdIndexes) CreateIndex(conn, table, table.indexes[n]);
  if (plan.writeIndexCatalogue) WriteCatalogueIndexes(conn, table);
}

}  // namespace

std::string StructureDifference::Text() const { return Format("%s: %s", {field, message}); }

void CreateTable(Connection& conn, const PhysicalTable& table) {
  Validate(table);
  EnsureCatalogue(conn, table.scope);
  Transaction tx(conn);
  LockTableStructure(conn, table.scope, table.baseName);
  if (conn.TableExists(table.scope, table.baseName))
    throw DbError(DbErrorKind::Other, "", Format("table %s already exists", {table.baseName}));
  CreateTableHere(conn, table);
  tx.Commit();
}

StructureCheckResult CheckTable(Connection& conn, const PhysicalTable& table, const StructureCheckOptions& options) {
  Validate(table);
  StructureCheckResult result;
  // Most checks find nothing: they read without taking any lock.
  if (CatalogueExists(conn, table.scope) && ComputePlan(conn, table, options).Empty()) return result;

  EnsureCatalogue(conn, table.scope);
  Transaction tx(conn);
  LockTableStructure(conn, table.scope, table.baseName);
  // Another session may have done the work while this one waited.
  const Plan plan = ComputePlan(conn, table, options);
  if (plan.tableMissing) {
    CreateTableHere(conn, table);
    result.created = true;
    tx.Commit();
    return result;
  }
  result.differences = plan.differences;
  result.fills = plan.fills;
  result.restructured = plan.FieldsChange() || !plan.droppedColumns.empty();
  result.indexesRebuilt = plan.IndexesChange();
  if (options.beforeChange && (result.restructured || result.indexesRebuilt)) options.beforeChange(result);
  CarryOut(conn, table, plan);
  if (result.restructured) result.rowCount = TableRowCount(conn, table);
  if (!result.fills.empty() && result.rowCount > 0 && options.fill) options.fill(result);
  tx.Commit();
  return result;
}

void Reindex(Connection& conn, const PhysicalTable& table) {
  Validate(table);
  EnsureCatalogue(conn, table.scope);
  Transaction tx(conn);
  LockTableStructure(conn, table.scope, table.baseName);
  if (!conn.TableExists(table.scope, table.baseName))
    throw DbError(DbErrorKind::MissingTable, "", Format("table %s does not exist", {table.baseName}));
  for (const auto& name : TableIndexNames(conn, table)) DropIndex(conn, table.scope, name);
  for (const auto& index : table.indexes) CreateIndex(conn, table, index);
  WriteCatalogueIndexes(conn, table);
  tx.Commit();
}

void DropTable(Connection& conn, const PhysicalTable& table) {
  QuoteIdentifier(table.baseName);
  Transaction tx(conn);
  conn.ExecuteScript("DROP TABLE IF EXISTS " + conn.QualifiedName(table.scope, table.baseName));
  DeleteCatalogue(conn, table.scope, table.baseName);
  tx.Commit();
}

int64_t TableRowCount(Connection& conn, const PhysicalTable& table) {
  auto st = conn.Prepare("SELECT count(*) FROM " + conn.QualifiedName(table.scope, table.baseName));
  return st->Step() ? st->Int(0) : 0;
}

// ---- Filling ----

std::size_t FillRow::Position(std::string_view fieldName) const {
  for (std::size_t i = 0; i < table_.fields.size(); ++i)
    if (Lower(table_.fields[i].name) == Lower(fieldName)) return i;
  Misuse(Format("table %s: field %s do not exist", {table_.baseName, fieldName}));
}

const DbValue& FillRow::Get(std::string_view fieldName) const { return values_[Position(fieldName)]; }

void FillRow::Set(std::string_view fieldName, DbValue value) {
  const std::size_t i = Position(fieldName);
  if (const auto* s = std::get_if<std::string>(&value)) CheckFieldText(table_.baseName, table_.fields[i], *s);
  values_[i] = std::move(value);
  changed_[i] = true;
}

int64_t FillFields(Connection& conn, const PhysicalTable& table, const std::vector<FieldFill>& fills,
                   const FillValueProc& valueProc) {
  if (fills.empty()) return 0;
  Validate(table);
  std::vector<std::string> columns;
  for (const auto& f : table.fields) columns.push_back(QuoteIdentifier(f.name));
  const std::string qualified = conn.QualifiedName(table.scope, table.baseName);
  // One update statement per set of changed fields, kept for the walk.
  std::map<std::vector<bool>, std::unique_ptr<Statement>> updates;
  int64_t failures = 0;
  ForEachBatch(conn, table, columns, [&](std::vector<RowValues>& rows) {
    for (auto& r : rows) {
      FillRow row(table, r.rowId, std::move(r.values));
      for (const auto& fill : fills) {
        try {
          valueProc(row, fill);
        } catch (const DbError&) {
          throw;
        } catch (const TpExceptionGeneral&) {
          ++failures;
        }
      }
      std::vector<bool> mask(columns.size());
      bool any = false;
      for (std::size_t i = 0; i < columns.size(); ++i) any |= (mask[i] = row.Changed(i));
      if (!any) continue;
      auto& st = updates[mask];
      if (!st) {
        std::string sql = "UPDATE " + qualified + " SET ";
        for (std::size_t i = 0; i < columns.size(); ++i)
          if (mask[i]) sql += columns[i] + " = ?, ";
        sql += QuoteIdentifier(kRowVersionColumn) + " = " + QuoteIdentifier(kRowVersionColumn) + " + 1 WHERE " +
               QuoteIdentifier(kRowIdColumn) + " = ?";
        st = conn.Prepare(sql);
      }
      st->Reset();
      int p = 1;
      for (std::size_t i = 0; i < columns.size(); ++i)
        if (mask[i]) st->Bind(p++, row.values()[i]);
      st->BindInt(p, row.rowId());
      st->Execute();
    }
  });
  return failures;
}

}  // namespace kelm::db
