#pragma once
// The company options dialog as the company object sees it; the window layer
// implements it.
#include <string>

namespace kelm {

class TpCompany;

class CompanyOptionsDialog {
 public:
  virtual ~CompanyOptionsDialog() = default;
  // Shows the dialog for the company and waits; true when it was closed with
  // OK, after it put the edited record in force (TpCompany::SetCompanyRecord).
  virtual bool ExecuteForCompany(TpCompany& company) = 0;
  // A warning with its title.
  virtual void Warning(const std::string& text, const std::string& title) = 0;
};

}  // namespace kelm
