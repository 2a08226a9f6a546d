#pragma once
// TTblCostCenterJrl ("CCentJrl"): the cost-centre shares of document lines.
// The shares of one line (or of a whole document) are kept under a link
// serial ID that the document line holds; each share names its cost centre
// and carries SHARE out of SHARETOTAL, entered as an amount or a percentage.
// LINKMODULE tells which kind of document the shares belong to.
#include <cstdint>
#include <string_view>

#include "data/serial_id_table.h"

namespace kelm {

// The kind of document whose lines are shared, stored as its ordinal.
enum TCCenterModule : uint8_t {
  ccmVoucher,
  ccmReceipt,
  ccmPaymentNote,
  ccmChequeIssued,
  ccmDebitNote,
  ccmCreditNote,
  ccmExpenseNote,
  ccmChequeDeposit,
  ccmCreditSlipDeposit,
  ccmChequeDestroyed,
  ccmChequeRejected,
  ccmScheduler,
  ccmSalesInvoice,
  ccmReturnCustomer,
  ccmPurchaseVoucher,
  ccmReturnSupplier,
  ccmStkInOut,
  ccmProduction,
  ccmFixedAssetsAcquisition,
  ccmFixedAssetsDisposal,
  ccmFixedAssetsDepreciation,
  ccmPayroll,
};

class TTblCostCenterJrl : public TpSerialIDTable {
  KELM_TABLE_CLASS(TTblCostCenterJrl, TpSerialIDTable)

 public:
  enum : int {
    SERIALID, LINKSERIALID, LINENO, LINKMODULE, COSTCENTER, SHARE, INPUTBYPCT, SHARETOTAL, XACTIONLINENO,
    EXPORTNEEDED
  };

  TCCenterModule GetLinkModule() { return static_cast<TCCenterModule>(FldRdInteger(LINKMODULE)); }
  void SetLinkModule(TCCenterModule module) { FldWrInteger(LINKMODULE, module); }
  // The shares of one document, by link serial ID and share number.
  void SetOrderByRelatedDocument(std::string_view documentSerialID);

 protected:
  TTblCostCenterJrl() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineIndexes() override;
};

}  // namespace kelm
