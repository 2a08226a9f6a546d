#pragma once
// The company settings that decide what postings write on voucher lines and
// what document print-outs show: accounting labels, document titles, which
// references and extra columns are printed, and other printing choices.
//
// Each row: P(kind, type, property, store method, key, default, description)
// is a plain setting read by Get<property>() and written by its store method;
// K(kind, key, default, description) is a key without accessors of its own.
// A default left empty here may be computed from the company's data
// (company_settings_labels.cpp).
#include "data/document_code_sets.h"

// clang-format off
#define KELM_COMPANY_LABEL_SETTINGS(P, C, K) \
  P(String, std::string, ReceiptAccountLabelMain, StoreReceiptAccountLabelMainRegistry, \
    "RECEIPT-ACCOUNT-LABEL-MAIN", "Receipt <OURREF> <YOURREF> of <MAINNAME>", "receipt account label main") \
  P(String, std::string, ReceiptAccountLabelCashIn, StoreReceiptAccountLblCashInRegistry, \
    "RECEIPT-ACCOUNT-LABEL-CASH-IN", "Receipt <OURREF> / <MAINCODE> <MAINNAME>", "receipt account label cash in") \
  P(String, std::string, ReceiptAccountLabelCashOut, StoreReceiptAccountLblCashOutRegistry, \
    "RECEIPT-ACCOUNT-LABEL-CASH-OUT", "Receipt <OURREF> / <MAINCODE> <MAINNAME>", "receipt account label cash out") \
  P(String, std::string, PaymentAccountLabelMain, StorePaymentAccountLabelMainRegistry, \
    "PAYMENT-ACCOUNT-MAIN-LABEL", "Payment <OURREF> <YOURREF> to <MAINNAME>", "payment account main label") \
  P(String, std::string, PaymentAccountLabelCashIn, StorePaymentAccountLblCashInRegistry, \
    "PAYMENT-ACCOUNT-LABEL-CASH-IN", "Payment <OURREF> to <MAINCODE> <MAINNAME>", "payment account label cash in") \
  P(String, std::string, PaymentAccountLabelCashOut, StorePaymentAccountLblCashOutRegistry, \
    "PAYMENT-ACCOUNT-LABEL-CASH-OUT", "Payment <OURREF> to <MAINCODE> <MAINNAME>", "payment account label cash out") \
  P(String, std::string, DebitNoteAccountLabelMain, StoreDebitNoteAccountLabelMainRegistry, \
    "DEBIT-NOTE-ACCOUNT-MAIN-LABEL", "Debit Note <OURREF> <YOURREF> to <MAINNAME>", "debit note account main label") \
  P(String, std::string, DebitNoteAccountLabelDB, StoreDebitNoteAccountLabelDBRegistry, \
    "DEBIT-NOTE-ACCOUNT-LABEL-DB", "Debit Note <OURREF> to <MAINCODE> <MAINNAME>", "debit note account label debit") \
  P(String, std::string, DebitNoteAccountLabelCR, StoreDebitNoteAccountLabelCRRegistry, \
    "DEBIT-NOTE-ACCOUNT-LABEL-CR", "Debit Note <OURREF> to <MAINCODE> <MAINNAME>", "debit note account label credit") \
  P(String, std::string, CreditNoteAccountLabelMain, StoreCreditNoteAccountLabelMainRegistry, \
    "CREDIT-NOTE-ACCOUNT-MAIN-LABEL", "Credit Note <OURREF> <YOURREF> to <MAINNAME>", "credit note account main label") \
  P(String, std::string, CreditNoteAccountLabelDB, StoreCreditNoteAccountLabelDBRegistry, \
    "CREDIT-NOTE-ACCOUNT-LABEL-DB", "Credit Note <OURREF> to <MAINCODE> <MAINNAME>", "credit note account label debit") \
  P(String, std::string, CreditNoteAccountLabelCR, StoreCreditNoteAccountLabelCRRegistry, \
    "CREDIT-NOTE-ACCOUNT-LABEL-CR", "Credit Note <OURREF> to <MAINCODE> <MAINNAME>", "credit note account label credit") \
  P(String, std::string, ExpenseNoteAccountLabel, StoreExpenseNoteAccountLabelRegistry, \
    "EXPENSE-NOTE-ACCOUNT-LABEL", "Expense Note <OURREF> <YOURREF> <(by)MAINNAME>", "expense note account label") \
  P(String, std::string, ExpenseNoteLabelCashIn, StoreExpenseNoteLabelCashInRegistry, \
    "EXPENSE-NOTE-LABEL-CASH-IN", "Expense Note <OURREF> <YOURREF> <(to)MAINNAME>", "expense note label cash in") \
  P(String, std::string, ExpenseNoteLabelCashOut, StoreExpenseNoteLabelCashOutRegistry, \
    "EXPENSE-NOTE-LABEL-CASH-OUT", "Expense Note <OURREF> <YOURREF> <(to)MAINNAME>", "expense note label cash out") \
  P(String, std::string, CashOnInvoiceLabelMain, StoreCashOnInvoiceLabelMainRegistry, \
    "CASH-ON-INVOICE-MAIN-LABEL", "Cashed directly on Invoice <OURREF>", "cash on invoice label") \
  P(String, std::string, CashOnInvoiceLabelCashIn, StoreCashOnInvoiceLblCashInRegistry, \
    "CASH-ON-INVOICE-LABEL-CASH-IN", "Cash on invoice / <MAINCODE> <MAINNAME>", "cash on invoice label cash in") \
  P(String, std::string, CashOnInvoiceLabelCashOut, StoreCashOnInvoiceLblCashOutRegistry, \
    "CASH-ON-INVOICE-LABEL-CASH-OUT", "Cash on onvoice / <MAINCODE> <MAINNAME>", "cash on invoice label cash out") \
  P(String, std::string, AlocOnInvoiceLabelMain, StoreAlocOnInvoiceLabelMainRegistry, \
    "ALOC-ON-INVOICE-MAIN-LABEL", "Allocation on Invoice <OURREF>", "allocation on invoice label") \
  P(String, std::string, AlocOnPurchaseLabelMain, StoreAlocOnPurchaseLabelMainRegistry, \
    "ALOC-ON-PURCHASE-MAIN-LABEL", "Allocation on Purchase <OURREF>", "allocation on purchase label") \
  P(String, std::string, PaymentOnPurchaseLabelMain, StorePaymentOnPurchaseLabelMainRegistry, \
    "PAYMENT-ON-PCH-MAIN-LABEL", "Paid directly on Purchase <OURREF>", "payment on purchase label") \
  P(String, std::string, PaymentOnPurchaseLabelCashIn, StorePaymentOnPurchaseLblCashInRegistry, \
    "PAYMENT-ON-PCH-LABEL-CASH-IN", "Paid on purchase / <MAINCODE> <MAINNAME>", "payment on purchase label cash in") \
  P(String, std::string, PaymentOnPurchaseLabelCashOut, StorePaymentOnPurchaseLblCashOutRegistry, \
    "PAYMENT-ON-PCH-LABEL-CASH-OUT", "Paid on purchase / <MAINCODE> <MAINNAME>", "payment on purchase label cash out") \
  P(String, std::string, PaymentOnRtnClientLabelMain, StorePaymentOnRtnClientLabelMainRegistry, \
    "PAYMENT-ON-RTN-MAIN-LABEL", "Paid directly on client return <OURREF>", "payment on client return label") \
  P(String, std::string, PaymentOnRtnClientLabelCashIn, StorePaymentOnRtnClientLblCashInRegistry, \
    "PAYMENT-ON-RTN-LABEL-CASH-IN", "Paid on client return / <MAINCODE> <MAINNAME>", "payment on client return label cash in") \
  P(String, std::string, PaymentOnRtnClientLabelCashOut, StorePaymentOnRtnClientLblCashOutRegistry, \
    "PAYMENT-ON-RTN-LABEL-CASH-OUT", "Paid on client return / <MAINCODE> <MAINNAME>", "payment on client return label cash out") \
  P(String, std::string, HajzAcctLabelMain, StoreHajzAcctLabelMainRegistry, \
    "HAJZ-ACCOUNT-MAIN-LABEL", " حجز عقد / موازنة <YEAR>  / رقم <YOURREF> ", "akd nafakat account main label") \
  P(String, std::string, DropHajzAcctLabelMain, StoreDropHajzAcctLabelMainRegistry, \
    "DROPHAJZ-ACCOUNT-MAIN-LABEL", "إلغاء حجز/ موازنة <YEAR>  / رقم <YOURREF> ", "drop akd nafakat account main label") \
  P(String, std::string, AkdNafakaAcctLabelMain, StoreAkdNafakaAcctLabelMainRegistry, \
    "AKDNAFAKA-ACCOUNT-MAIN-LABEL", " طلب عقد نفقات / موازنة <YEAR>  / رقم <YOURREF> ", "akd nafakat account main label") \
  P(String, std::string, DropAkdNafakaAcctLabelMain, StoreDropAkdNafakaAcctLabelMainRegistry, \
    "DROPAKDNAFAKA-ACCOUNT-MAIN-LABEL", "إلغاء عقد نفقات / موازنة <YEAR>  / رقم <YOURREF> ", "akd nafakat account main label") \
  P(String, std::string, TasfiyaAcctLabelMain, StoreTasfiyaAcctLabelMainRegistry, \
    "TASFIYA-ACCOUNT-MAIN-LABEL", " تصفية / موازنة <YEAR>  / رقم <YOURREF> ", "tasfiya account main label") \
  P(String, std::string, HawalatAcctLabelMain, StoreHawalatAcctLabelMainRegistry, \
    "HAWALAT-ACCOUNT-MAIN-LABEL", "حوالة صرف / موازنة <YEAR>  / رقم <DOCNBR> ", "hawalat account main label") \
  P(Boolean, bool, InvoiceHasDenomination, StoreInvoiceHasDenominationinRegistry, \
    "INVOICE-HAS-DENOMINATION", "", "invoice has denomination") \
  P(String, std::string, InvoiceDenomination, StoreInvoiceDenominationinRegistry, \
    "INVOICE-DENOMINATION", "Sales Invoice", "invoice denomination") \
  P(Boolean, bool, RtnClntHasDenomination, StoreRtnClntHasDenominationinRegistry, \
    "RETURN FROM CLIENT-HAS-DENOMINATION", "", "return from client has denomination") \
  P(String, std::string, RtnClntDenomination, StoreRtnClntDenominationinRegistry, \
    "RETURN FROM CLIENT-DENOMINATION", "Return from client", "return from client denomination") \
  P(Boolean, bool, SupplierOrderHasDenomination, StoreSupplierOrderHasDenominationinRegistry, \
    "SUPPLIER ORDER-HAS-DENOMINATION", "", "supplier order has denomination") \
  P(String, std::string, SupplierOrderDenomination, StoreSupplierOrderDenominationinRegistry, \
    "SUPPLIER ORDER-DENOMINATION", "supplier order", "supplier order denomination") \
  P(Boolean, bool, ClientOrderHasDenomination, StoreClientOrderHasDenominationinRegistry, \
    "CLIENT ORDER-HAS-DENOMINATION", "", "client order has denomination") \
  P(String, std::string, ClientOrderDenomination, StoreClientOrderDenominationinRegistry, \
    "CLIENT ORDER-DENOMINATION", "client order", "client order denomination") \
  P(String, std::string, ProformaDenomination, StoreProformaDenominationinRegistry, \
    "PROFORMA-DENOMINATION", "Proforma", "proforma denomination") \
  P(Boolean, bool, QuotationHasDenomination, StoreQuotationHasDenominationinRegistry, \
    "QUOTATION-HAS-DENOMINATION", "", "quotation has denomination") \
  K(Boolean, "PROFORMA-HAS-DENOMINATION", "", "proforma has denomination") \
  P(Boolean, bool, DenominationPerPaperForm, StoreDenominationPerPaperForm, \
    "DENOMINATION-PER-PAPERFORM", "", "denomination is per paper-form") \
  P(Char, TXactionPrintingOption, XactionPrintingOpt, XactionPrintingOptStore, \
    "TRANSACTIONS.PRINTING.OPTION", "B", "transactions printing option") \
  P(Char, TXactionPrintingOption, ProdXactionPrintingOpt, ProdXactionPrintingOptStore, \
    "PRODUCTION.PRINTING.OPTION", "", "production printing option") \
  P(Char, TXactionPrintingOption, JVXactionPrintingOpt, JVXactionPrintingOptStore, \
    "JVOUCHER.PRINTING.OPTION", "", "journal voucher printing option") \
  P(Char, TXactionPrintingOption, DbCrXactionPrintingOpt, DbCrXactionPrintingOptStore, \
    "DBCR.PRINTING.OPTION", "", "debit/credit printing option") \
  P(Char, TXactionPrintingOption, RecPayXactionPrintingOpt, RecPayXactionPrintingOptStore, \
    "RECPAY.PRINTING.OPTION", "", "receipt/payment printing option") \
  P(Char, TXactionPrintingOption, FAssetsXactionPrintingOpt, FAssetsXactionPrintingOptStore, \
    "FASSETS.PRINTING.OPTION", "", "fixed assets printing option") \
  P(Char, TXactionPrintingOption, InvXactionPrintingOpt, InvXactionPrintingOptStore, \
    "INVOICE.PRINTING.OPTION", "", "sales invoices printing option") \
  P(Char, TXactionPrintingOption, SuppOrdXactionPrintingOpt, SuppOrdXactionPrintingOptStore, \
    "SUPPORD.PRINTING.OPTION", "", "supplier order printing option") \
  P(Char, TXactionPrintingOption, CliOrdXactionPrintingOpt, CliOrdXactionPrintingOptStore, \
    "CLIORD.PRINTING.OPTION", "", "client order printing option") \
  P(Char, TXactionPrintingOption, GovXactionPrintingOpt, GovXactionPrintingOptStore, \
    "GOV.PRINTING.OPTION", "", "Gov xactions printing option") \
  P(Char, TXactionPrintingOption, PchXactionPrintingOpt, PchXactionPrintingOptStore, \
    "PURCHASE.PRINTING.OPTION", "", "purchases printing option") \
  P(Char, TXactionPrintingOption, StkInOutXactionPrintingOpt, StkInOutXactionPrintingOptStore, \
    "STKINOUT.PRINTING.OPTION", "", "stock in/out printing option") \
  P(Char, TXactionPrintingOption, TransferXactionPrintingOpt, TransferXactionPrintingOptStore, \
    "TRANSFER.PRINTING.OPTION", "", "transfers printing option") \
  P(Boolean, bool, PrintLibelleIfNoDetails, StorePrintLibelleIfNoDetailsInRegistry, \
    "PRINT-LIBELLE-IF-NO-DETAILS", "T", "print libelle if no details") \
  P(Boolean, bool, PrintLinksDocumentLine, StorePrintLinksDocumentLineInRegistry, \
    "PRINT-LINKS-DOC-LINE", "F", "print links document line") \
  P(Boolean, bool, PrintIndividualLinksInLine, StorePrintIndividualLinksInLineInRegistry, \
    "PRINT-LINKS-INDIVIDUAL-LINE", "T", "print links individually in lines") \
  P(Boolean, bool, PrintEachRollSubrefOnALine, StorePrintEachRollSubrefOnALine, \
    "PRINT-EACH-ROLL-SUBREF-ON-A-LINE", "F", "print each roll subref detail on a line") \
  P(Boolean, bool, PrintOperatorCode, StorePrintOperatorCode, \
    "PRINT-OPERATOR-CODE", "F", "print operator code") \
  P(Boolean, bool, PrintCompanyCodeOnVoucher, StorePrintCompanyCodeOnVoucherInRegistry, \
    "VOUCHER-PRINT-COMPANY-NAME-ONLY", "T", "print on voucher company name without company code ") \
  P(Boolean, bool, ChequeDueDatePrintedOnReceipt, StoreChequeDueDatePrintedOnReceiptInRegistry, \
    "PRINT-RECIEPT-CHEQUE-DUE-DATE", "T", "print cheque due date on receipt") \
  P(Boolean, bool, ChequeDueDatePrintedOnPayment, StoreChequeDueDatePrintedOnPaymentInRegistry, \
    "PRINT-PAYMENT-CHEQUE-DUE-DATE", "T", "print cheque due date on payment") \
  P(Boolean, bool, PrintEditDateTimeInInvoice, StorePrintEditDateTimeInInvoice, \
    "EDIT-DATE-INVOICE", "", "edit date-time printed in invoice") \
  P(Boolean, bool, PrintEditDateTimeInTransfer, StorePrintEditDateTimeInTransfer, \
    "EDIT-DATE-TRANSFER", "", "edit date-time printed in transfer") \
  P(Boolean, bool, PrintCurRateInInvoice, StorePrintCurRateInInvoiceRegistry, \
    "CURRENCY-RATE-INVOICE", "", "currency rate printed in invoice") \
  P(Boolean, bool, PrintCurRateInPurchase, StorePrintCurRateInPurchaseRegistry, \
    "CURRENCY-RATE-PURCHASE", "", "currency rate printed in purchase") \
  P(Boolean, bool, PrtVAT10, StorePrtVAT10, \
    "PRINT VAT 10 PERCENT", "", "PRINT vat 10%") \
  P(Boolean, bool, TafqitEnglish, StoreTafqitInRegistry, \
    "TAFKIT-METHOD", "T", "Tafqit-method") \
  P(Boolean, bool, ScndLangIsLeftToRight, StoreScndLanguageIsLeftToRight, \
    "SCND-LANGUAGE-LEFTTORIGHT", "T", "second language direction") \
  P(Boolean, bool, PrintDateLinkedDoc, StorePrintDateLinkedDoc, \
    "PRINT LINKED DOC DATE", "", "print date of the linked document") \
  P(Char, TPrtQuickInvCodeDesc, PrtQuickInvCodeDesc, StorePrtQuickInvCodeDesc, \
    "QUICKINVOICE.PRINTING.IDENTIFICATION", "", "quick invoice printing identification") \
  P(Memo, std::string, QuickFooterText, StoreQuickInvoiceFooter, \
    "QUICK-INV-FOOTER", "", "quick invoice footer") \
  P(Char, TPrtInvoiceTotalCV, PrtInvoiceTotalCValue, StorePrtInvoiceTotalCV, \
    "INVOICE.TOTAL.PRINTING.OPTION", "F", "invoice printing total counter value") \
  P(Char, TPrtPurchaseTotalCV, PrtPurchaseTotalCValue, StorePrtPurchaseTotalCV, \
    "PUCRHASE.TOTAL.PRINTING.OPTION", "", "purchase printing total counter value") \
  P(Char, TPrtPreDefinedColumns, PrtSalesInvoice, StorePrtSalesInvoice, \
    "TRANSACTION.PRINTING.SALESINV", "", "sales invoice printing predefined column") \
  P(Char, TPrtPreDefinedColumns, PrtClientOrder, StorePrtClientOrder, \
    "TRANSACTION.PRINTING.CLIENTORD", "", "client order printing predefined column") \
  P(Char, TPrtPreDefinedColumns, PrtQuotation, StorePrtQuotation, \
    "TRANSACTION.PRINTING.QUOTATION", "", "quotation printing predefined column") \
  P(Char, TPrtPreDefinedColumns, PrtPurchase, StorePrtPurchase, \
    "TRANSACTION.PRINTING.PURCHASE", "", "purchase printing predefined column") \
  P(Char, TPrtPreDefinedColumns, PrtSupplierOrder, StorePrtSupplierOrder, \
    "TRANSACTION.PRINTING.SUPPORDER", "", "supplier order printing predefined column") \
  P(Char, TPrtPreDefinedColumns, PrtDelivery, StorePrtDelivery, \
    "TRANSACTION.PRINTING.DELIVERY", "", "delivery printing predefined column") \
  P(Char, TTrsfItemCodeToBPrted, PrtTrsfItemCode, StoreTrsfItmCode, \
    "TRANSFER-PRINT-ITEMCODE", "", "transfer print item code") \
  P(Memo, std::string, BillLegalText, StoreBillLegalText, \
    "BILL-LEGALTEXT", "your Attorney will insert here the applicable legal text", "legal text for bills")
// clang-format on
