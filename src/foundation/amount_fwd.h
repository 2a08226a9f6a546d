#pragma once
// The name of the amount type alone. A header that only declares functions
// taking or returning amounts includes this one, so that a change to the
// amount type recompiles only the files that compute with amounts.
namespace kelm {

class TAmount;

}  // namespace kelm
