// What a company asks of the system object it belongs to.
#include "app/core/company.h"

namespace kelm {

void TpCompany::GetFiscalRegionParams(TFiscalRegionParams& params) const { (void)params; }

void TpCompany::RefreshKELMsystem() const {}

}  // namespace kelm
