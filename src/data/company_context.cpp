#include "data/company_context.h"

#include "foundation/strings.h"

namespace kelm {

std::string CompanyContext::CodeUpper() const { return UpperStr(Code()); }

}  // namespace kelm
