#include "data/document_type_caller.h"

#include "foundation/errors.h"
#include "foundation/format.h"

namespace kelm {

namespace {

constexpr std::string_view kXationTypeCallerTexts[] = {
    "voucher",
    "receipt",
    "payment",
    "debit note",
    "credit note",
    "sales",
    "purchase",
    "sales return",
    "purchase return",
    "client ord",
    "supl. order",
    "quotation",
    "transfer",
    "delivery",
    "reception",
    "production",
    "stock in-out",
    "dropped client ord",
    "dropped supl. ord",
    "requisition ord",
    "dropped requi ord",
};

}  // namespace

std::span<const std::string_view> XationTypeCallerTexts() { return kXationTypeCallerTexts; }

std::string_view XationTypeCallerText(TXationTypeCaller caller) {
  const auto index = static_cast<std::size_t>(caller);
  if (index >= std::size(kXationTypeCallerTexts)) {
    throw TpExceptionProgram(Format("TXationTypeCaller %d out of range", {static_cast<int>(caller)}));
  }
  return kXationTypeCallerTexts[index];
}

}  // namespace kelm
