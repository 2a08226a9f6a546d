#include "accounting/auxiliary/aux_salesman_buffer_table.h"

namespace kelm {

void TBufferAuxilSalesmen::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "BufAuxSa";
  props.Description = "Auxiliaries salesmen Buffer";
  props.Persistence = TblPrsBuffer;
}

void TBufferAuxilSalesmen::DefineField(int fieldNo, const CompanyContext*) {
  switch (fieldNo) {
    case LINENBR: DefFldInt16("LINENBR", -32767, 32767); break;
    case AUXCODE: DefFldString("AUXCODE", kCodeWidth); break;
    case FATHERCODE: DefFldString("FATHERCODE", kCodeWidth); break;
    case ADMINSTRATIVENAME: DefFldString("ADMINSTRATIVENAME", 50); break;
    case SMARTNAME: DefFldString("SMARTNAME", 50); break;
    case NAME: DefFldString("NAME", 50, TFieldRoles{frMainDescription}); break;
    // Signed: a debtor's balance is negative.
    case USDBAL: DefFldAmount("USDBal", 2, fariPosZeroNeg); break;
    case LBPBAL: DefFldAmount("LBPBal", 2, fariPosZeroNeg); break;
    case DEFAULTSALESMAN: DefFldString("DEFAULTSALESMAN", kCodeWidth); break;
    case SALESMANNAME: DefFldString("SALESMANNAME", 50); break;
    case ZONE: DefFldString("ZONE", kCodeWidth); break;
    default: break;
  }
}

void TBufferAuxilSalesmen::DefineIndexes() {
  inherited::DefineIndexes();
  DefineIndexSecondary("ByDefaultSalesmanAuxCode", "DEFAULTSALESMAN;AUXCODE;NAME");
  DefineIndexSecondary("ByDefaultSalesmanAuxName", "SALESMANNAME;DEFAULTSALESMAN;AUXCODE");
  DefineIndexSecondary("ByDefaultSalesmanZoneAux", "DEFAULTSALESMAN;ZONE;AUXCODE");
}

void TBufferAuxilSalesmen::SetOrderBySalesmanAuxCode() { SetOrderIndex("ByDefaultSalesmanAuxCode"); }

void TBufferAuxilSalesmen::SetOrderBySalesmanAuxName() { SetOrderIndex("ByDefaultSalesmanAuxName"); }

void TBufferAuxilSalesmen::SetOrderBySalesmanZoneAux() { SetOrderIndex("ByDefaultSalesmanZoneAux"); }

}  // namespace kelm
