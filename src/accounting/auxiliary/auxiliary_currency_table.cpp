#include "accounting/auxiliary/auxiliary_currency_table.h"

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "foundation/amount.h"

namespace kelm {
namespace {

TTblAuxilCur& Cur(TpCustomTable& table) { return static_cast<TTblAuxilCur&>(table); }

}  // namespace

void TTblAuxilCur::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "AuxilCur";
  props.Description = "auxiliary accounts, currencies";
  props.ObjNameSingular = "currency-auxiliary";
  props.ObjNamePlural = "currency-auxiliaries";
  props.MainCodeSize = TTblAuxilAct::CodeSize();
  props.Persistence = TblPrsRuntime;
  props.PartnerTableClass = &TTblAuxilAct::StaticClass();
}

void TTblAuxilCur::DefineField(int fieldNo, const CompanyContext* company) {
  inherited::DefineField(fieldNo, company);
  switch (fieldNo) {
    case UNPAIDINVAMNTINCUR: DefFldAmount("UNPAIDINVAMNTINCUR", 2, fariPosZero); break;
    case UNPAIDPCHAMNTINCUR: DefFldAmount("UNPAIDPCHAMNTINCUR", 2, fariPosZero); break;
    default: break;
  }
}

void TTblAuxilCur::DefineCalcFields() {
  inherited::DefineCalcFields();
  auto rights = [this](const std::string& group) { return HasRightToSeeBalance(group); };
  DefCalcFieldAmount("INVBALTOALOCATEINCUR", 2, [](TpCustomTable& t, int) { return Cur(t).InvBalanceToAllocate(); },
                     rights);
  DefCalcFieldAmount("PCHBALTOALOCATEINCUR", 2, [](TpCustomTable& t, int) { return Cur(t).PchBalanceToAllocate(); },
                     rights);
}

TAmount TTblAuxilCur::InvBalanceToAllocate() { return FldRdAmount(UNPAIDINVAMNTINCUR) + GetCURbal(); }

TAmount TTblAuxilCur::PchBalanceToAllocate() { return FldRdAmount(UNPAIDPCHAMNTINCUR) - GetCURbal(); }

void TTblAuxilCur::OrderJournalForActBalance(TpCustomTable& journalLines, TJournalRangeEdges& edges) {
  const std::string code = FldRdString(CODE);
  const std::string currency = FldRdString(CURRENCY);
  std::string low = code;
  std::string high = code;
  TTblAuxilAct::StaticClass().Prototype().SetRangeFromToAdjustKeys(low, high, true, GetCompany());
  if (low == high) {
    journalLines.SetOrderIndexKeys("AuxilCurr", {TpKey(code), TpKey(currency)});
  } else {
    // A range bounds one index field: over a subtree the currency is not held.
    journalLines.SetOrderIndexRange("AuxilCurr", {TpKey(low)}, {TpKey(high)});
  }
  edges.low = {TpKey(low), TpKey(currency)};
  edges.high = {TpKey(high), TpKey(currency)};
  journalLines.First();
}

bool TTblAuxilCur::GetAuxilCur(std::string_view aCode, std::string_view aCurrency, bool aCreateIfMissing) {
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
