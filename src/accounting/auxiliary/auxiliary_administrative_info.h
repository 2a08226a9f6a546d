#pragma once
// What documents and reports print about an auxiliary account's
// administrative party: the administrative account found for it, its name
// and address, and the account's name joined to it.
#include <string>

namespace kelm {

struct TAuxilAdministrativeInfo {
  // The administrative account found, or the account itself.
  std::string ForCode;
  std::string AdminName;
  std::string AccountName;
  // AdminName " / " AccountName when the two differ, else AdminName.
  std::string FullNameWithAdm;
  std::string AdminAdress;
  std::string SecondDesc;
};

}  // namespace kelm
