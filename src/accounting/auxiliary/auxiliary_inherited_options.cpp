// The options of an auxiliary account taken from its fathers, and the copy of
// options when the tree changes under it.
#include <string>

#include "accounting/auxiliary/aux_category_table.h"
#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/auxiliary/auxiliary_neighbours.h"
#include "app/core/kelm_user_options.h"

namespace kelm {
namespace {

// The price list a new root account starts with.
constexpr std::string_view kStandardPriceList = "STANDARD";

using A = TTblAuxilAct;

// The flags a new child sets to follow its father.
constexpr int kChildSameAsFlags[] = {
    A::ADDRESS_SAMEAS,           A::MINOFFINANCENBR_SAMEAS,   A::USELASTPRICE_SAMEAS,     A::SALPRCCAT_SAMEAS,
    A::SALPRCMODE_SAMEAS,        A::SALPRCPARM_SAMEAS,        A::PTERMKIND_SAMEAS,        A::QUOTVALIDITYKIND_SAMEAS,
    A::SUPPLIERLEADTIME_SAMEAS,  A::PCHPTERMKIND_SAMEAS,      A::SALPRTINV_SAMEAS,        A::SALPRTDLY_SAMEAS,
    A::SALVCHLBL_SAMEAS,         A::INVSALEMAN_SAMEAS,        A::INVITMCODE_SAMEAS,       A::INVITMCAT_SAMEAS,
    A::PRTDLVITMCATALOG_SAMEAS,  A::ITMCATLGRECEPTION_SAMEAS, A::ITMCATLGPURCHASE_SAMEAS, A::INVDISCFMT_SAMEAS,
    A::INVREUNPAY_SAMEAS,        A::INVRERCPTS_SAMEAS,        A::INVREBROTH_SAMEAS,       A::CLIENTORDPRC_SAMEAS,
    A::SUPORDPRC_SAMEAS,         A::PRICELIST_SAMEAS,         A::BALANCECOMPUTE_SAMEAS,   A::DESCTOPRTONXACTION_SAMEAS,
    A::INVVALDATE_SAMEAS,        A::UPRICEDISCOUNTED_SAMEAS,  A::INVDISCOUNT_SAMEAS,      A::PCHDISCOUNT_SAMEAS,
    A::SALESMAN_SAMEAS,          A::SUPORDITMCODE_SAMEAS,     A::ITMCATLGPROFORMA_SAMEAS, A::ITMCATLGCLIORDER_SAMEAS,
    A::ITMCATLGSUPORDER_SAMEAS,  A::PRTVALDATEPCHORDS_SAMEAS, A::ITMIMGPROFORMA_SAMEAS,   A::ITMIMGCLIORDER_SAMEAS,
    A::ITMIMGSUPORDER_SAMEAS,    A::ITMIMGINV_SAMEAS,         A::ITMIMGDLV_SAMEAS,        A::DCHUSDOK,
    A::DCHLBPOK,
};

}  // namespace

// ==== The climb ===============================================================================

TTblAuxilAct* TTblAuxilAct::ReachedBySameAs(int sameAsField) {
  // The account base climbs on the public instance of this table's own class.
  return static_cast<TTblAuxilAct*>(ResolveSameAs(sameAsField));
}

bool TTblAuxilAct::ResolvedFlag(int field, int sameAsField, bool unknown) {
  return ResolvedBoolean(field, sameAsField, unknown);
}

TInvoicePaymentTerms TTblAuxilAct::ResolvedTerms(int kindField, int waitField, int syncField, int dayField) {
  TInvoicePaymentTerms terms;
  TTblAuxilAct* reached = ReachedBySameAs(kindField + 1);  // each kind's _SAMEAS follows it
  if (!reached) return terms;
  terms.Kind = static_cast<TPaymentTermsKind>(reached->FldRdOptionTag(kindField));
  terms.NbrWait = static_cast<int>(reached->FldRdInteger(waitField));
  terms.NbrSync = static_cast<int>(reached->FldRdInteger(syncField));
  terms.DayOfWeek = static_cast<TDayOfWeek>(reached->FldRdOptionTag(dayField));
  return terms;
}

// ==== Getters =================================================================================

TAmount TTblAuxilAct::GetInvDiscount() {
  TTblAuxilAct* reached = ReachedBySameAs(INVDISCOUNT_SAMEAS);
  return reached ? reached->FldRdAmount(INVDISCOUNT) : TAmount();
}

TAmount TTblAuxilAct::GetPchDiscount() {
  TTblAuxilAct* reached = ReachedBySameAs(PCHDISCOUNT_SAMEAS);
  return reached ? reached->FldRdAmount(PCHDISCOUNT) : TAmount();
}

static_assert(TTblAuxilAct::PTERMKIND_SAMEAS == TTblAuxilAct::PTERMKIND + 1);
static_assert(TTblAuxilAct::PCHPTERMKIND_SAMEAS == TTblAuxilAct::PCHPTERMKIND + 1);
static_assert(TTblAuxilAct::QUOTVALIDITYKIND_SAMEAS == TTblAuxilAct::QUOTVALIDITYKIND + 1);

TInvoicePaymentTerms TTblAuxilAct::GetInvPayTerms() {
  return ResolvedTerms(PTERMKIND, PTERMWAIT, PTERMSYNC, PTERMDAYOFWEEK);
}
TInvoicePaymentTerms TTblAuxilAct::GetPchPayTerms() {
  return ResolvedTerms(PCHPTERMKIND, PCHPTERMWAIT, PCHPTERMSYNC, PCHPTERMDAYOFWEEK);
}
TInvoicePaymentTerms TTblAuxilAct::GetQuotValidity() {
  return ResolvedTerms(QUOTVALIDITYKIND, QUOTVALIDITYWAIT, QUOTVALIDITYSYNC, QUOTVALIDITYDAYOFWEEK);
}

TInvItemCode TTblAuxilAct::GetInvPrintItemCode() {
  TTblAuxilAct* reached = ReachedBySameAs(INVITMCODE_SAMEAS);
  return reached ? reached->GetInvItemCode() : icOurCode;
}

TActVchLabelGen TTblAuxilAct::GetActLabelForInv() {
  TTblAuxilAct* reached = ReachedBySameAs(SALVCHLBL_SAMEAS);
  return reached ? reached->GetVchLabel() : avlStandard;
}

TSupItemCode TTblAuxilAct::GetSupPrintItemCode() {
  TTblAuxilAct* reached = ReachedBySameAs(SUPORDITMCODE_SAMEAS);
  return reached ? reached->GetSupItemCode() : scOurCode;
}

bool TTblAuxilAct::GetPrtCodeOnStkXact() { return ResolvedFlag(PRTCODEONSTKXACT, PRTCODEONSTKXACT_SAMEAS, true); }

TUseLastPriceInfo TTblAuxilAct::GetUseLastPrice() {
  TUseLastPriceInfo info;
  if (TTblAuxilAct* reached = ReachedBySameAs(USELASTPRICE_SAMEAS)) {
    info.UseLastPrice = reached->FldRdBoolean(USELASTPRICE);
    info.NotOlderThanNbrOfDays = static_cast<int>(reached->FldRdInteger(PRICENOTOLDERTHANDAYS));
  }
  return info;
}

TInvSalesman TTblAuxilAct::GetInvPrintSalesman() {
  TTblAuxilAct* reached = ReachedBySameAs(INVSALEMAN_SAMEAS);
  return reached ? reached->GetInvSalesman() : isSalesmanName;
}

bool TTblAuxilAct::GetPrintValueDateOnPchSupOrder() {
  return ResolvedFlag(PRTVALDATEPCHORDS, PRTVALDATEPCHORDS_SAMEAS, false);
}
bool TTblAuxilAct::GetInvPrintCatalog() { return ResolvedFlag(INVITMCAT, INVITMCAT_SAMEAS, false); }
bool TTblAuxilAct::GetPrchPrintCatalog() { return ResolvedFlag(ITMCATLGPURCHASE, ITMCATLGPURCHASE_SAMEAS, false); }
bool TTblAuxilAct::GetRcptionPrintCatalog() {
  return ResolvedFlag(ITMCATLGRECEPTION, ITMCATLGRECEPTION_SAMEAS, false);
}
bool TTblAuxilAct::GetProformaPrintItemCatalog() {
  return ResolvedFlag(ITMCATLGPROFORMA, ITMCATLGPROFORMA_SAMEAS, false);
}
bool TTblAuxilAct::GetCliOrderPrintItemCatalog() {
  return ResolvedFlag(ITMCATLGCLIORDER, ITMCATLGCLIORDER_SAMEAS, false);
}
bool TTblAuxilAct::GetSupOrderPrintItemCatalog() {
  return ResolvedFlag(ITMCATLGSUPORDER, ITMCATLGSUPORDER_SAMEAS, false);
}
bool TTblAuxilAct::GetDlvPrintCatalog() { return ResolvedFlag(PRTDLVITMCATALOG, PRTDLVITMCATALOG_SAMEAS, false); }
bool TTblAuxilAct::GetProformaPrintItemImage() { return ResolvedFlag(ITMIMGPROFORMA, ITMIMGPROFORMA_SAMEAS, false); }
bool TTblAuxilAct::GetCliOrderPrintItemImage() { return ResolvedFlag(ITMIMGCLIORDER, ITMIMGCLIORDER_SAMEAS, false); }
bool TTblAuxilAct::GetSupOrderPrintItemImage() { return ResolvedFlag(ITMIMGSUPORDER, ITMIMGSUPORDER_SAMEAS, false); }
bool TTblAuxilAct::GetInvPrintItemImage() { return ResolvedFlag(ITMIMGINV, ITMIMGINV_SAMEAS, false); }
bool TTblAuxilAct::GetDlvPrintItemImage() { return ResolvedFlag(ITMIMGDLV, ITMIMGDLV_SAMEAS, false); }
bool TTblAuxilAct::GetInvPrintReUnpay() { return ResolvedFlag(INVREUNPAY, INVREUNPAY_SAMEAS, false); }
bool TTblAuxilAct::GetInvPrintReRcpts() { return ResolvedFlag(INVRERCPTS, INVRERCPTS_SAMEAS, false); }
bool TTblAuxilAct::GetPrintSalInv() { return ResolvedFlag(SALPRTINV, SALPRTINV_SAMEAS, false); }
bool TTblAuxilAct::GetSalPrtDly() { return ResolvedFlag(SALPRTDLY, SALPRTDLY_SAMEAS, false); }
bool TTblAuxilAct::GetUseUnitPriceDiscounted() {
  return ResolvedFlag(UPRICEDISCOUNTED, UPRICEDISCOUNTED_SAMEAS, false);
}
bool TTblAuxilAct::GetInvPrintValueDate() { return ResolvedFlag(INVVALDATE, INVVALDATE_SAMEAS, false); }
bool TTblAuxilAct::GetPrintClientOrderPrices() { return ResolvedFlag(CLIENTORDPRC, CLIENTORDPRC_SAMEAS, false); }
bool TTblAuxilAct::GetPrintSupOrderPrices() { return ResolvedFlag(SUPORDPRC, SUPORDPRC_SAMEAS, false); }
// The previous balance follows the account base's balance-printing flag.
bool TTblAuxilAct::GetPrintPreviousBal() { return ResolvedFlag(PRINTPREVIOUSBALANCE, PRTACTBALANCE_SAMEAS, false); }

TDiscountPrtFmt TTblAuxilAct::GetInvDiscFmt() {
  TTblAuxilAct* reached = ReachedBySameAs(INVDISCFMT_SAMEAS);
  return reached ? reached->GetDiscPrtFmt() : dpBoth;
}

TItemDescriptionToPrintOnXaction TTblAuxilAct::GetItemDescKindToPrintOnInvoice() {
  TTblAuxilAct* reached = ReachedBySameAs(DESCTOPRTONXACTION_SAMEAS);
  return reached ? reached->GetDescriptionToPrintOnXaction() : dpMainDesc;
}

bool TTblAuxilAct::GetInclPostDatedChq() { return ResolvedFlag(INCLUDEPOSTDATEDCHQ, BALANCECOMPUTE_SAMEAS, true); }

TChqPostdatedUntil TTblAuxilAct::GetChequePostdatedUntil() {
  TTblAuxilAct* reached = ReachedBySameAs(BALANCECOMPUTE_SAMEAS);
  return reached ? reached->GetChqPostdatedUntil() : cpIssueDate;
}

bool TTblAuxilAct::GetInclPendDelvInBal() {
  if (!CompanyHasOption(HasInvoicing)) return false;
  return ResolvedFlag(INCLPENDDELVINBAL, BALANCECOMPUTE_SAMEAS, true);
}

std::string TTblAuxilAct::GetDefaultSalesman() {
  TTblAuxilAct* reached = ReachedBySameAs(SALESMAN_SAMEAS);
  return reached ? reached->FldRdString(DEFAULTSALESMAN) : std::string();
}

std::string TTblAuxilAct::GetAddress() {
  auto& pub = static_cast<TTblAuxilAct&>(PublicTableOf(StaticClass(), GetCompany()));
  const std::string code = FldRdString(CODE);
  pub.SetOrderPrimary();
  if (code.empty() || !pub.SeekExact({TpKey(code)}) || !pub.HasRightToSeeIdentity()) return {};
  TTblAuxilAct* reached = ReachedBySameAs(ADDRESS_SAMEAS);
  if (!reached) return {};
  const std::string contact = reached->FldRdSerialID(CONTACTID);
  if (CompanyHasOption(HasContacts) && !contact.empty() && contact != kNoContact &&
      reached->FldRdBoolean(OVERRIDEADDRESS)) {
    std::string address;
    if (AuxiliaryNeighbours().ContactFullAddress(*GetCompany(), contact, address)) return address;
  }
  return reached->FldRdMemo(ADDRESSMEMO);
}

bool TTblAuxilAct::GetPriceListPerCatg() {
  auto& pub = static_cast<TTblAuxilAct&>(PublicTableOf(StaticClass(), GetCompany()));
  const std::string code = FldRdString(CODE);
  pub.SetOrderPrimary();
  if (code.empty() || !pub.SeekExact({TpKey(code)})) return false;
  return !pub.GetTreeHasChild() && pub.FldRdBoolean(PRICELISTPERCATG);
}

std::string TTblAuxilAct::GetAuxilPriceList() {
  if (GetPriceListPerCatg()) {
    const std::string fromCategory = CategoryPriceList();
    if (!fromCategory.empty()) return fromCategory;
  }
  TTblAuxilAct* reached = ReachedBySameAs(PRICELIST_SAMEAS);
  return reached ? reached->FldRdString(PRICELIST) : std::string();
}

std::string TTblAuxilAct::CategoryPriceList() {
  const std::string category = FldRdString(CATEGORY);
  if (category.empty()) return {};
  TpCustomTable* found = PublicFindOf(TTblAuxCategory::StaticClass(), category, GetCompany());
  return found ? found->FldRdString(TTblAuxCategory::PRICELIST) : std::string();
}

// ==== The tree changes ========================================================================

void TTblAuxilAct::PropertiesInheritanceCollect(int scope) {
  inherited::PropertiesInheritanceCollect(scope);
  TAuxilInheritedValues& values = FAuxInheritedValues;
  if (scope == 7) {
    values.Zone = FldRdString(ZONE);
    values.Category = FldRdString(CATEGORY);
    values.ChartAct = FldRdString(CHARTACT);
    return;
  }
  if (scope != 2 && scope != 3) return;
  TAuxOptions& o = FAuxOptions;
  o.SaleUseCatPricing = FldRdBoolean(SALPRCCAT);
  o.SalePricingMode = GetSalPrcMode();
  o.SalePricingParam = FldRdAmount(SALPRCPARM);
  o.SalePaymentTerms = {GetTermsKind(), static_cast<int>(FldRdInteger(PTERMWAIT)),
                        static_cast<int>(FldRdInteger(PTERMSYNC)), GetDoWeek()};
  o.PchPaymentTerms = {GetPchTermsKind(), static_cast<int>(FldRdInteger(PCHPTERMWAIT)),
                       static_cast<int>(FldRdInteger(PCHPTERMSYNC)), GetPchDoWeek()};
  o.QuotationPaymentTerms = {GetQuotValidityKind(), static_cast<int>(FldRdInteger(QUOTVALIDITYWAIT)),
                             static_cast<int>(FldRdInteger(QUOTVALIDITYSYNC)), GetDoQuotValidityWeek()};
  o.SalePrintInvoice = FldRdBoolean(SALPRTINV);
  o.SalePrintDelivery = FldRdBoolean(SALPRTDLY);
  o.SaleActVchLabel = GetVchLabel();
  o.InvReceipts = FldRdBoolean(INVRERCPTS);
  o.InvSalesman = GetInvSalesman();
  o.InvoicePerLastPrice = {FldRdBoolean(USELASTPRICE), static_cast<int>(FldRdInteger(PRICENOTOLDERTHANDAYS))};
  o.InvItemCode = GetInvItemCode();
  o.InvItemCatalog = FldRdBoolean(INVITMCAT);
  o.PrchItemCatalog = FldRdBoolean(ITMCATLGPURCHASE);
  o.RcptionItemCatalog = FldRdBoolean(ITMCATLGRECEPTION);
  o.DlvItemCatalog = FldRdBoolean(PRTDLVITMCATALOG);
  o.InvUnpaidRecap = FldRdBoolean(INVREUNPAY);
  o.InvRecapBrothBal = FldRdBoolean(INVREBROTH);
  o.InvDiscountFmt = GetDiscPrtFmt();
  o.InvDiscount = FldRdAmount(INVDISCOUNT);
  o.PchDiscount = FldRdAmount(PCHDISCOUNT);
  o.ClientOrderPricePrint = FldRdBoolean(CLIENTORDPRC);
  o.SupOrderPricePrint = FldRdBoolean(SUPORDPRC);
  o.SupOrderItemCodePrint = GetSupItemCode();
  o.PriceList = FldRdString(PRICELIST);
  o.IncludePostDatedChq = FldRdBoolean(INCLUDEPOSTDATEDCHQ);
  o.ChqPostDatedUntil = GetChqPostdatedUntil();
  o.InvPreviousBal = FldRdBoolean(PRINTPREVIOUSBALANCE);
  o.PrtValDateOnInv = FldRdBoolean(INVVALDATE);
  o.InvProposeDiscUPrice = FldRdBoolean(UPRICEDISCOUNTED);
  o.DefaultSalesman = FldRdString(DEFAULTSALESMAN);
  o.ItemDescToPrintOnXaction = GetDescriptionToPrintOnXaction();
  o.ProformaPrtItemCatalog = FldRdBoolean(ITMCATLGPROFORMA);
  o.CliOrderPrtItemCatalog = FldRdBoolean(ITMCATLGCLIORDER);
  o.SupOrderPrtItemCatalog = FldRdBoolean(ITMCATLGSUPORDER);
  o.CliOrderPrtItemImg = FldRdBoolean(ITMIMGCLIORDER);
  o.SupOrderPrtItemImg = FldRdBoolean(ITMIMGSUPORDER);
  o.PchSupOrderPrtValDate = FldRdBoolean(PRTVALDATEPCHORDS);
  o.ProformaPrtItemImg = FldRdBoolean(ITMIMGPROFORMA);
  o.InvPrtItemImg = FldRdBoolean(ITMIMGINV);
  o.DlvPrtItemImg = FldRdBoolean(ITMIMGDLV);
  o.PriceListPerCatg = FldRdBoolean(PRICELISTPERCATG);
  o.SupplierLeadTime = static_cast<int>(FldRdInteger(SUPPLIERLEADTIME));
  o.SupplierLeadTimeKind = GetSupplierLeadTime();
  o.AuxNameFmtToPrint = GetNameFrmtToPrint();
  values.Address = FldRdMemo(ADDRESSMEMO);
  values.MinistryOfFinance = FldRdString(MINISTRYOFFINANCENBR);
  values.ChartAct = FldRdString(CHARTACT);
  values.Category = FldRdString(CATEGORY);
  values.Zone = FldRdString(ZONE);
}

void TTblAuxilAct::PropertiesInheritanceRestore(int scope) {
  inherited::PropertiesInheritanceRestore(scope);
  const TAuxilInheritedValues& values = FAuxInheritedValues;
  if (scope == 7) {
    FldWrString(ZONE, values.Zone);
    FldWrString(CATEGORY, values.Category);
    FldWrString(CHARTACT, values.ChartAct);
    return;
  }
  if (scope != 2 && scope != 3) return;
  const TAuxOptions& o = FAuxOptions;
  auto writeTerms = [this](const TInvoicePaymentTerms& terms, int kind, int wait, int sync, int day) {
    FldWrOptionTag(kind, terms.Kind);
    FldWrInteger(wait, terms.NbrWait);
    FldWrInteger(sync, terms.NbrSync);
    FldWrOptionTag(day, terms.DayOfWeek);
  };
  FldWrBoolean(SALPRCCAT, o.SaleUseCatPricing);
  SetSalPrcMode(o.SalePricingMode);
  FldWrAmount(SALPRCPARM, o.SalePricingParam);
  writeTerms(o.SalePaymentTerms, PTERMKIND, PTERMWAIT, PTERMSYNC, PTERMDAYOFWEEK);
  writeTerms(o.PchPaymentTerms, PCHPTERMKIND, PCHPTERMWAIT, PCHPTERMSYNC, PCHPTERMDAYOFWEEK);
  writeTerms(o.QuotationPaymentTerms, QUOTVALIDITYKIND, QUOTVALIDITYWAIT, QUOTVALIDITYSYNC, QUOTVALIDITYDAYOFWEEK);
  FldWrBoolean(SALPRTINV, o.SalePrintInvoice);
  FldWrBoolean(SALPRTDLY, o.SalePrintDelivery);
  SetVchLabel(o.SaleActVchLabel);
  FldWrBoolean(INVRERCPTS, o.InvReceipts);
  SetInvSalesman(o.InvSalesman);
  FldWrBoolean(USELASTPRICE, o.InvoicePerLastPrice.UseLastPrice);
  FldWrInteger(PRICENOTOLDERTHANDAYS, o.InvoicePerLastPrice.NotOlderThanNbrOfDays);
  SetInvItemCode(o.InvItemCode);
  FldWrBoolean(INVITMCAT, o.InvItemCatalog);
  FldWrBoolean(ITMCATLGPURCHASE, o.PrchItemCatalog);
  FldWrBoolean(ITMCATLGRECEPTION, o.RcptionItemCatalog);
  FldWrBoolean(PRTDLVITMCATALOG, o.DlvItemCatalog);
  FldWrBoolean(INVREUNPAY, o.InvUnpaidRecap);
  FldWrBoolean(INVREBROTH, o.InvRecapBrothBal);
  SetDiscPrtFmt(o.InvDiscountFmt);
  FldWrAmount(INVDISCOUNT, o.InvDiscount);
  FldWrAmount(PCHDISCOUNT, o.PchDiscount);
  FldWrBoolean(CLIENTORDPRC, o.ClientOrderPricePrint);
  FldWrBoolean(SUPORDPRC, o.SupOrderPricePrint);
  SetSupItemCode(o.SupOrderItemCodePrint);
  FldWrString(PRICELIST, o.PriceList);
  FldWrMemo(ADDRESSMEMO, values.Address);
  FldWrString(CHARTACT, values.ChartAct);
  FldWrString(CATEGORY, values.Category);
  FldWrString(ZONE, values.Zone);
  FldWrBoolean(INCLUDEPOSTDATEDCHQ, o.IncludePostDatedChq);
  SetChqPostdatedUntil(o.ChqPostDatedUntil);
  FldWrBoolean(PRINTPREVIOUSBALANCE, o.InvPreviousBal);
  FldWrBoolean(INVVALDATE, o.PrtValDateOnInv);
  FldWrBoolean(UPRICEDISCOUNTED, o.InvProposeDiscUPrice);
  FldWrString(DEFAULTSALESMAN, o.DefaultSalesman);
  SetDescriptionToPrintOnXaction(o.ItemDescToPrintOnXaction);
  FldWrBoolean(ITMCATLGPROFORMA, o.ProformaPrtItemCatalog);
  FldWrBoolean(ITMCATLGCLIORDER, o.CliOrderPrtItemCatalog);
  FldWrBoolean(ITMCATLGSUPORDER, o.SupOrderPrtItemCatalog);
  FldWrBoolean(ITMIMGCLIORDER, o.CliOrderPrtItemImg);
  FldWrBoolean(ITMIMGSUPORDER, o.SupOrderPrtItemImg);
  FldWrBoolean(PRTVALDATEPCHORDS, o.PchSupOrderPrtValDate);
  FldWrBoolean(ITMIMGPROFORMA, o.ProformaPrtItemImg);
  FldWrBoolean(ITMIMGINV, o.InvPrtItemImg);
  FldWrBoolean(ITMIMGDLV, o.DlvPrtItemImg);
  FldWrBoolean(PRICELISTPERCATG, o.PriceListPerCatg);
  FldWrInteger(SUPPLIERLEADTIME, o.SupplierLeadTime);
  SetSupplierLeadTime(o.SupplierLeadTimeKind);
  SetNameFrmtToPrint(o.AuxNameFmtToPrint);
  for (int flag : kChildSameAsFlags) FldWrBoolean(flag, true);
  FldWrString(MINISTRYOFFINANCENBR, values.MinistryOfFinance);
}

void TTblAuxilAct::PropertiesDefaultRestore() {
  inherited::PropertiesDefaultRestore();
  FldWrString(PRICELIST, kStandardPriceList);
  SetInvItemCode(icOurCode);
}

void TTblAuxilAct::PropertiesBrotherCollect() {
  const std::string father = FldRdString(TREEFATHER);
  // Another instance: this one holds the new record, not posted yet.
  TTblAuxilAct& walk = GetTableAuxilActClone();
  walk.SetOrderPrimary();
  if (father.empty() || !walk.SeekExact({TpKey(father)})) return;
  while (!walk.IsLastRecord()) {
    walk.Next();
    if (walk.FldRdString(CODE).empty() || walk.GetTreeHasChild()) continue;
    FldWrString(ZONE, walk.FldRdString(ZONE));
    FldWrString(CHARTACT, walk.FldRdString(CHARTACT));
    FldWrString(CATEGORY, walk.FldRdString(CATEGORY));
    return;
  }
}

}  // namespace kelm
