#pragma once
// Semaphores: named permissions that program code tests before it lets an
// operator do something sensitive. Each has the identifier under which the
// group rights table keeps it, a caption for the rights wizard and the
// message shown when an operator is refused ("%s" in a message is filled by
// the caller).
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/core/access_right.h"
#include "foundation/errors.h"
#include "foundation/format.h"

namespace kelm {

class TAccessRightsContext;

enum TSemaphoreAccessRights : int {
  semNone,
  semDeliverNotOrderedQty,
  semSellExceedCreditCeiling,
  semInvoiceWithoutSalesman,
  semQuotationWithoutSalesman,
  semReviewAcctVoucher,
  semModifyInvoiceInPast,
  semModifyStockInOutInPast,
  semModifyDeliveryInPast,
  semModifyPurchaseInPast,
  semModifyReceiptInPast,
  semModifyPaymentInPast,
  semModifyDebitNoteInPast,
  semModifyCreditNoteInPast,
  semModifyExpenseNoteInPast,
  semModifyAcctVoucherInPast,
  semModifyClientReturnInPast,
  semModifySuplierReturnInPast,
  semModifyQuotationInPast,
  semIssueModifyReceptionInPast,
  semDeleteTransactions,
  semDeleteObjects,
  semSellBelowMinimumPrice,
  semSellOrDeliverBelowItemMinQty,
  semSellOrDeliverMoreThanItemQtyOnHand,
  semSellOrDeliverMoreItemQtyOwned,
  semAllowIssueMoreItemQtyOnHand,
  semTransferBelowItemQtyOnHand,
  semIssueAnyTransactionInPast,
  semIssueXactionPriorLastXaction,
  semAllowSellItemWithZeroPrcAndNoReason,
  semAllowSellAuxilPassLatePaymGracePeriod,
  semAllowSellItemNotPricedYet,
  semAllowInstantAutoCopy,
  semModifyAnyXationOtherOper,
  semAllowXactCountedItemBeforeCountDate,
  semAllowXactingInexistentSubRef,
  semAllowConsumingItmQtyMoreThanQtyOnHand,
  semModifyReconciledVouchers,
  semIssueInvoiceWithoutOrder,
  SemShowProductionCosts,
  semModifyWarrantyDates,
  semAllowPrintBalWhenDateCoincideWithClosingDate,
  semAllowDeliveringInExcessOfInvoicedNotDeliveredQuantity,
  semAllowXActingItemWithOtherThanItsDefaultItem,
  semAllowReturningItemsSoldSinceMoreThanSettingDays,
  semAllowViewingItemCostsThroughOutKELM2,
  semAllowViewingItemPricesInXactionsInstances,
  semAllowViewingItemPricesNonXactionsInstances,
  semAllowModifiyingOtherUsersFollowUpEntries,
  semSetSubrollApprovalStatusToBeingPrepared,
  semSetSubrollApprovalStatusToSentForApproval,
  semSetSubrollApprovalStatusToApprovedForIssuing,
  semAllowModifyingSalesInvoices,
  semAllowModifyingQuotations,
  semAllowModifyingClientOrders,
  semAllowModifyingDroppedOrders,
  semAllowDeletingSalesInvoices,
  semAllowDeletingQuotations,
  semAllowDeletingClientOrders,
  semAllowDeletingDroppedOrders,
  semAllowOrderingQtyBelowMinQtyToOrder,
  semAllowXactingItemWithCurrDiffThanDocCurr,
  semOrderExceedCreditCeiling,
  semAllowIssQuotationsForItemsWithZeroQtyOnHand,
  semAllowIssCltOrderMoreThanItemQtyOnHand,
  semAllowSellMoreThanUserDefQty,
  semModifyTransferInPast,
  semAllowSellItemWithNoDefinedPrcInAuxPrcLst,
  semAllowIssuingReceiptsWithoutAllocatingInvoices,
  semAllowViewingReceiptInReviewAndReprintForm,
  semAllowViewingPaymentInReviewAndReprintForm,
  semAllowViewingExpenseNoteInReviewAndReprintForm,
  semAllowSellingMoreQtyOnHandInWarehouse,
  semAllowPurchasingItemsNotFullyLinkedToSuppOrder,
  semAllowSellingLessThanAverageCost,
  semAllowViewingChequesDestroyedInReviewAndReprintForm,
  semAllowViewingChequesDepositedInReviewAndReprintForm,
  semAllowViewingChequesRejectedInReviewAndReprintForm,
  semAllowRateOutsideRateMargins,
  semAllowRateOutsideRateMarginsForVouchers
};
inline constexpr int kSemaphoreCount = 81;

std::string_view SemaphoreIdentifier(TSemaphoreAccessRights semaphore);
std::string_view SemaphoreCaption(TSemaphoreAccessRights semaphore);
std::string_view SemaphoreMessage(TSemaphoreAccessRights semaphore);

// The semaphore on a row of the rights wizard's grid: rows 0 to 39 give 0 to
// 39, rows 40 to 79 give 41 to 80 (40 is never offered), others semNone.
TSemaphoreAccessRights GetSempahoreItemId(int row);

// The test made before a guarded action: semNone allows without message;
// otherwise `message` is the semaphore's refusal message and the answer is
// true only for read-write (read only and hidden both refuse). Nobody is
// refused while no system object exists, nor an administrator.
bool OperatorHasAccessOnThisSemphRight(TSemaphoreAccessRights semaphore, std::string& message,
                                       TAccessRightsContext& context);
bool OperatorHasAccessOnThisSemphRight(TSemaphoreAccessRights semaphore, std::string& message);

// An operation refused by the current operator's rights.
class EAccessRightRefused : public TpExceptionRuntime {
 public:
  using TpExceptionRuntime::TpExceptionRuntime;
};

// The check an operation makes where it runs, whoever called it: raises
// EAccessRightRefused with the refusal message (its "%s" filled with `args`)
// when the current operator's group lacks the right.
void RequireSemaphoreRight(TSemaphoreAccessRights semaphore, TAccessRightsContext& context,
                           std::initializer_list<FormatArg> args = {});
void RequireSemaphoreRight(TSemaphoreAccessRights semaphore, std::initializer_list<FormatArg> args = {});

}  // namespace kelm
