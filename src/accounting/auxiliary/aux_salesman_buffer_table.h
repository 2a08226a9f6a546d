#pragma once
// TBufferAuxilSalesmen ("BufAuxSa"): the rows of the list of accounts of
// third parties by default salesman, kept for the session while the list is
// open: each account with its father, names, signed balances (credit minus
// debit), salesman and zone, numbered by the filler. Three orders group the
// rows by salesman code, by salesman name, or by salesman and zone.
#include "data/company_table.h"

namespace kelm {

class TBufferAuxilSalesmen : public TpCompanyTable {
  KELM_TABLE_CLASS(TBufferAuxilSalesmen, TpCompanyTable)

 public:
  enum : int {
    LINENBR, AUXCODE, FATHERCODE, ADMINSTRATIVENAME, SMARTNAME, NAME, USDBAL, LBPBAL, DEFAULTSALESMAN,
    SALESMANNAME, ZONE
  };
  static constexpr int kCodeWidth = 16;

  // By salesman code, then account code and name.
  void SetOrderBySalesmanAuxCode();
  // By salesman name, then salesman code and account code.
  void SetOrderBySalesmanAuxName();
  // By salesman code, then zone and account code.
  void SetOrderBySalesmanZoneAux();

 protected:
  TBufferAuxilSalesmen() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineIndexes() override;
};

}  // namespace kelm
