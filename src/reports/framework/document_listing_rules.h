#pragma once
// The rules of a listing of stock documents with debit and credit notes over
// a period: the scope the operator chose (period, currency, VAT subjection,
// your-reference range, chart and auxiliary restrictions), the conditions it
// puts on each family of documents (bound fragments: no typed reference or
// code reaches the SQL text), the lines that say it in the report's title,
// and the VAT boxes that keep one of them ticked. The window
// (report_document_listing.h) fills the scope from its controls.
#include <string>
#include <string_view>
#include <vector>

#include "data/sql_fragment.h"
#include "foundation/date_value.h"
#include "reports/report_scoping.h"

namespace kelm::reports {

struct TDocumentListingScope {
  TpDate DateFrom = 0, DateTo = 0;
  // The dates as the date editors show them (for the printed range).
  std::string DateFromText, DateToText;
  bool SpecificCurrency = false;
  std::string Currency;
  bool SubjectToVAT = true, NotSubjectToVAT = false;
  TScopeChoice References = TScopeChoice::All;
  std::string ReferenceFrom, ReferenceTo;
  TScopeChoice Charts = TScopeChoice::All;
  std::string ChartFrom, ChartTo, FirstChart, LastChart;
  TScopeChoice Auxiliaries = TScopeChoice::All;
  std::string AuxilFrom, AuxilTo, FirstAuxil, LastAuxil;
};

// The condition on the stock documents (alias "Doc."), to follow a WHERE
// clause's first term ("and ..."); `skipAuxiliary` leaves out the auxiliary range.
SqlFragment FilterStockDoc(const TDocumentListingScope& scope, bool skipAuxiliary);
// The condition on the debit and credit notes (alias "DCDoc.").
SqlFragment FilterDbCrDoc(const TDocumentListingScope& scope);

// Adds the line LimitRange builds for a caption and a chosen range of codes,
// when it builds one (the whole range from the first to the last code adds none).
void AddLineToMemo(std::string_view caption, std::string_view first, std::string_view last, std::string_view from,
                   std::string_view to, std::vector<std::string>& lines);

// The title's lines: period, currency, the form's scope lines, VAT, charts,
// auxiliaries; `today` stands for both bounds of the unrestricted period.
std::vector<std::string> RestrictionHeaderLines(const TDocumentListingScope& scope,
                                                const std::vector<std::string>& scopeLines, TpDate today);

// The two VAT boxes after the operator changed one: at least one stays ticked.
struct TVatBoxes {
  bool Subject = true, NotSubject = false;
};
TVatBoxes VatBoxesAfterChange(TVatBoxes boxes, bool changedSubject);

}  // namespace kelm::reports
