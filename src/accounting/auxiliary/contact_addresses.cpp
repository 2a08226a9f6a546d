#include "accounting/auxiliary/contact_addresses.h"

namespace kelm {

namespace {
const ContactAddresses* gInstalled = nullptr;
}  // namespace

const ContactAddresses& InstalledContactAddresses() {
  static const ContactAddresses neutral;
  return gInstalled ? *gInstalled : neutral;
}

void InstallContactAddresses(const ContactAddresses* addresses) { gInstalled = addresses; }

}  // namespace kelm
