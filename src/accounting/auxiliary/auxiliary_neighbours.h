#pragma once
// What the auxiliary accounts ask of the tables around them that are not
// built yet: the contacts, whose full address may replace an account's own.
// Until the contacts answer themselves there is no contact (reported as an
// uninstalled default). The program installs its answer once the contacts
// exist; tests install their own for a while (AuxiliaryNeighboursGuard).
#include <string>
#include <string_view>

namespace kelm {

class CompanyContext;

class TAuxiliaryNeighbours {
 public:
  virtual ~TAuxiliaryNeighbours() = default;
  // The full address of the contact of that identifier; false when there is no such contact.
  virtual bool ContactFullAddress(const CompanyContext& company, std::string_view contactId, std::string& address) {
    (void)company, (void)contactId, (void)address;
    return false;
  }
};

// The answer in force: the innermost guard's, else the installed one, else "no contact".
TAuxiliaryNeighbours& AuxiliaryNeighbours();
// The program's answer (null: back to "no contact").
void InstallAuxiliaryNeighbours(TAuxiliaryNeighbours* neighbours);

class AuxiliaryNeighboursGuard {
 public:
  explicit AuxiliaryNeighboursGuard(TAuxiliaryNeighbours& neighbours);
  ~AuxiliaryNeighboursGuard();
  AuxiliaryNeighboursGuard(const AuxiliaryNeighboursGuard&) = delete;
  AuxiliaryNeighboursGuard& operator=(const AuxiliaryNeighboursGuard&) = delete;

 private:
  TAuxiliaryNeighbours* previous_;
};

}  // namespace kelm
