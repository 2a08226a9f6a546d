#include "reports/framework/document_listing_rules.h"

#include "data/sql_text.h"
#include "data/table_key.h"
#include "foundation/date_text.h"
#include "foundation/multi_language.h"
#include "foundation/strings.h"

namespace kelm::reports {

namespace {

// A date as the tables store it, read as the SQL date text.
SqlFragment DateValue(TpDate date) {
  return SqlFragment().AppendValue(TpKey::Date(date).Stored(), SQLStrParam(Date2SQLDate(date)));
}

SqlFragment DateBetween(const std::string& column, TpDate from, TpDate to) {
  return "(" + column + " between " + DateValue(from) + " and " + DateValue(to) + ")";
}

SqlFragment TextBetween(const std::string& column, const std::string& from, const std::string& to) {
  SqlFragment f("(" + column + " between ");
  f.AppendText(from).Append(" and ").AppendText(to).Append(")");
  return f;
}

}  // namespace

SqlFragment FilterStockDoc(const TDocumentListingScope& scope, bool skipAuxiliary) {
  SqlFragment f = " and " + DateBetween("Doc.INPUTDATE", scope.DateFrom, scope.DateTo);
  if (scope.SpecificCurrency) f.Append(" and (Doc.CURRENCY = ").AppendText(scope.Currency).Append(")");
  // The descendants set the range to the first and last auxiliaries, so that
  // only documents on an auxiliary account pass; a chosen range applies on
  // the accounts they join.
  if (!skipAuxiliary && scope.Auxiliaries == TScopeChoice::All)
    f.Append(" and ").Append(TextBetween("Doc.AUXILACT", scope.AuxilFrom, scope.AuxilTo));
  if (scope.References == TScopeChoice::Select)
    f.Append(" and ").Append(TextBetween("Doc.YURREF", scope.ReferenceFrom, scope.ReferenceTo));
  return f;
}

SqlFragment FilterDbCrDoc(const TDocumentListingScope& scope) {
  SqlFragment f = " and " + DateBetween("DCDoc.INPUTDATE", scope.DateFrom, scope.DateTo);
  if (!scope.NotSubjectToVAT)
    f.Append(" and (DCDoc.ISSUBJECTTOVAT = ").AppendValue(int64_t{1}, "true").Append(")");
  else if (!scope.SubjectToVAT)
    f.Append(" and (DCDoc.ISSUBJECTTOVAT = ").AppendValue(int64_t{0}, "false").Append(")");
  if (scope.References == TScopeChoice::Select)
    f.Append(" and ").Append(TextBetween("DCDoc.YURREF", scope.ReferenceFrom, scope.ReferenceTo));
  return f;
}

void AddLineToMemo(std::string_view caption, std::string_view first, std::string_view last, std::string_view from,
                   std::string_view to, std::vector<std::string>& lines) {
  std::string line = LimitRange(caption, first, from, to, last);
  if (!line.empty()) lines.push_back(std::move(line));
}

std::vector<std::string> RestrictionHeaderLines(const TDocumentListingScope& scope,
                                                const std::vector<std::string>& scopeLines, TpDate today) {
  std::vector<std::string> lines;
  const auto add = [&lines](std::string line) {
    if (!line.empty()) lines.push_back(std::move(line));
  };
  if (scope.DateFrom != scope.DateTo) {
    const std::string todayText = Date2Short(today);
    AddLineToMemo(XFormat("limited to date "), todayText, todayText, scope.DateFromText, scope.DateToText, lines);
  } else {
    add(XFormat("limited to date: %s", {Date2Short(scope.DateFrom)}));
  }
  if (scope.SpecificCurrency) add(XFormat("limited to documents whose currency is %s", {scope.Currency}));
  for (const std::string& line : scopeLines) add(line);
  if (scope.SubjectToVAT && scope.NotSubjectToVAT)
    add(XFormat("including documents both subject and not subject to VAT"));
  else if (scope.NotSubjectToVAT)
    add(XFormat("including documents not subject to VAT"));
  else
    add(XFormat("including documents subject to VAT"));
  if (scope.Charts == TScopeChoice::Select)
    AddLineToMemo(XFormat("limited to accounts with code "), scope.FirstChart, scope.LastChart, scope.ChartFrom,
                  scope.ChartTo, lines);
  else if (scope.Charts == TScopeChoice::None)
    add(XFormat("excluding documents whose main account is a chart account"));
  if (scope.Auxiliaries == TScopeChoice::Select)
    AddLineToMemo(XFormat("limited to auxiliaries with code "), scope.FirstAuxil, scope.LastAuxil, scope.AuxilFrom,
                  scope.AuxilTo, lines);
  else if (scope.Auxiliaries == TScopeChoice::None)
    add(XFormat("excluding documents whose main account is an auxiliary account"));
  return lines;
}

TVatBoxes VatBoxesAfterChange(TVatBoxes boxes, bool changedSubject) {
  if (!boxes.Subject && !boxes.NotSubject) {
    if (changedSubject)
      boxes.NotSubject = true;
    else
      boxes.Subject = true;
  }
  return boxes;
}

}  // namespace kelm::reports
