#pragma once
// Option tags of documents and their printing: how references are printed,
// what an invoice or a transfer prints, how our references are numbered and
// where a default cost centre comes from. Beside each enumerator stands the
// character that stores it. Texts holding "<L>" or "<U>" show the local or
// the base currency code in their place once translated.
#include <cstdint>

#include "data/option_tags.h"

namespace kelm {

enum TXactionPrintingOption : uint8_t {
  xpoBothLglNumOurRef,        // B
  xpoBothOurRefLglNum,        // R
  xpoLglNumberOnly,           // L
  xpoOurRefOnly,              // O
  xpoYourRefOnly,             // Y
  xpoBothYourRefOurRef,       // Z
  xpoBothOurRefYourRef,       // E
  xpoBothLglNumYourRef,       // C
  xpoBothYourRefLglNum,       // X
  xpoLglNumberYourRefOurRef,  // T
  xpoYourRefLglNumberOurRef,  // G
  xpoYourRefOurRefLglNumber,  // H
  xpoLglNumberOurRefYourRef,  // M
  xpoOurRefYourRefLglNumber,  // K
  xpoOurRefLglNumberYourRef,  // V
};
const TOptionTagSet& OptionTags(TXactionPrintingOption);

enum TPrtQuickInvCodeDesc : uint8_t {
  pqiItemCode,  // C
  pqiItemDesc,  // D
};
const TOptionTagSet& OptionTags(TPrtQuickInvCodeDesc);

enum TPrtInvoiceTotalCV : uint8_t {
  pitNotPrinted,  // N
  pitLocalCurr,   // L
  pitBaseCurr,    // U
};
const TOptionTagSet& OptionTags(TPrtInvoiceTotalCV);

enum TPrtTransferLineValue : uint8_t {
  tlvNotPrinted,       // N
  tlvAverageCost,      // A
  tlvReplacementCost,  // R
};
const TOptionTagSet& OptionTags(TPrtTransferLineValue);

enum TTrsfItemCodeToBPrted : uint8_t {
  ticNone,           // N
  ticOurCode,        // O
  ticAlternateCode,  // B
};
const TOptionTagSet& OptionTags(TTrsfItemCodeToBPrted);

enum TOurRefMethod : uint8_t {
  ormGlobalRandom,       // G
  ormPerDocTypeYearly,   // Y
  ormPerDocTypeMonthly,  // M
  ormPerDocTypeDaily,    // D
};
const TOptionTagSet& OptionTags(TOurRefMethod);

enum TDfltCCSource : uint8_t {
  dcCostCenter,          // C
  dcCostCenterTemplate,  // T
};
const TOptionTagSet& OptionTags(TDfltCCSource);

}  // namespace kelm
