#pragma once
// The kinds of document that open a shared window or routine, each with the
// short text that names it. Not stored as an option tag.
#include <cstdint>
#include <span>
#include <string_view>

#include "data/shared_enumerations.h"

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

// What a branch import does with a document of one kind that was edited
// locally since the last exchange; "same for all" keeps the answer for the
// rest of the import.
struct TCompBranchImportOnViolation {
  TXationTypeCaller XactionCaller = xtcVoucher;
  TOnImportViolationDo OnImportViolationDo = ivDoNothingAndReport;
  bool SameActionForAllOccurrences = false;
  bool operator==(const TCompBranchImportOnViolation&) const = default;
};

}  // namespace kelm
