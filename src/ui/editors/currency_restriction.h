#pragma once
// The currencies a currency selector may offer: a list of codes separated by
// spaces, "," or ";" (empty: every currency). While the selector has the
// focus the list is split and installed as the search's record filter,
// on top of any filter the selector already had, which comes back when the
// focus leaves.
#include <functional>
#include <string>
#include <string_view>

#include "foundation/string_lists.h"

namespace kelm {

class TpCustomTable;

class TCurrRestriction {
 public:
  using TRecordFilter = std::function<bool(TpCustomTable& table)>;

  const std::string& CurrRestrict() const { return currRestrict_; }
  void SetCurrRestrict(std::string_view codes) { currRestrict_ = std::string(codes); }
  // The allowed codes while the selector has the focus; empty otherwise.
  const TStringArray& CurrArray() const { return currArray_; }
  bool Installed() const { return installed_; }

  // Entering with this text: splits the list and gives the text the
  // selector takes (the one allowed currency for an empty text, nothing for
  // a currency that is not allowed). Without a restriction the text stays.
  std::string Enter(std::string_view text);
  // Installs the restriction over the filter in force (kept for Leave).
  void Install(TRecordFilter& filter);
  // Puts the kept filter back and forgets the split list.
  void Leave(TRecordFilter& filter);
  // Whether a currency code passes the restriction.
  bool Allows(std::string_view code) const;

 private:
  std::string currRestrict_;
  TStringArray currArray_;
  TRecordFilter oldFilter_;
  bool installed_ = false;
};

}  // namespace kelm
