#include "ui/editors/find_by_name_query.h"

#include "data/custom_table.h"
#include "data/engine/connection.h"
#include "data/engine/statement.h"
#include "data/engine/table_layout.h"
#include "data/table_key.h"
#include "foundation/date_range.h"
#include "foundation/program_exceptions.h"
#include "foundation/strings.h"
#include "ui/editors/find_words.h"

namespace kelm {

namespace {

// A declared, stored field of the table: its name as declared.
std::string StoredFieldName(const TpCustomTable& table, std::string_view name) {
  const db::PhysicalField* field = table.PhysicalTable().FindField(UpperStr(name));
  if (!field) throw ExceptionProgramFmt("find by name: no field [%s] in %s", {name, table.GetDescription()});
  return field->name;
}

}  // namespace

TFindByNameQuery::TFindByNameQuery(TpCustomTable& table, std::string_view codeField, std::string_view nameField,
                                   const std::vector<std::string>& words)
    : connection_(table.System().Connection()) {
  const db::SqlDialect& dialect = connection_.dialect();
  const std::string code = db::QuoteIdentifier(StoredFieldName(table, codeField));
  hasName_ = !nameField.empty();
  const std::string name = hasName_ ? db::QuoteIdentifier(StoredFieldName(table, nameField)) : std::string();
  const std::string rowId = db::QuoteIdentifier(db::kRowIdColumn);
  const std::string like = std::string(" LIKE ? ESCAPE '") + kLikeEscape + "'";

  select_ = "SELECT " + code + ", " + (hasName_ ? name : code) + ", " + rowId + " FROM " + table.SQLTableName();
  // Every word in the code or in the name, compared in the system's upper case.
  std::string where;
  auto also = [&where](const std::string& condition) { where += (where.empty() ? "" : " AND ") + condition; };
  for (const std::string& word : words) {
    const std::string pattern = LikeContainsPattern(word);
    std::string condition = "(" + dialect.FoldedExpression(code) + like;
    params_.emplace_back(pattern);
    if (hasName_) {
      condition += " OR " + dialect.FoldedExpression(name) + like;
      params_.emplace_back(pattern);
    }
    also(condition + ")");
  }
  // The caller's range: its key fields equal to their values.
  if (const db::PhysicalIndex* index = table.PhysicalTable().FindIndex(table.GetADVIndexName())) {
    const std::vector<TpKey>& keys = table.CurrentRangeKeys();
    for (std::size_t i = 0; i < keys.size() && i < index->columns.size(); ++i) {
      const std::string column = db::QuoteIdentifier(index->columns[i].field);
      const db::DbValue& value = keys[i].Stored();
      if (index->caseInsensitive && std::holds_alternative<std::string>(value)) {
        also(dialect.FoldedExpression(column) + " = ?");
        params_.emplace_back(UpperStr(std::get<std::string>(value)));
      } else {
        also(column + " = ?");
        params_.push_back(value);
      }
    }
  }
  // Discontinued records stay out.
  if (table.PhysicalTable().FindField(kDiscontinuationDateField)) {
    also(db::QuoteIdentifier(kDiscontinuationDateField) + " <= ?");
    params_.push_back(TpKey::Date(kSystemMinDate).Stored());
  }
  where_ = where.empty() ? "1 = 1" : where;
  // A code that is the table's whole primary key orders alone, so the code
  // index serves each chunk; otherwise the insertion order breaks ties.
  const db::PhysicalIndex* primary = table.PhysicalTable().FindIndex("PRIMARY");
  codeIsKey_ = primary && primary->unique && !primary->caseInsensitive && primary->columns.size() == 1 &&
               UpperStr(primary->columns[0].field) == StoredFieldName(table, codeField);
  order_ = codeIsKey_ ? code : code + ", " + rowId;
  continuation_ = codeIsKey_ ? code + " > ?" : "(" + code + ", " + rowId + ") > (?, ?)";
}

TFindByNameQuery::~TFindByNameQuery() = default;

std::string TFindByNameQuery::WholeStatement() const {
  return select_ + " WHERE " + where_ + " ORDER BY " + order_;
}

int TFindByNameQuery::ReadChunk(int count, std::vector<TFoundRow>& out) {
  if (atEnd_ || count <= 0) return 0;
  db::Statement* statement = nullptr;
  if (!started_) {
    if (!first_) first_ = connection_.Prepare(WholeStatement() + " LIMIT ?");
    statement = first_.get();
  } else {
    if (!next_)
      next_ = connection_.Prepare(select_ + " WHERE " + where_ + " AND " + continuation_ + " ORDER BY " + order_ +
                                  " LIMIT ?");
    statement = next_.get();
  }
  int index = 1;
  for (const db::DbValue& value : params_) statement->Bind(index++, value);
  if (started_) {
    statement->BindText(index++, lastCode_);
    if (!codeIsKey_) statement->BindInt(index++, lastRowId_);
  }
  statement->BindInt(index, count);
  int read = 0;
  while (statement->Step()) {
    TFoundRow row;
    row.Code = std::string(statement->Text(0));
    if (hasName_) row.Name = std::string(statement->Text(1));
    lastCode_ = row.Code;
    lastRowId_ = statement->Int(2);
    out.push_back(std::move(row));
    ++read;
  }
  statement->Reset();
  started_ = true;
  if (read < count) atEnd_ = true;
  return read;
}

}  // namespace kelm
