#pragma once
// The commercial options of one auxiliary account gathered in records: the
// last-price rule, and the whole set a new child copies from its father
// (TAuxOptions with the inherited codes of TAuxilInheritedValues).
#include <string>

#include "accounting/auxiliary/invoice_payment_terms.h"
#include "data/auxiliary_code_sets.h"
#include "foundation/amount.h"
#include "foundation/dates.h"

namespace kelm {

struct TUseLastPriceInfo {
  bool UseLastPrice = false;
  int NotOlderThanNbrOfDays = 0;
  bool operator==(const TUseLastPriceInfo&) const = default;
};

struct TAuxOptions {
  TAmount CreditCeilingAmnt;
  std::string CreditCeilingCurr;
  bool IncludePostDatedChq = false;
  TChqPostdatedUntil ChqPostDatedUntil = cpIssueDate;
  bool SaleUseCatPricing = false;
  TAuxPricingMode SalePricingMode = prcRetail;
  TAmount SalePricingParam;
  TAmount InvDiscount;
  TAmount PchDiscount;
  TInvoicePaymentTerms SalePaymentTerms;
  TInvoicePaymentTerms PchPaymentTerms;
  bool SalePrintInvoice = false;
  bool SalePrintDelivery = false;
  TActVchLabelGen SaleActVchLabel = avlStandard;
  TInvSalesman InvSalesman = isNone;
  TInvItemCode InvItemCode = icOurCode;
  bool InvItemCatalog = false;
  bool DlvItemCatalog = false;
  bool PrchItemCatalog = false;
  bool RcptionItemCatalog = false;
  bool InvUnpaidRecap = false;
  bool InvReceipts = false;
  bool InvRecapBrothBal = false;
  TDiscountPrtFmt InvDiscountFmt = dpBoth;
  bool InvPreviousBal = false;
  bool ProformaPrtItemCatalog = false;
  bool ClientOrderPricePrint = false;
  bool CliOrderPrtItemCatalog = false;
  bool SupOrderPricePrint = false;
  TSupItemCode SupOrderItemCodePrint = scOurCode;
  bool SupOrderPrtItemCatalog = false;
  bool PchSupOrderPrtValDate = false;
  bool ProformaPrtItemImg = false;
  bool CliOrderPrtItemImg = false;
  bool SupOrderPrtItemImg = false;
  bool InvPrtItemImg = false;
  bool DlvPrtItemImg = false;
  std::string PriceList;
  TUseLastPriceInfo InvoicePerLastPrice;
  bool PrtValDateOnInv = false;
  bool InvProposeDiscUPrice = false;
  std::string DefaultSalesman;
  TItemDescriptionToPrintOnXaction ItemDescToPrintOnXaction = dpMainDesc;
  std::string GrpReadAccessRight;
  bool PriceListPerCatg = false;
  TInvoicePaymentTerms QuotationPaymentTerms;
  int SupplierLeadTime = 0;
  TTimePeriodKind SupplierLeadTimeKind = tpkDays;
  TAuxNameFrmtToPrint AuxNameFmtToPrint = nfpName;
};

// The codes and texts a new child, or a father left without children, takes over.
struct TAuxilInheritedValues {
  std::string Address;
  std::string ChartAct;
  std::string Category;
  std::string Zone;
  std::string MinistryOfFinance;
};

}  // namespace kelm
