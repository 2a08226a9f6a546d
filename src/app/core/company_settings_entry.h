#pragma once
// The company settings of document entry and accounting, numbering and VAT,
// stock items and scale barcodes, automatic copy into another company,
// imports, the company's official identity and the e-mail of reports.
//
// Rows as in company_settings_labels.h; C(...) is a setting whose getter
// carries its own rule (company_settings_entry.cpp). The e-mail password
// has no plain accessors: it is kept sealed (company_settings_email.cpp).
#include <cstdint>
#include <string_view>

#include "foundation/amount_rounding.h"

namespace kelm {

// What an import of auxiliary accounts or items does with a record in error.
enum TOnImportStaticError : uint8_t { iseRejectRecord, iseCreateRecordAsIs };
inline constexpr std::string_view kOnImportStaticErrorCodes = "RA";

}  // namespace kelm

// clang-format off
#define KELM_COMPANY_ENTRY_SETTINGS(P, C, K) \
  P(Boolean, bool, SuggestLastXactionDate, StoreSuggestLastXactionDate, \
    "SUGGEST-LASTXACTION-DATE", "F", "suggest last transaction date") \
  P(Boolean, bool, ResetValDateInVouchers, StoreResetValDateInVouchers, \
    "RESET-VAL-DATE-IN-VOUCHERS", "T", "suggest last transaction date") \
  P(Boolean, bool, AutomaticYourRef, StoreAutomaticYourRef, \
    "AUTOMATICYOURREF-ACTIVATED", "F", "auto-increment yourref is activated") \
  P(Boolean, bool, ComDocFillDefaultLabel, StoreComDocFillDefaultLabelInRegistry, \
    "COMMERCIAL-DOCUMENTS-LABEL", "T", "commercial documents' label") \
  P(Boolean, bool, RemainingToPayInBaseCur, StoreRemainingToPayInBaseCur, \
    "REMAINING-AMOUNT-CURR", "T", "currency of remaining amount to pay") \
  P(Boolean, bool, CompanyAlocationActivated, StoreCompanyAllocationActivated, \
    "ALLOCATION-ACTIVATED", "F", "allocation is activated") \
  P(Boolean, bool, AllocationInLocalCurrency, StoreAllocationInLocalCurrency, \
    "ALLOC-INLOCAL-CURRENCY", "F", "allocation in local currency") \
  P(Boolean, bool, AllocateReturnsOnSales, StoreAllocateReturnsOnSales, \
    "ALLOC-RTNONSALES", "F", "allocate return on sales") \
  P(Boolean, bool, ActivateTildeFiltering, StoreActivateTildeFiltering, \
    "ACTIVATE-TILDEFILTER", "F", "activate tilde filtering") \
  P(Boolean, bool, ChequeEndorsedIsSortedByDueDate, StoreChequeEndorsedIsSortedByDueDate, \
    "CHEQUE-ENDORSED-SORTBY-DUEDATE", "F", "cheque endorsed sort by value date") \
  P(Boolean, bool, FxaDprcAtStartup, StoreFxaDprAtStartup, \
    "DPR-FXA-AT-START", "T", "depreciate items at startup") \
  P(Boolean, bool, DistributeProfLoss, storeDistributeProfLoss, \
    "DISTRIBUTE-PROFLOSS", "", "distribute profit and loss") \
  P(Boolean, bool, DefaultInterface, StoreDefaultInterface, \
    "HAS DEFAULT INTERFACE", "", "company has default interface") \
  P(Boolean, bool, SmartDecimalConvEnabled, StoreSmartDecimalConvEnabled, \
    "SMART-DECIMAL-CONV", "T", "smart decimal conversion") \
  P(Boolean, bool, IsAccountingRebuildNeeded, SetIsAccountingRebuildNeeded, \
    "ACCT-BUILD-NEEDED", "", "accounting rebuild is needed") \
  P(Boolean, bool, IsAccountingRenumberingNeeded, SetIsAccountingRenumberingNeeded, \
    "ACCT-RENUMBER-NEEDED", "", "accounting renumbering is needed") \
  P(Char, char32_t, AttendanceFormat, StoreAttendanceFormat, \
    "ATTENDANCE-FORMAT", "a", "attendance format") \
  P(Char, char32_t, ShortDateFormat, StoreShortDateFormat, \
    "ATTENDANCE-DATEFORMAT", "d", "attendance date format") \
  P(Boolean, bool, SystemVchHasLglNbr, StoreSystemVchHasLglNbr, \
    "SYSTEM-VCH-HASNBR", "F", "system vouchers have numbers") \
  P(Boolean, bool, LegalNumbersRestartYearly, StoreLegalNumbersRestartYearly, \
    "LEGAL-NUMBERS-YEARLY", "F", "legal numbers restart yearly") \
  P(Boolean, bool, SeparateNbrForClientRtn, StoreSeparateLglNbrCliRtn, \
    "LGLNBR-SEPARATE-CLIRTN", "F", "separate number for client return") \
  P(Boolean, bool, SeparateNbrForDelvRecp, StoreSeparateLglNbrDelvRecp, \
    "LGLNBR-SEPARATE-DELRCP", "F", "separate number for delivery and reception") \
  P(Boolean, bool, SeparateNbrForRequisitions, StoreSeparateLglNbrRequisitions, \
    "LGLNBR-SEPARATE-REQUI", "F", "separate number for requisitions and dropped") \
  P(Boolean, bool, SeparateNbrForSupplierRtn, StoreSeparateLglNbrSupplierRtn, \
    "LGLNBR-SEPARATE-SUPLRTN", "F", "separate number for supplier return") \
  P(Char, TAmountRoundMthd, VatRoundingMethod, StoreVatRoundingMthd, \
    "VAT-ROUNDING-METHOD", "M", "VAT rounding method") \
  P(Integer, int, VatModifiRange, StoreVatModifiRange, \
    "VAT-MODFICATION-RANGE", "1", "VAT modification range") \
  P(Integer, int, VatDecimalNbr, StoreVatDecimalNbr, \
    "VAT-DECIMAL-NBR", "", "VAT decimal digits") \
  P(Boolean, bool, VATPostingInTraditionalMethod, StoreVATPostingInTraditionalMethod, \
    "VAT-POSTTRADMTHD", "T", "vat posting traditional method") \
  P(Date, TpDate, VATPostMthdStartDate, StoreVATPostMthdStartDate, \
    "VAT-POSTMTHDDATE", "", "vat posting method start date") \
  P(Boolean, bool, AuxilCodeAutoInc, StoreAuxilCodeAutoInc, \
    "AUXILCODE-AUTOINC", "", "auxiliary code auto increment") \
  P(Boolean, bool, AuxilCodeAutoIncByCateg, StoreAuxilCodeAutoIncByCateg, \
    "AUXILCODE-AUTOINC-BYCATEG", "", "auxiliary code auto increment by category") \
  P(Boolean, bool, ItemCodeAutoInc, StoreItemCodeAutoInc, \
    "ITEMCODE-AUTOINC", "", "item code auto increment") \
  P(Boolean, bool, CCenterCodeAutoInc, StoreCCenterCodeAutoInc, \
    "CCENTERCODE-AUTOINC", "", "cost center code auto increment") \
  P(String, std::string, CompanyNextBarcodeValue, StoreCompanyNextBarcodeValue, \
    "NEXT-BARCODE-VALUE", "", "next barcode value") \
  P(String, std::string, ScaleLeadCharByWght, StoreScaleLeadCharByWghtinRegistry, \
    "SCALE-LEADCHARBYWGHT", "SW", "scale by weight item leading char") \
  P(String, std::string, ScaleLeadCharByCount, StoreScaleLeadCharByCountinRegistry, \
    "SCALE-LEADCHARBYCOUNT", "SC", "scale by count item leading char") \
  P(String, std::string, ScaleLeadCharByPrice, StoreScaleLeadCharByPriceinRegistry, \
    "SCALE-LEADCHARBYPRICE", "SP", "scale by prcie item leading char") \
  P(String, std::string, ScaleLeadCharByTotBarcode, StoreScaleLeadCharByTotBarcodeinRegistry, \
    "SCALE-LEADCHARBYTOTBARCODE", "SO", "scale by total barcode item leading char") \
  P(Integer, int, ModalScaleByWght, StoreModalScaleByWghtinRegistry, \
    "MODAL-SCALEBYWGHT", "4", "scale by weight modal") \
  P(Integer, int, ModalScaleByCount, StoreModalScaleByCountinRegistry, \
    "MODAL-SCALEBYCOUNT", "4", "scale by count modal") \
  P(Integer, int, ModalScaleByPrice, StoreModalScaleByPriceinRegistry, \
    "MODAL-SCALEBYPRICE", "4", "scale by price modal") \
  P(Integer, int, ModalScaleByTotBarcode, StoreModalScaleByTotBarcodeinRegistry, \
    "MODAL-SCALEBYTOTBARCODE", "4", "scale by total barcode") \
  P(Boolean, bool, UseTemplatePrices, StoreUseTemplatePrices, \
    "ASTEMPLATE-PRICES", "T", "use-template-prices") \
  P(Boolean, bool, MarginMethod, StoreMarginMethodInRegistry, \
    "MARGIN-METHOD", "T", "margin-method") \
  P(Boolean, bool, DefaultItemPriceIsZero, StoreDefaultItemPriceIsZero, \
    "DEFAULITEMPRICE-ZERO", "F", "Default item price is zero") \
  P(Boolean, bool, ConsolidateIfBarcodeInput, StoreConsolidateIfBarcodeInput, \
    "SEGREGATE-IFBARCODEINPUT", "", "Segregate if barcode input") \
  P(Boolean, bool, AutoSortItmCodeInStkXact, StoreAutoSortItmCodeInStkXact, \
    "AUTOSORT-ITMCODEINSTKXACT", "", "Auto-Sort Item Code in Stock transactions") \
  P(Boolean, bool, AutoLinkDelvWithRec, StoreAutoLinkDelvWithRec, \
    "AUTOLINK-DELVWITHREC", "T", "Auto-link deliveries and receptions") \
  P(Boolean, bool, AutoLinkOrderWithDel, StoreAutoLinkOrderWithDel, \
    "AUTOLINK-ORDERWITHDEL", "", "Auto-link order and delivery to invoice") \
  P(Boolean, bool, CopyManRefAddress, StoreCopyManRefAddress, \
    "COPY MANUAL REF- ADDRESS", "", "copy manual reference and address from the document used as a template") \
  P(Boolean, bool, WarnPendOrders, StoreWarnPendOrders, \
    "WARN PENDING ORDERS", "", "warn when current auxiliary has pending orders not invoiced in Client Order transactions") \
  P(Boolean, bool, ImposeCcenterUsageOnStkInOut, StoreImposeCcenterUsageOnStkInOut, \
    "IMPOSE COST CENTER IN STOCK IN-OUT", "", "Enforce Cost Center usage in Stock In-Out transactions") \
  P(Boolean, bool, ImposeCcenterUsageOnSalesInv, StoreImposeCcenterUsageOnSalesInv, \
    "IMPOSE COST CENTER IN SALES INVOICE", "", "Enforce Cost Center usage in Sales invoice transactions") \
  P(Boolean, bool, ImposeCcenterUsageOnPurchase, StoreImposeCcenterUsageOnPurchase, \
    "IMPOSE COST CENTER IN PURCHASE", "", "Enforce Cost Center usage in Purchase transactions") \
  P(Boolean, bool, DispTotQtyOnEditors, StoreDispTotQtyOnEditors, \
    "DISPTOT-QTYONEDITORS", "", "Display total quantity on editors") \
  P(Integer, int, ReturnWarnAfterNDays, StoreReturnWarnAfterNDays, \
    "RETURN-WARN-ON-SOLDITEMS", "90", "warn on returned items") \
  P(Boolean, bool, AutoCopyAutoGenVch, StoreAutoCopyAutoGenVch, \
    "AUTO-COPY-AUTOGEN-VCH", "F", "auto-copy-autoGen-vch") \
  P(Boolean, bool, AutoCopyKeepsSameOurRef, StoreAutoCopyKeepsSameOurRef, \
    "AUTOCOPY-KEEP-OUREF", "F", "keep in autocopy OurRef") \
  P(Boolean, bool, AutoCopyKeepsSameLglNbr, StoreAutoCopyKeepsSameLglNbr, \
    "AUTOCOPY-KEEP-LGLNBR", "F", "keep in autocopy legal numbers") \
  P(Boolean, bool, InstantAutoCopy, StoreInstantAutoCopy, \
    "INSTANT_AUTOCOPY", "F", "instant auto-copy") \
  P(Boolean, bool, AutoCopyCreateMissingAuxil, StoreAutoCopyCreateMissingAuxil, \
    "AUTOCOPY-CREATE-AUXIL", "F", "create missing auxiliaries while auto-copy") \
  P(Boolean, bool, AutoCopyCreateMissingCCenter, StoreAutoCopyCreateMissingCcenter, \
    "AUTOCOPY-CREATE-COSTCENTER", "F", "create missing cost centers while auto-copy") \
  P(Boolean, bool, AutoCopyCreateMissingStkItems, StoreAutoCopyCreateMissingStkItems, \
    "AUTOCOPY-CREATE-STK-ITEMS", "F", "create missing stock items while auto-copy") \
  P(Boolean, bool, AutoCopyCreateMissingFxaItems, StoreAutoCopyCreateMissingFxaItems, \
    "AUTOCOPY-CREATE-FXA-ITEMS", "F", "create missing fixed assets items while auto-copy") \
  P(Boolean, bool, AutoCopyReduceCashAmt, StoreAutoCopyReduceCashAmt, \
    "AUTOCOPY-REDUCE-CASHED-AMT", "F", "reduce cashed amounts that exceed the invoice total while auto-copy") \
  P(Boolean, bool, AutoCopyReplaceChqAct, StoreAutoCopyReplaceChqAct, \
    "REPLACE-CHEQUE-ACT", "F", "replace cashed cheques with specified cash account while auto-copy") \
  P(Boolean, bool, AutoCopyReplChqActIsAux, StoreAutoCopyReplChqActIsAux, \
    "REPLACED-CASHACT-ISAUXIL", "F", "replaced cash account is auxiliary") \
  P(String, std::string, AutoCopyReplaceChqAccount, StoreAutoCopyReplaceChqAccount, \
    "REPLACED-CASHACCOUNT", "", "cash account replacing the cheque account") \
  P(Boolean, bool, AutoCopyCCenter, StoreAutoCopyCCenter, \
    "AUTOCOPY-CCENTER", "T", "Autocopy cost centers") \
  P(String, std::string, ReplaceByDfltStk, SetReplaceByDfltStk, \
    "REPLACE BY DEFAULT STOCK ITEM", "", "Replace by default stock items") \
  P(String, std::string, ReplaceByDfltAux, SetReplaceByDfltAux, \
    "REPLACE BY DEFAULT AUXIL", "", "Replace by default auxiliary") \
  P(String, std::string, ReplaceByDfltChart, SetReplaceByDfltChart, \
    "REPLACE BY DEFAULT CHART", "", "Replace by default chart") \
  C(Char, TDoWhenMissing, DoWhenMissingStk, SetDoWhenMissingStk, \
    "COMPANY.DOWHENMISSINGSTK", "", "DoWhenMissingStk") \
  C(Char, TDoWhenMissing, DoWhenMissingAux, SetDoWhenMissingAux, \
    "COMPANY.DOWHENMISSINGAUX", "", "DoWhenMissingAux") \
  P(Char, TDoWhenMissing, DoWhenMissingChart, SetDoWhenMissingChart, \
    "COMPANY.DOWHENMISSINGCHART", "", "DoWhenMissingChart") \
  P(Char, TOnImportStaticError, AuxilImportOnErrorDo, StoreAuxilOnImportStaticError, \
    "AUXIL.IMPORT.ONERRORDO", "", "while importing auxiliaries what to do on error") \
  P(Char, TOnImportStaticError, ItemsImportOnErrorDo, StoreItemsOnImportStaticError, \
    "ITEMS.IMPORT.ONERRORDO", "", "while importing items what to do on error") \
  P(Boolean, bool, CCentersOptOnImport, StoreCCentersOptOnImport, \
    "BRCH.IMPEXP.CCENTERSINC", "", "include cost-centers in branch import export") \
  P(String, std::string, FilenameTags, StoreReportFilenameTags, \
    "FILENAME-TAGS", "", "filename-tags, for transaction export filename") \
  P(String, std::string, Location, StoreLocationInRegistry, \
    "ADDRESS-LOCATION", "", "address-location, for cheques issuing") \
  P(String, std::string, OfficialName1, StoreOfficialName1InRegistry, \
    "OFFICIAL-NAME1", "", "name1 used for official purposes") \
  P(String, std::string, OfficialName2, StoreOfficialName2InRegistry, \
    "OFFICIAL-NAME2", "", "name2 used for official purposes") \
  P(String, std::string, RegNumMinistryFinance, StoreRegNumMinistryFinanceInRegistry, \
    "REGISTRARTION-NUM", "", "registration number in ministry of finance") \
  P(Boolean, bool, EmailSettingsMethodIsMapi, StoreEmailSettingsRptInRegistry, \
    "EMAIL.SETTINGS.MAPI", "T", "email-settings-reports") \
  P(String, std::string, EmailHostSetting, StoreEmailHostSettingsInRegistry, \
    "EMAIL.SETTINGS.HOST", "Host Server", "email-settings-host") \
  P(String, std::string, EmailSenderSetting, StoreEmailSenderSettingsInRegistry, \
    "EMAIL.SETTINGS.SENDER", "Sender", "email-settings-sender") \
  P(String, std::string, EmailUserNameSetting, StoreEmailUserNameSettingsInRegistry, \
    "EMAIL.SETTINGS.USERNAME", "UserName", "email-settings-username") \
  K(String, "EMAIL.SETTINGS.PASSWORD", "Password", "email-settings-Password")
// clang-format on
