#pragma once
// Small enumerations that several subsystems share and that carry no texts.
#include <cstdint>

namespace kelm {

// What a branch import does with a transaction that was changed both here
// and in the branch since the last exchange.
enum TOnImportViolationDo : uint8_t {
  ivNoViolation,
  ivKeepCurrentXaction,
  ivImportXaction,
  ivDoNothingAndReport,
};

// The kind of connection to the database server (local, remote, internet).
enum TpAdsServerTypes : uint8_t {
  astUndefined,
  astLocal,
  astRemote,
  astInternet,
};

// The choice made when sealing a period: a date, removing the seal, or
// keeping it as it is.
enum TSealDate : uint8_t {
  sdLastClosingDate,
  sdSpecificClosingDare,
  sdSpecificDate,
  sdRemove,
  sdKeepAsIs,
};

// How an import from the previous product generation treats the data
// already here: replaced, kept on a duplicate key, or overwritten by the
// imported record on a duplicate key.
enum THowToHandleImportedData : uint8_t {
  hdDeleteKELM2Data,
  hdAddandOnDupliKeepKelm2,
  hdAddandOnDupliKeepKelm1,
};

}  // namespace kelm
