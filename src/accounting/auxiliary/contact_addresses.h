#pragma once
// The full address of a contact, which the contacts subsystem keeps. An
// account of a third party may be linked to a contact (CONTACTID), and the
// deep search of the accounts' find dialog also looks into that address.
// Until the contacts subsystem installs its answer no contact has one.
#include <string>
#include <string_view>

namespace kelm {

class CompanyContext;

class ContactAddresses {
 public:
  virtual ~ContactAddresses() = default;
  // The contact's whole address as one text; empty for an unknown contact.
  virtual std::string FullAddress(const CompanyContext& company, std::string_view contactId) const {
    (void)company, (void)contactId;
    return {};
  }
};

// The installed answer; the neutral one when none is.
const ContactAddresses& InstalledContactAddresses();
// Installs the answer (null: back to the neutral one); the caller keeps it alive.
void InstallContactAddresses(const ContactAddresses* addresses);

}  // namespace kelm
