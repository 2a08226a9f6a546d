#pragma once
// The usage options of a control or menu item: the company modules of which
// at least one is required, the conditions that disable it, and restrictions
// to a fiscal region or to some installations.
#include <array>
#include <string>
#include <string_view>

#include "app/core/access_rights_context.h"
#include "data/user_options.h"
#include "foundation/regional.h"

namespace kelm {

class TControlUsageOptions {
 public:
  static constexpr int kRequiredSlots = 5;

  TDisabledIfAny DisabledIfAny;
  TUserFiscalRegion UserRegionRestrict = usrRegionAny;
  bool OptionNagging = false;

  // Slots 1 to 5; others give UserOptionNone.
  TKELMuserOption GetRequired(int n) const;
  // Stores the option in its slot, then packs the slots: duplicates are
  // cleared and the filled slots move forward in their order.
  void SetRequired(int n, TKELMuserOption option);
  TKELMuserOption OptionRequiredAny1() const { return GetRequired(1); }
  TKELMuserOption OptionRequiredAny2() const { return GetRequired(2); }
  TKELMuserOption OptionRequiredAny3() const { return GetRequired(3); }
  TKELMuserOption OptionRequiredAny4() const { return GetRequired(4); }
  TKELMuserOption OptionRequiredAny5() const { return GetRequired(5); }
  void SetOptionRequiredAny1(TKELMuserOption o) { SetRequired(1, o); }
  void SetOptionRequiredAny2(TKELMuserOption o) { SetRequired(2, o); }
  void SetOptionRequiredAny3(TKELMuserOption o) { SetRequired(3, o); }
  void SetOptionRequiredAny4(TKELMuserOption o) { SetRequired(4, o); }
  void SetOptionRequiredAny5(TKELMuserOption o) { SetRequired(5, o); }
  // The five slots as a set.
  const TUserOptionSet& OptionsRequiredAny() const { return required_; }

  // Upper case, split at blanks, commas and semicolons, joined by single blanks.
  void SetUserCodeRestrict(std::string_view codes);
  const std::string& UserCodeRestrict() const { return userCodeRestrict_; }
  bool IsUserCodeRestrictStored() const { return !userCodeRestrict_.empty(); }

  // A region is set and differs from the installation's.
  bool NotForCurrentRegion(const TAccessRightsContext& context) const;
  // Codes are set and the installation's owner code is none of them.
  bool NotForCurrentUser(const TAccessRightsContext& context) const;

 private:
  std::array<TKELMuserOption, kRequiredSlots> slots_{UserOptionNone, UserOptionNone, UserOptionNone, UserOptionNone,
                                                     UserOptionNone};
  TUserOptionSet required_;
  std::string userCodeRestrict_;
};

}  // namespace kelm
