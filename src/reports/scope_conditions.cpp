// The SQL conditions of a report's scope. Codes, dates and flags are bound
// values; each also reads as SQL in the fragment's literal text, which is
// the condition as the report's debug page shows it. A record without a
// code ("no specific" salesman...) holds an empty text, not a null: both
// count as no code.
#include "data/comp_tree_table.h"
#include "data/custom_table.h"
#include "data/engine/sql_dialect.h"
#include "data/query.h"
#include "data/sql_text.h"
#include "data/table_key.h"
#include "foundation/date_range.h"
#include "foundation/date_text.h"
#include "reports/report_scoping.h"

namespace kelm {

namespace {

constexpr std::string_view kDiscontinuedField = "DISCONTDATE";

std::string Prefixed(std::string_view alias, std::string_view field) { return std::string(alias) + std::string(field); }

// A date as the tables store it, read as the SQL date text between apostrophes.
SqlFragment DateValue(TpDate date) {
  return SqlFragment().AppendValue(TpKey::Date(date).Stored(), SQLStrParam(Date2SQLDate(date)));
}

// "<column> between <from> and <to>"
SqlFragment Between(const std::string& column, std::string_view from, std::string_view to) {
  SqlFragment f(column + " between ");
  f.AppendText(from).Append(" and ").AppendText(to);
  return f;
}

// The discontinued objects kept: those never discontinued, and with "include
// discontinued" those discontinued on or before the chosen date.
SqlFragment DiscontinuedTest(const TScopingChoices& c, const std::string& column) {
  const SqlFragment min = DateValue(SystemMinDate());
  if (!c.IncludeDiscontinued) return "(" + column + " <= " + min + ")";
  return "((" + column + " <= " + min + ") or ((" + column + " > " + min + ") and (" + column + " <= " +
         DateValue(c.DiscontinuedBeforeDate) + ")))";
}

}  // namespace

std::string LastLeafUnder(TpCustomTable& tree, std::string_view code) {
  const std::string father = db::QuoteIdentifier("TREEFATHER");
  TpQuery query(tree.System());
  query.Add("select " + db::QuoteIdentifier("CODE") + " from " + tree.SQLTableName() + " where " +
            db::QuoteIdentifier("TREEHASCHILD") + " = ? and ((" + father + " like ? escape '" + kSqlLikeEscape +
            "') or (" + father + " = ?)) order by " + db::QuoteIdentifier("CODE"));
  query.SetParams({int64_t{0}, SqlLikePrefixPattern(std::string(code) + TpCompTreeTable::kLevelSeparator), std::string(code)});
  std::string last;
  for (query.Open(); !query.Eof(); query.Next()) last = query.AsString(0);
  query.Close();
  return last;
}

std::string TReportScoping::EffectiveTo(TReportScopingTable value) const {
  const TScopingChoices& c = choices_[value];
  if (value == stbSuppliers && c.LookupTable && !c.ValueTo.empty()) {
    std::string leaf = LastLeafUnder(*c.LookupTable, c.ValueTo);
    if (!leaf.empty()) return leaf;
  }
  return c.ValueTo;
}

SqlFragment TReportScoping::GetScopeCondition(TReportScopingTable value, std::string_view alias,
                                              std::string_view field, std::string_view discAlias,
                                              std::string_view treeAlias, std::string_view treeField,
                                              std::string_view treeTable) const {
  const TScopingChoices& c = choices_[value];
  if (!c.InUse()) return {};
  const std::string column = Prefixed(alias, field);
  const std::string discontinued = Prefixed(discAlias.empty() ? alias : discAlias, kDiscontinuedField);

  if (!treeTable.empty()) {
    if (!c.Selecting()) return {};
    const std::string to = EffectiveTo(value);
    return "and (" + Prefixed(treeAlias, treeField) + " in (select treefather from " + std::string(treeTable) +
           " where " + Between(std::string(field), c.ValueFrom, to) + " and treefather is not null) or " +
           Between(column, c.ValueFrom, to) + ")";
  }
  if (c.Selecting()) {
    SqlFragment condition = "(" + Between(column, c.ValueFrom, EffectiveTo(value)) + ")";
    if (c.EnableNoSpecific && c.IncludeNoSpecific)
      condition.Append(" or (" + column + " is null or " + column + " = '') ");
    else if (c.EnableDiscontinued)
      condition = condition + " and " + DiscontinuedTest(c, discontinued);
    return " and (" + condition + ")";
  }
  if (c.EnableNoSpecific && !c.IncludeNoSpecific)
    return SqlFragment(" and (not " + column + " is null and " + column + " <> '') ");
  if (c.EnableDiscontinued) {
    SqlFragment test = DiscontinuedTest(c, discontinued);
    return " and " + test + (c.IncludeDiscontinued ? " " : "");
  }
  return {};
}

SqlFragment TReportScoping::GetStkGroupsScopeCondition(std::string_view alias) const {
  SqlFragment all;
  for (int level = 1; level <= 5; ++level)
    all.Append(GetScopeCondition(static_cast<TReportScopingTable>(stbStkGroup1 + level - 1), alias,
                                 "GROUP" + std::to_string(level)));
  return all;
}

SqlFragment TReportScoping::GetWhouseTypeScopeCondition(std::string_view alias) const {
  const TScopingChoices& c = choices_[stbWarehouses];
  if (!c.InUse() || !c.Selecting()) return {};
  SqlFragment f(" and ((" + Prefixed(alias, "WhseFromType") + " = ");
  f.AppendText("P").Append(") ").Append(GetScopeCondition(stbWarehouses, alias, "WhseFromCode")).Append(")");
  return f;
}

SqlFragment TReportScoping::GetEmployeeScopeCondition(std::string_view alias, std::string_view field,
                                                      bool employeesOnly) const {
  const TScopingChoices& c = choices_[stbEmployee];
  if (!c.InUse()) return {};
  SqlFragment employees = SqlFragment("(" + Prefixed(alias, "IsEmployee") + " = ").AppendValue(int64_t{1}, "true");
  employees.Append(")");
  if (c.Selecting()) {
    const SqlFragment range = GetScopeCondition(stbEmployee, alias, field);
    if (!employeesOnly) return range;
    return " and (" + employees + " " + range + ")";
  }
  if (employeesOnly) return " and (" + employees + " )";
  return {};
}

SqlFragment TReportScoping::GetOnlyScopedGrpsScopeCondition(std::string_view alias, std::string_view field) const {
  const TScopingChoices& c = choices_[stbAuxGroupDefs];
  if (!c.Enabled || c.ChosenValues.empty()) return {};
  SqlFragment f("and (");
  for (std::size_t i = 0; i < c.ChosenValues.size(); ++i) {
    if (i > 0) f.Append(" or");
    f.Append(" ((" + Prefixed(alias, "GroupCode") + " = ")
        .AppendText(c.ChosenValues[i].first)
        .Append(") and (" + Prefixed(alias, field) + " = ")
        .AppendText(c.ChosenValues[i].second)
        .Append(")) ");
  }
  return f.Append(")");
}

}  // namespace kelm
