#pragma once
// Option tags of auxiliary accounts and of what documents print about them:
// pricing, payment terms, labels, discounts, references, salesman, item codes,
// names and balances, and how long a post-dated cheque stays post-dated.
// Beside each enumerator stands the character that stores it. Texts holding
// "<L>" or "<U>" show the local or the base currency code in their place once
// translated. The day of week of payment terms is stored as "1" (Monday) to
// "7" (Sunday).
#include <cstdint>

#include "data/option_tags.h"
#include "foundation/dates.h"

namespace kelm {

enum TAuxPricingMode : uint8_t {
  prcRetail,         // L
  prcRetailDiscVis,  // D
  prcRetailDiscNet,  // N
  prcWholeSale,      // W
  prcAverageMarkup,  // A
  prcReplaceMarkup,  // R
  prcFiscalMarkup,   // F
};
const TOptionTagSet& OptionTags(TAuxPricingMode);

enum TPaymentTermsKind : uint8_t {
  ptImmediate,             // X
  ptNdays,                 // D
  ptNDaysAfterEndOfMonth,  // 5
  ptNDaysNmth,             // Y
  ptNmths,                 // M
  ptNdaysNdom,             // 1
  ptNmthsNdom,             // 2
  ptNdaysNdow,             // 3
  ptNmthsNdow,             // 4
};
const TOptionTagSet& OptionTags(TPaymentTermsKind);

// TDayOfWeek itself belongs to the dates; its stored characters are DayOfWeekCodes.
const TOptionTagSet& OptionTags(TDayOfWeek);

enum TActVchLabelGen : uint8_t {
  avlStandard,    // X
  avlSingleItem,  // S
  avlFirstItem,   // F
};
const TOptionTagSet& OptionTags(TActVchLabelGen);

enum TDiscountPrtFmt : uint8_t {
  dpBoth,     // B
  dpPercent,  // P
  dpAmount,   // A
};
const TOptionTagSet& OptionTags(TDiscountPrtFmt);

enum TTransactIdentif : uint8_t {
  tiVoucherNumber,    // V
  tiOurRef,           // O
  tiManualReference,  // M
};
const TOptionTagSet& OptionTags(TTransactIdentif);

enum TInvSalesman : uint8_t {
  isNone,          // E
  isSalesmanCode,  // C
  isSalesmanName,  // N
};
const TOptionTagSet& OptionTags(TInvSalesman);

enum TInvItemCode : uint8_t {
  icNone,          // N
  icOurCode,       // O
  icAternateCode,  // B
};
const TOptionTagSet& OptionTags(TInvItemCode);

enum TAuxNameFrmtToPrint : uint8_t {
  nfpName,        // N
  nfpAdminName,   // A
  nfpSmartName,   // S
  nfpSecondName,  // 2
};
const TOptionTagSet& OptionTags(TAuxNameFrmtToPrint);

enum TSupItemCode : uint8_t {
  scOurCode,       // O
  scSuppliercode,  // S
};
const TOptionTagSet& OptionTags(TSupItemCode);

enum TPrtActBalance : uint8_t {
  pbNoBal,        // N
  pbActBal,       // B
  pbAdminActBal,  // A
  pbBothAct,      // O
};
const TOptionTagSet& OptionTags(TPrtActBalance);

enum TItemDescriptionToPrintOnXaction : uint8_t {
  dpMainDesc,    // M
  dpSecondDesc,  // S
  dpBothDesc,    // B
};
const TOptionTagSet& OptionTags(TItemDescriptionToPrintOnXaction);

enum TPrtActBalanceHow : uint8_t {
  pbActSummary,       // S
  pbSpecifiedCur,     // C
  pbUSDConsolidated,  // U
  pbLBPConsolidated,  // L
};
const TOptionTagSet& OptionTags(TPrtActBalanceHow);

enum TChqPostdatedUntil : uint8_t {
  cpIssueDate,            // I
  cpValueDate,            // V
  cpDeposited,            // D
  cpDepositedPlusPeriod,  // P
};
const TOptionTagSet& OptionTags(TChqPostdatedUntil);

}  // namespace kelm
