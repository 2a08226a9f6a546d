#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/auxiliary_code_sets.h"
#include "data/data_status.h"
#include "data/document_code_sets.h"
#include "data/document_type_caller.h"
#include "data/journal_identifiers.h"
#include "data/label_tags.h"
#include "data/private_messages.h"
#include "data/shared_enumerations.h"
#include "foundation/errors.h"

namespace kelm {
namespace {

// Every option-tag set has one unique, printable character and one text per
// enumerator: a character or text lost or doubled while copying shows here.
TEST(CodeSets, EveryOptionTagSetIsWellFormed) {
  struct Case {
    const char* name;
    const TOptionTagSet& set;
    int enumerators;
  } cases[] = {
      {"TXactionPrintingOption", OptionTagSetOf<TXactionPrintingOption>(), xpoOurRefLglNumberYourRef + 1},
      {"TPrtQuickInvCodeDesc", OptionTagSetOf<TPrtQuickInvCodeDesc>(), pqiItemDesc + 1},
      {"TPrtInvoiceTotalCV", OptionTagSetOf<TPrtInvoiceTotalCV>(), pitBaseCurr + 1},
      {"TPrtTransferLineValue", OptionTagSetOf<TPrtTransferLineValue>(), tlvReplacementCost + 1},
      {"TTrsfItemCodeToBPrted", OptionTagSetOf<TTrsfItemCodeToBPrted>(), ticAlternateCode + 1},
      {"TOurRefMethod", OptionTagSetOf<TOurRefMethod>(), ormPerDocTypeDaily + 1},
      {"TDfltCCSource", OptionTagSetOf<TDfltCCSource>(), dcCostCenterTemplate + 1},
      {"TAuxPricingMode", OptionTagSetOf<TAuxPricingMode>(), prcFiscalMarkup + 1},
      {"TPaymentTermsKind", OptionTagSetOf<TPaymentTermsKind>(), ptNmthsNdow + 1},
      {"TActVchLabelGen", OptionTagSetOf<TActVchLabelGen>(), avlFirstItem + 1},
      {"TDiscountPrtFmt", OptionTagSetOf<TDiscountPrtFmt>(), dpAmount + 1},
      {"TTransactIdentif", OptionTagSetOf<TTransactIdentif>(), tiManualReference + 1},
      {"TInvSalesman", OptionTagSetOf<TInvSalesman>(), isSalesmanName + 1},
      {"TInvItemCode", OptionTagSetOf<TInvItemCode>(), icAternateCode + 1},
      {"TAuxNameFrmtToPrint", OptionTagSetOf<TAuxNameFrmtToPrint>(), nfpSecondName + 1},
      {"TSupItemCode", OptionTagSetOf<TSupItemCode>(), scSuppliercode + 1},
      {"TPrtActBalance", OptionTagSetOf<TPrtActBalance>(), pbBothAct + 1},
      {"TItemDescriptionToPrintOnXaction", OptionTagSetOf<TItemDescriptionToPrintOnXaction>(), dpBothDesc + 1},
      {"TPrtActBalanceHow", OptionTagSetOf<TPrtActBalanceHow>(), pbLBPConsolidated + 1},
      {"TChqPostdatedUntil", OptionTagSetOf<TChqPostdatedUntil>(), cpDepositedPlusPeriod + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.set.Count(), c.enumerators);
    EXPECT_EQ(static_cast<int>(c.set.Texts().size()), c.enumerators);
    const std::string_view chars = c.set.Chars();
    EXPECT_EQ(std::set<char>(chars.begin(), chars.end()).size(), chars.size()) << chars;
    for (int i = 0; i < c.set.Count(); ++i) {
      EXPECT_GT(c.set.CharAt(i), ' ') << i;
      EXPECT_LT(c.set.CharAt(i), 127) << i;
      EXPECT_EQ(c.set.IndexOf(c.set.CharAt(i)), i);
      EXPECT_FALSE(c.set.TextAt(i).empty()) << i;
    }
  }
}

TEST(CodeSets, CharactersAndTextsAsStored) {
  struct Case {
    const TOptionTagSet& set;
    int index;
    char stored;
    const char* text;
  } cases[] = {
      {OptionTagSetOf<TXactionPrintingOption>(), xpoBothLglNumOurRef, 'B', "both legal number and OurRef"},
      {OptionTagSetOf<TXactionPrintingOption>(), xpoLglNumberYourRefOurRef, 'T',
       "legal number, manual reference and OurRef"},
      {OptionTagSetOf<TXactionPrintingOption>(), xpoYourRefLglNumberOurRef, 'G',
       "manual reference and legal number and OurRef"},
      {OptionTagSetOf<TXactionPrintingOption>(), xpoOurRefLglNumberYourRef, 'V',
       "OurRef, legal number and manual reference"},
      {OptionTagSetOf<TPrtInvoiceTotalCV>(), pitNotPrinted, 'N', "Not printed"},
      {OptionTagSetOf<TPrtInvoiceTotalCV>(), pitBaseCurr, 'U', "<U>"},
      {OptionTagSetOf<TOurRefMethod>(), ormGlobalRandom, 'G',
       "global to all documents, and random, non-sequential (default)"},
      {OptionTagSetOf<TOurRefMethod>(), ormPerDocTypeDaily, 'D', "sequential per document type, restarting daily"},
      {OptionTagSetOf<TAuxPricingMode>(), prcRetailDiscNet, 'N',
       "retail price, less x% of max item discount, discount not shown"},
      {OptionTagSetOf<TPaymentTermsKind>(), ptNDaysAfterEndOfMonth, '5',
       "after [x] days from the end-of-month of issuing"},
      {OptionTagSetOf<TPaymentTermsKind>(), ptNDaysNmth, 'Y', "[y] of [x]"},
      {OptionTagSetOf<TPaymentTermsKind>(), ptNdaysNdom, '1', "[y]th of month, after [x] days of issuing"},
      {OptionTagSetOf<TPaymentTermsKind>(), ptNmthsNdow, '4', "first [Monday], after [x] months of issuing"},
      {OptionTagSetOf<TAuxNameFrmtToPrint>(), nfpSecondName, '2', "second name"},
      {OptionTagSetOf<TInvItemCode>(), icAternateCode, 'B', "alternate code"},
      {OptionTagSetOf<TPrtActBalance>(), pbBothAct, 'O', "both balances (itself & administrative)"},
      {OptionTagSetOf<TPrtActBalanceHow>(), pbUSDConsolidated, 'U', "consolidated accounts in <U>"},
      {OptionTagSetOf<TPrtActBalanceHow>(), pbLBPConsolidated, 'L', "consolidated accounts in <L>"},
      {OptionTagSetOf<TChqPostdatedUntil>(), cpDepositedPlusPeriod, 'P', "it is deposited and value period elapsed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.set.CharAt(c.index), c.stored);
    EXPECT_EQ(c.set.TextAt(c.index), c.text);
  }
  EXPECT_EQ(OptionTagSetOf<TXactionPrintingOption>().Chars(), "BRLOYZECXTGHMKV");
  EXPECT_EQ(OptionTagSetOf<TPaymentTermsKind>().Chars(), "XD5YM1234");
  EXPECT_EQ(OptionTagSetOf<TAuxPricingMode>().Chars(), "LDNWARF");
}

TEST(CodeSets, DocumentTypeCallerTexts) {
  EXPECT_EQ(XationTypeCallerTexts().size(), static_cast<std::size_t>(xtcDroppedRequisitionOrder + 1));
  struct Case {
    TXationTypeCaller caller;
    const char* text;
  } cases[] = {
      {xtcVoucher, "voucher"},
      {xtcSalesInv, "sales"},
      {xtcSalesOrder, "client ord"},
      {xtcPurchaseOrder, "supl. order"},
      {xtcProforma, "quotation"},
      {xtcStockInOut, "stock in-out"},
      {xtcDropSupplierOrder, "dropped supl. ord"},
      {xtcDroppedRequisitionOrder, "dropped requi ord"},
  };
  for (const auto& c : cases) EXPECT_EQ(XationTypeCallerText(c.caller), c.text);
  EXPECT_THROW(XationTypeCallerText(static_cast<TXationTypeCaller>(xtcDroppedRequisitionOrder + 1)),
               TpExceptionProgram);
}

TEST(CodeSets, ReservedJournalIdentifiers) {
  const auto& ids = SystemJournalIdentifiers;
  EXPECT_EQ(std::set<std::string_view>(ids.begin(), ids.end()).size(), ids.size());
  struct Case {
    const char* id;
    bool reserved;
  } cases[] = {
      {"PY", true}, {"RC", true}, {"SQ", true}, {"JV", false},
      {"py", false},  // identifiers arrive upper-cased; the comparison is exact
      {"", false},    {"P", false}, {"PYX", false}, {" PY", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IDTypeConflictWithSystemOnes(c.id), c.reserved) << '"' << c.id << '"';
}

TEST(CodeSets, LabelTagsByKind) {
  struct Case {
    TTagsArrayType kind;
    std::size_t count;
  } cases[] = {
      {taNone, 0},         {taXactTags, 6},    {taComOperTags, 7}, {taStockTags, 7},
      {taFxaAssetTags, 7}, {taBankDefTags, 16}, {taBankActTags, 2}, {taReportExpTags, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const auto tags = LabelTags(c.kind);
    EXPECT_EQ(tags.size(), c.count);
    std::set<std::string_view> seen;
    for (const auto& t : tags) {
      EXPECT_TRUE(t.Tag.size() >= 3 && t.Tag.front() == '<' && t.Tag.back() == '>') << t.Tag;
      EXPECT_FALSE(t.Caption.empty()) << t.Tag;
      EXPECT_TRUE(seen.insert(t.Tag).second) << t.Tag;
    }
  }
  const auto bankAct = LabelTags(taBankActTags);
  EXPECT_EQ(bankAct[0].Tag, "<DATEINP>");
  EXPECT_EQ(bankAct[0].Caption, "Cheque issue date");
  EXPECT_EQ(bankAct[1].Tag, "<CHQFROM>");
  EXPECT_EQ(bankAct[1].Caption, "Cheque original account");
  const auto stock = LabelTags(taStockTags);
  EXPECT_EQ(stock.back().Tag, "<|>");
  EXPECT_EQ(stock.back().Caption, "User input");
  const auto bankDef = LabelTags(taBankDefTags);
  EXPECT_EQ(bankDef[12].Tag, "<ADMINCODE>");
  EXPECT_EQ(bankDef[12].Caption, "Transaction main account(if auxiliary) administrative Code");
  EXPECT_EQ(LabelTags(taReportExpTags)[2].Caption, "Transaction legal number");
  EXPECT_THROW(LabelTags(static_cast<TTagsArrayType>(taReportExpTags + 1)), TpExceptionProgram);
}

// These ordinals travel as numbers: in stored settings, in message
// parameters, and the seal-date dialog answers a date below sdRemove.
static_assert(sdRemove == 3 && sdKeepAsIs == 4);
static_assert(ivImportXaction == 2 && ivDoNothingAndReport == 3);
static_assert(astInternet == 3);
static_assert(dsKeepFocus == 2 && dsFatal == 6);
static_assert(ChangeByEdit == 3);

// The numbers other subsystems send by number rather than by name.
TEST(CodeSets, PrivateMessageNumbers) {
  struct Case {
    PrivateMessage message;
    int number;
  } cases[] = {
      {PrivateMessage::PMGetDataStatus, 30002},       {PrivateMessage::PMSaveContents, 30040},
      {PrivateMessage::PMSavePositionLayout, 30040},  {PrivateMessage::PMRestoreLayout, 30043},
      {PrivateMessage::PMNotifyXactNbrsChanged, 30052}, {PrivateMessage::PMSetFormStatusBar, 30070},
      {PrivateMessage::PM_MainFormTaskBar, 30130},    {PrivateMessage::PMGetSQLStatementText, 30150},
  };
  for (const auto& c : cases) EXPECT_EQ(static_cast<int>(c.message), c.number);
}

}  // namespace
}  // namespace kelm
