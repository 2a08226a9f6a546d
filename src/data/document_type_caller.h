#pragma once
// The kinds of document that open a shared window or routine, each with the
// short text that names it. Not stored as an option tag.
#include <cstdint>
#include <span>
#include <string_view>

namespace kelm {

enum TXationTypeCaller : uint8_t {
  xtcVoucher,
  xtcReceipt,
  xtcPayment,
  xtcDebitNote,
  xtcCreditNote,
  xtcSalesInv,
  xtcPurchase,
  xtcSalesReturn,
  xtcPurchaseReturn,
  xtcSalesOrder,
  xtcPurchaseOrder,
  xtcProforma,
  xtcTransfer,
  xtcDelivery,
  xtcReception,
  xtcProduction,
  xtcStockInOut,
  xtcDropClientOrder,
  xtcDropSupplierOrder,
  xtcRequisitionOrder,
  xtcDroppedRequisitionOrder,
};

// The texts in enumerator order.
std::span<const std::string_view> XationTypeCallerTexts();

// The text of one kind; a value outside the enumeration is a programming
// fault (TpExceptionProgram).
std::string_view XationTypeCallerText(TXationTypeCaller caller);

}  // namespace kelm
