#include "accounting/chart_currency_table.h"

#include "accounting/chart_account_table.h"

namespace kelm {

void TTblChartCur::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "ChartCur";
  props.Description = "chart of accounts, currencies";
  props.ObjNameSingular = "currency-ledger";
  props.ObjNamePlural = "currency-ledgers";
  props.MainCodeSize = TTblChartAct::kCodeSize;
  props.Persistence = TblPrsRuntime;
  props.PartnerTableClass = &TTblChartAct::StaticClass();
}

void TTblChartCur::OrderJournalForActBalance(TpCustomTable& journalLines, TJournalRangeEdges& edges) {
  const std::string code = FldRdString(CODE);
  const std::string currency = FldRdString(CURRENCY);
  journalLines.SetOrderIndexKeys("ChartCurr", {TpKey(code), TpKey(currency)});
  edges.low = {TpKey(code), TpKey(currency)};
  edges.high = {TpKey(code), TpKey(currency)};
}

bool TTblChartCur::GetChartCur(std::string_view aCode, std::string_view aCurrency, bool aCreateIfMissing) {
  SetOrderPrimary();
  if (SeekExact({TpKey(aCode), TpKey(aCurrency)})) return true;
  if (aCreateIfMissing) {
    Append();
    FldWrString(CODE, aCode);
    FldWrString(CURRENCY, aCurrency);
  }
  return false;
}

}  // namespace kelm
