// The rights context of the running program, answered by the system object.
#include "app/core/access_rights_context.h"

namespace kelm {

TAccessRightsContext& SystemRightsContext() {
  // Until the system object answers, nobody is logged in.
  static TAccessRightsValues none = [] {
    TAccessRightsValues v;
    v.systemExists = false;
    v.hasCompany = false;
    return v;
  }();
  return none;
}

}  // namespace kelm
