#pragma once
// Module options of the installation and of each company ("has accounting",
// "has stock", ...). The application core names the values; the table
// framework only tests sets of them. Values above 102 count as absent.
#include <bitset>
#include <initializer_list>

namespace kelm {

using TKELMuserOption = int;
inline constexpr TKELMuserOption UserOptionNone = -1;
inline constexpr TKELMuserOption kMaxUserOption = 102;

class TUserOptionSet {
 public:
  TUserOptionSet() = default;
  TUserOptionSet(std::initializer_list<TKELMuserOption> options) {
    for (auto o : options) Include(o);
  }
  // An option above 102 is never held, but a set naming one still requires
  // something: it is not an empty requirement.
  void Include(TKELMuserOption o) {
    if (o >= 0 && o <= kMaxUserOption)
      bits_.set(static_cast<std::size_t>(o));
    else if (o > kMaxUserOption)
      namesAbsent_ = true;
  }
  bool Has(TKELMuserOption o) const { return o >= 0 && o <= kMaxUserOption && bits_.test(static_cast<std::size_t>(o)); }
  bool Empty() const { return bits_.none() && !namesAbsent_; }
  // True when this set is empty (no requirement) or shares an option with `held`.
  bool SatisfiedBy(const TUserOptionSet& held) const { return Empty() || (bits_ & held.bits_).any(); }
  bool operator==(const TUserOptionSet&) const = default;

 private:
  std::bitset<kMaxUserOption + 1> bits_;
  bool namesAbsent_ = false;  // an option above 102 was named
};

}  // namespace kelm
