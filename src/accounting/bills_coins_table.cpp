#include "accounting/bills_coins_table.h"

#include "accounting/currency_table.h"

namespace kelm {

TTblBillsCoins::~TTblBillsCoins() { PostOrCancelPending(); }

void TTblBillsCoins::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "CurBills";
  props.Description = "Bills and Coins";
  props.PrimaryIndexFields = 2;
  props.ObjNameSingular = "BillCoin";
  props.ObjNamePlural = "BillsCoins";
  props.MainCodeSize = TTblCurrency::kCodeWidth;
  props.Persistence = TblPrsPermanent;
  props.DefaultBrowsingForm = "TSelectorCurrency";
}

void TTblBillsCoins::DefineField(int fieldNo, const CompanyContext*) {
  switch (fieldNo) {
    case CURRENCY:
      DefFldStrRelated("CURRENCY", TTblCurrency::StaticClass(), {}, {}, rfDeleteRecord);
      break;
    case BIllSCOINS:
      // Face values in the currency's own decimals (2 when it is unknown).
      DefFldAmount("BIllSCOINS", 4, fariPosZero, {}, {}, [](TpCustomTable& table, int) {
        auto currencies = Create<TTblCurrency>(table);
        return currencies->FindCurrency(table.FldRdString(CURRENCY))
                   ? static_cast<int>(currencies->FldRdInteger(TTblCurrency::DECIMALS))
                   : 2;
      });
      break;
    default:
      break;
  }
}

void TTblBillsCoins::NewTableInitialValues() {
  for (const char* currency : {"USD", "LBP"}) {
    if (!FaceValues(currency).empty()) continue;
    for (const TAmount face : BuiltInBillsCoins(currency)) {
      Insert();
      FldWrString(CURRENCY, currency);
      FldWrAmount(BIllSCOINS, face);
      Post();
    }
  }
}

std::vector<TAmount> TTblBillsCoins::FaceValues(std::string_view currency) {
  auto walk = Create<TTblBillsCoins>(*this);
  walk->SetOrderPrimaryKey(currency);
  std::vector<TAmount> faces;
  for (walk->First(); walk->HasRecord() && !walk->Eof(); walk->Next()) faces.push_back(walk->FldRdAmount(BIllSCOINS));
  return faces;
}

void TTblBillsCoins::ReturnAmountInBills(std::string_view currency, std::vector<TAmountInBillsValue>& bills,
                                         TAmount amount, TAmount& residue) {
  kelm::ReturnAmountInBills(FaceValues(currency), bills, amount, residue);
}

}  // namespace kelm
