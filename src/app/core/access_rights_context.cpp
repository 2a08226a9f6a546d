#include "app/core/access_rights_context.h"

#include "foundation/strings.h"

namespace kelm {

TAccessRightsContext& SystemRightsContext();  // system_rights_context.cpp

namespace {
thread_local TAccessRightsContext* installed = nullptr;
}

std::string TAccessRightsContext::UserCodeUpperCase() const { return UpperStr(UserCode()); }

TAccessRightsContext& RightsContext() { return installed ? *installed : SystemRightsContext(); }

RightsContextGuard::RightsContextGuard(TAccessRightsContext& context) : previous_(installed) { installed = &context; }

RightsContextGuard::~RightsContextGuard() { installed = previous_; }

}  // namespace kelm
