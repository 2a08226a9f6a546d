#pragma once
// Masters that the framework's own tables relate to but a higher layer owns:
// the operators (application core), the branches, the vouchers and the
// cost-centre journal (accounting). A layer
// installs its class as it registers its tables; until then a field that
// relates to such a master is a plain code of the master's width.
#include <cstdint>

namespace kelm {

class TpTableClass;

// Voucher: the journal voucher table class, which a transaction document's
// accounting link points into. CostCenterJournal: the cost-centre journal
// table class, whose lines follow a document's and its lines' cost centres.
enum class TLateMaster : uint8_t { Operator, Branch, Voucher, CostCenterJournal };

void InstallLateMasterClass(TLateMaster which, const TpTableClass* tableClass);
// The installed class, or none.
const TpTableClass* LateMasterClass(TLateMaster which);

}  // namespace kelm
