#pragma once
// Option tags of the ledger accounts that the auxiliary and document code
// sets do not hold already: the balance limit of the balance queries and of
// the trial-balance documents, and the chart account's difference-of-exchange
// mode, role and usual sides. Beside each enumerator stands the character
// that stores it.
#include <cstdint>

#include "data/option_tags.h"

namespace kelm {

enum TActBalLimit : uint8_t {
  btBeforeDoE,      // B
  btAfterDoE,       // A
  btAtClosingStep,  // S
  btAfterClosing,   // C
};
const TOptionTagSet& OptionTags(TActBalLimit);

enum TChartDifChgMode : uint8_t {
  doeNoProcess,           // N
  doeEoPeriodOnly,        // Y
  doeConversionVariance,  // X
  doeBothXactsAndEoP,     // B
};
const TOptionTagSet& OptionTags(TChartDifChgMode);

enum TChartAcctRole : uint8_t {
  arExtraAccount,  // X
  arBalSheet,      // B
  arProfLoss,      // P
};
const TOptionTagSet& OptionTags(TChartAcctRole);

enum TChartUsualXacted : uint8_t {
  ubANYxact,  // X
  ubDBxact,   // D
  ubCRxact,   // C
};
const TOptionTagSet& OptionTags(TChartUsualXacted);

enum TChartUsualBalance : uint8_t {
  ubANYbal,  // X
  ubDBbal,   // D
  ubCRbal,   // C
};
const TOptionTagSet& OptionTags(TChartUsualBalance);

}  // namespace kelm
