#include "finder_test_tables.h"

namespace kelm::test {

void TTstFindItems::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "FindItms";
  props.Description = "items to find";
  props.ObjNameSingular = "item";
  props.ObjNamePlural = "items";
  props.Persistence = TblPrsCustom;
}

void TTstFindItems::DefineField(int fieldNo, const CompanyContext*) {
  switch (fieldNo) {
    case CODE: DefFldString("CODE", 10); break;
    case NAME: DefFldString("NAME", 40, {frMainDescription}); break;
    case GRP: DefFldString("GRP", 4); break;
    case DISCONTDATE: DefFldDate("DISCONTDATE", true); break;
  }
}

void TTstFindItems::DefineIndexes() {
  inherited::DefineIndexes();
  DefineIndexSecondary("ByGroup", "GRP;CODE");
}

void PutItem(TpCustomTable& items, const std::string& code, const std::string& name, const std::string& group,
             TpDate discontinued) {
  items.Insert();
  items.FldWrString(TTstFindItems::CODE, code);
  items.FldWrString(TTstFindItems::NAME, name);
  items.FldWrString(TTstFindItems::GRP, group);
  if (discontinued) items.FldWrDate(TTstFindItems::DISCONTDATE, discontinued);
  items.Post();
}

void TTstFixedAssetItems::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "FxaItems";
  props.Description = "fixed-asset items";
  props.ObjNameSingular = "asset";
  props.ObjNamePlural = "assets";
  props.Persistence = TblPrsCustom;
}

void TTstFixedAssetItems::DefineField(int fieldNo, const CompanyContext*) {
  switch (fieldNo) {
    case CODE: DefFldString("CODE", 10); break;
    case NAME: DefFldString("NAME", 40, {frMainDescription}); break;
    case SERIALNO: DefFldString("SERIALNO", 20); break;
    case BARCODE: DefFldString("BARCODE", 20); break;
  }
}

void TTstFixedAssetItems::DefineIndexes() {
  inherited::DefineIndexes();
  DefineIndexSecondary("BySerial", "SERIALNO;CODE");
  DefineIndexSecondary("ByBarcode", "BARCODE;CODE");
}

bool TestFixedAssetItemOrders::SetOrderBySerialNumber(TpCustomTable& items) {
  items.SetOrderIndex("BySerial");
  return true;
}

bool TestFixedAssetItemOrders::SetOrderByBarcode(TpCustomTable& items) {
  items.SetOrderIndex("ByBarcode");
  return true;
}

}  // namespace kelm::test
