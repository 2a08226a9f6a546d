#include "app/core/semaphore_rights.h"

#include <array>

#include "app/core/access_rights_context.h"
#include "app/core/group_access_table.h"

namespace kelm {

namespace {

struct SemaphoreTexts {
  std::string_view identifier, caption, message;
};

constexpr std::array<SemaphoreTexts, kSemaphoreCount> kSemaphores{{
    {"$SEM$NONE", "none", "none"},
    {"$SEM$DELIVERNOTORDERED", "allow delivering quantities not ordered", "you are not allowed to deliver quantities not ordered"},
    {"$SEM$INVEXCEEDCREDITCEILING", "allow invoicing even if auxiliary credit ceiling is exceeded", "you are not allowed to %s to an auxiliary who exceeded his credit ceiling"},
    {"$SEM$ISSUEINVOICEWITHNOSALSSMAN", "allow issuing invoices without salesman", "you are not allowed to issue an invoice without salesman"},
    {"$SEM$ISSUEQUOTATIONWITHNOSALESMAN", "allow issuing quotations without salesman", "you are not allowed to issue a quotation without salesman"},
    {"$SEM$REVIEWVOUCHERS", "allow reviewing accounting vouchers", "you are not allowed to review accounting vouchers"},
    {"$SEM$INVMODIFYPASTDATE", "allow modifying invoices with past date", "you are not allowed to modify an invoice with past date"},
    {"$SEM$STKINOUTMODIFYPASTDATE", "allow modifying stock in/out with past date", "you are not allowed to modify a stock in/out with past date"},
    {"$SEM$DELVMODIFYPASTDATE", "allow modifying deliveries with past date", "you are not allowed to modify a delivery with past date"},
    {"$SEM$PURCHMODIFYPASTDATE", "allow modifying purchases with past date", "you are not allowed to modify a purchase with past date"},
    {"$SEM$RECPMODIFYPASTDATE", "allow modifying receipts with past date", "you are not allowed to modify a receipt with past date"},
    {"$SEM$PAYMMODIFYPASTDATE", "allow modifying payments with past date", "you are not allowed to modify a payment with past date"},
    {"$SEM$DBNTMODIFYPASTDATE", "allow modifying debit notes with past date", "you are not allowed to modify a debit note with past date"},
    {"$SEM$CRNTMODIFYPASTDATE", "allow modifying credit notes with past date", "you are not allowed to modify a credit note with past date"},
    {"$SEM$EXNTMODIFYPASTDATE", "allow modifying expense notes with past date", "you are not allowed to modify an expense note with past date"},
    {"$SEM$ACVHMODIFYPASTDATE", "allow modifying accounting vouchers with past date", "you are not allowed to modify an accounting voucher with past date"},
    {"$SEM$RTCLMODIFYPASTDATE", "allow modifying client returns with past date", "you are not allowed to modify a client return with past date"},
    {"$SEM$RTSUPMODIFYPASTDATE", "allow modifying supplier returns with past date", "you are not allowed to modify a supplier return with past date"},
    {"$SEM$QUOTMODIFYPASTDATE", "allow modifying quotations with past date", "you are not allowed to modify a quotation with past date"},
    {"$SEM$RECEPTIONISSUEMODIFYPASTDATE", "allow issuing or modifying receptions with past date", "you are not allowed to issue or modify a reception with past date"},
    {"$SEM$DELETEXACTIONS", "allow deleting transactions", "you are not allowed to delete transactions"},
    {"$SEM$DELETEOBJECTS", "allow deleting objects records (accounts, auxiliaries, items, ...)", "you are not allowed to delete this %s"},
    {"$SEM$SELBLWMINPRICE", "allow selling below the minimum price", "you are not allowed to sell below the minimum price"},
    {"$SEM$SELORDLVBLWITEMMINQTY", "allow selling or delivering below the item minimum quantity", "you are not allowed to sell or deliver below the item minimum quantity"},
    {"$SEM$SELORDLVBLWITEMQTYONHAND", "allow selling or delivering more than the item quantity on hand", "you are not allowed to sell or deliver more than the item quantity on hand"},
    {"$SEM$SELORDLVMOREITEMQTYOWNED", "allow selling or delivering more than the item quantity owned", "you are not allowed to sell or deliver more than the item quantity owned"},
    {"$SEM$ALLOWISSUESTOCKOUTMOREQTYONHAND", "allow issuing stock out of more than the quantity on hand", "you are not allowed to issue a stock out of more than the quantity on hand"},
    {"$SEM$TRANSFERBLWITEMQTYONHAND", "allow transferring more than the item quantity on hand", "you are not allowed to transfer more than the item quantity on hand"},
    {"$SEM$ALLOWISSUEXACTIONINPAST", "allow issuing transactions in past date", "you are not allowed to issue transactions in past date"},
    {"$SEM$ALLOWISSUEXACTB4LASTXACTION", "allow issuing transactions prior the last transaction date", "you are not allowed to issue transactions prior the last transaction date"},
    {"$SEM$ALLOWESELLITEMASZEROWITHNOREASON", "allow selling item with zero price even if not justified by a \"reason for free\"", "you are not allowed to sell an item with zero price not justified by a \"reason for free\""},
    {"$SEM$ALLOWSELLAUXEXCEEDPAYMGRACEPRD", "allow selling to an auxiliary who exceeded the allowed \"late payment grace period\"", "you are not allowed to %s an auxiliary who exceeded\rthe allowed \"late payment grace period\""},
    {"$SEM$ALLOWESELLITEMNOTPRICEDYET", "allow selling items not priced yet", "you are not allowed to sell an item not priced yet"},
    {"$SEM$ALLOWINSTANTAUTOCOPY", "allow instant automatic copy", "you are not allowed to run an instant automatic copy"},
    {"$SEM$ALLOWMODXACTOTHEROPER", "allow modifying transactions of other operators", "you are not allowed to modify a transaction of another operator"},
    {"$SEM$ALLOWXACTCOUNTEDITEMBEFCOUNTDATE", "allow transacting counted items before their count date", "you are not allowed to transact a counted item before its count date"},
    {"$SEM$ALLOWXACTINGINEXISTENTSUBREF", "allow transacting inexistent sub-references", "you are not allowed to transact an inexistent sub-reference"},
    {"$SEM$ALLOWCONSUMINGITMQTYMORETHANQTYONHAND", "allow consuming more than the item quantity on hand", "you are not allowed to consume more than the item quantity on hand"},
    {"$SEM$VCHMODIFYRECONCILDED", "allow modifying reconciled vouchers", "you are not allowed to modify a reconciled voucher"},
    {"$SEM$ISSUEINVOICEWITHNOORDER", "allow issuing invoices without order", "you are not allowed to issue an invoice without order"},
    {"$SEM$SHOWPRODUCTIONCOSTS", "allow showing production job costs", "you are not allowed to see the production costs"},
    {"$SEM$MODIFYWARRANTYDATES", "allow modifying warranty dates", "you are not allowed to modify warranty dates"},
    {"$SEM$ALLOWPRINTBALWHENDATECOINCIDEWITHECLOSINGDAT", "allow printing balances when the date coincides with a closing date", "you are not allowed to print balances when the date coincides with a closing date"},
    {"$SEM$ALLOWDELIVERINGINEXCESSOFINVOICEDNOTDELIVEREDQUANTITY", "allow delivering in excess of the invoiced not delivered quantity", "you are not allowed to deliver in excess of the invoiced not delivered quantity"},
    {"$SEM$ALLOWXACTINGITEMSWITHOTHERTHENTHEIRDEFAULTUNIT", "allow transacting items with other than their default unit", "you are not allowed to transact an item with other than its default unit"},
    {"$SEM$ALLOWRETURNINGITEMSOLDSINCEMORETHANSETTINGDAYS", "allow returning items sold since more than the set number of days", "you are not allowed to return items sold since more than the set number of days"},
    {"$SEM$ALLOWVIEWINGITEMCOSTSTHROUGHOUTKELM2", "allow viewing item costs throughout KELM2", "you are not allowed to view item costs thourghout KELM2"},
    {"$SEM$ALLOWVIEWINGITEMPRICESFROMTRANSACTIONS", "allow viewing item prices from transactions", "you are not allowed to view item prices from transactions"},
    {"$SEM$ALLOWVIEWINGITEMPRICESFROMSTOCKSELECTOR", "allow viewing item prices from the stock selector", "you are not allowed to view item prices from the stock selector"},
    {"$SEMALLOWMODIFIYINGOTHERUSERSFOLLOWUPENTRIES", "allow modifying follow-up entries of other users", "you are not allowed to modify follow-up entries of other users"},
    {"$SEMSETSUBROLLAPPROVALSTATUSTOBEINGPREPARED", "allow setting a sub-roll approval status to being prepared", "you are not allowed to set a sub-roll approval status to being prepared"},
    {"$SEMSETSUBROLLAPPROVALSTATUSTOSENTFORAPPROVAL", "allow setting a sub-roll approval status to sent for approval", "you are not allowed to set a sub-roll approval status to sent for approval"},
    {"$SEMSETSUBROLLAPPROVALSTATUSTOAPPROVEDFORISSUING", "allow setting a sub-roll approval status to approved for issuing", "you are not allowed to set a sub-roll approval status to approved for issuing"},
    {"$SEMALLOWMODIFYINGSALESINVOICES", "allow modifying sales invoices", "you are not allowed to modify sales invoices"},
    {"$SEMALLOWMODIFYINGQUOTATIONS", "allow modifying quotations", "you are not allowed to modify quotations"},
    {"$SEMALLOWMODIFYINGCLIENTORDERS", "allow modifying client orders", "you are not allowed to modify client orders"},
    {"$SEMALLOWMODIFYINGDROPPEDORDERS", "allow modifying dropped orders", "you are not allowed to modify dropped orders"},
    {"$SEMALLOWDELETINGSALESINVOICES", "allow deleting sales invoices", "you are not allowed to delete sales invoices"},
    {"$SEMALLOWDELETINGQUOTATIONS", "allow deleting quotations", "you are not allowed to delete quotations"},
    {"$SEMALLOWDELETINGCLIENTORDERS", "allow deleting client orders", "you are not allowed to delete client orders"},
    {"$SEMALLOWDELETINGDROPPEDORDERS", "allow deleting dropped orders", "you are not allowed to delete dropped orders"},
    {"$SEMALLOWORDERQTYLESSTHENMINTOORDER", "allow ordering a quantity below the minimum quantity to order", "you are not allowed to order a quantity below the minimum quantity to order"},
    {"$SEMALLXACTITEMSWITHCURRDIFFERENTTHANINVOICECURR", "allow transacting items with a currency different than the document currency", "you are not allowed to transact an item with a currency different than the document currency"},
    {"$SEM$ORDEXCEEDCREDITCEILING", "allow ordering even if auxiliary credit ceiling is exceeded", "you are not allowed to %s to an auxiliary who exceeded his credit ceiling"},
    {"$SEM$ALLOWISSUINGQUOTATIONFORITEMSWITHZEROQTYONHAND", "allow issuing quotations for items with zero quantity on hand", "you are not allowed to issue a quotation for items with zero quantity on hand"},
    {"$SEM$ALLOWISSUINGCLIENTORDERSMORETHANITEMQTYONHAND", "allow issuing client orders for more than the item quantity on hand", "you are not allowed to issue a client order for more than the item quantity on hand"},
    {"$SEM$ALLOWSELLINGMORETHANUSERDEFINEDQUANTITY", "allow selling more than the user defined quantity", "you are not allowed to sell more than the user defined quantity"},
    {"$SEM$TRANSFERMODIFYPASTDATE", "allow modifying transfers with past date", "you are not allowed to modify a transfer with past date"},
    {"$SEM$ALLOWSELLEINGITEMWITHNOPRCININVOICEDAUXPRCLST", "allow selling items with no price in the auxiliary price list", "you are not allowed to sell an item with no price in the auxiliary price list"},
    {"$SEM$ALLOWISSUINGRECEIPTSWITHNOALLOCATIONONINVOICES", "allow issuing receipts without allocating invoices", "you are not allowed to issue a receipt without allocating invoices"},
    {"$SEM$ALLOWVIEWINGRECEIPTINREVIEWREPRINTFORM", "allow viewing receipts in the review and reprint form", "you are not allowed to view receipts in the review and reprint form"},
    {"$SEM$ALLOWVIEWINGPAYMENTINREVIEWREPRINTFORM", "allow viewing payments in the review and reprint form", "you are not allowed to view payments in the review and reprint form"},
    {"$SEM$ALLOWVIEWINGEXPNOTEINREVIEWREPRINTFORM", "allow viewing expense notes in the review and reprint form", "you are not allowed to view expense notes in the review and reprint form"},
    {"$SEM$ALLOWSELLINGMOREQTYONHANDINWAREHOUSE", "allow selling more than the quantity on hand in the warehouse", "you are not allowed to sell more than the quantity on hand in the warehouse"},
    {"$SEM$ALLOWPURCHASINGITEMSNOTFULLYLINKEDTOSUPPORDER", "allow purchasing items not fully linked to a supplier order", "you are not allowed to purchase items not fully linked to a supplier order"},
    {"$SEM$ALLOWSELLINGLESSTHANAVERAGECOST", "allow selling for less than the average cost", "you are not allowed to sell for less than the average cost"},
    {"$SEM$ALLOWVIEWINGCHQDESTROYEDINREVIEWREPRINTFORM", "allow viewing destroyed cheques in the review and reprint form", "you are not allowed to view destroyed cheques in the review and reprint form"},
    {"$SEM$ALLOWVIEWINGCHQDEPOSITINREVIEWREPRINTFORM", "allow viewing deposited cheques in the review and reprint form", "you are not allowed to view deposited cheques in the review and reprint form"},
    {"$SEM$ALLOWVIEWINGCHQREJECTEDINREVIEWREPRINTFORM", "allow viewing rejected cheques in the review and reprint form", "you are not allowed to view rejected cheques in the review and reprint form"},
    {"$SEM$ALLOWRATESOUTSIDERATEMARGINS", "allow rates outside the rate margins", "you are not allowed to use a rate outside the rate margins"},
    {"$SEM$ALLOWRATESOUTSIDERATEMARGINSINVOUCHERS", "allow rates outside the rate margins in vouchers", "you are not allowed to use a rate outside the rate margins in vouchers"},
}};

const SemaphoreTexts& Texts(TSemaphoreAccessRights semaphore) {
  const int n = static_cast<int>(semaphore);
  return kSemaphores[static_cast<std::size_t>(n >= 0 && n < kSemaphoreCount ? n : 0)];
}

}  // namespace

std::string_view SemaphoreIdentifier(TSemaphoreAccessRights semaphore) { return Texts(semaphore).identifier; }
std::string_view SemaphoreCaption(TSemaphoreAccessRights semaphore) { return Texts(semaphore).caption; }
std::string_view SemaphoreMessage(TSemaphoreAccessRights semaphore) { return Texts(semaphore).message; }

TSemaphoreAccessRights GetSempahoreItemId(int row) {
  if (row >= 0 && row <= 39) return static_cast<TSemaphoreAccessRights>(row);
  if (row >= 40 && row <= 79) return static_cast<TSemaphoreAccessRights>(row + 1);
  return semNone;
}

bool OperatorHasAccessOnThisSemphRight(TSemaphoreAccessRights semaphore, std::string& message,
                                       TAccessRightsContext& context) {
  if (semaphore == semNone) return true;
  message = std::string(SemaphoreMessage(semaphore));
  return TTblGroupAccess::GetOperSemaphoreAccessRight(semaphore, {}, context) == AccessReadWrite;
}

bool OperatorHasAccessOnThisSemphRight(TSemaphoreAccessRights semaphore, std::string& message) {
  return OperatorHasAccessOnThisSemphRight(semaphore, message, RightsContext());
}

void RequireSemaphoreRight(TSemaphoreAccessRights semaphore, TAccessRightsContext& context,
                           std::initializer_list<FormatArg> args) {
  std::string message;
  if (OperatorHasAccessOnThisSemphRight(semaphore, message, context)) return;
  throw EAccessRightRefused(args.size() == 0 ? message : Format(message, args));
}

void RequireSemaphoreRight(TSemaphoreAccessRights semaphore, std::initializer_list<FormatArg> args) {
  RequireSemaphoreRight(semaphore, RightsContext(), args);
}

}  // namespace kelm
