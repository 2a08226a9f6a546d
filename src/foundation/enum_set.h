#pragma once
// A set of the values of an enumeration (the "set of" of the declarations):
// a bit per value, values from 0 to 127.
#include <bitset>
#include <initializer_list>

namespace kelm {

template <class E, int kCapacity = 128>
class EnumSet {
 public:
  constexpr EnumSet() = default;
  EnumSet(std::initializer_list<E> values) {
    for (E v : values) Include(v);
  }

  bool Has(E v) const { return Valid(v) && bits_.test(static_cast<std::size_t>(v)); }
  EnumSet& Include(E v) {
    if (Valid(v)) bits_.set(static_cast<std::size_t>(v));
    return *this;
  }
  EnumSet& Exclude(E v) {
    if (Valid(v)) bits_.reset(static_cast<std::size_t>(v));
    return *this;
  }
  bool Empty() const { return bits_.none(); }
  void Clear() { bits_.reset(); }
  // True when the sets share at least one value.
  bool Intersects(const EnumSet& other) const { return (bits_ & other.bits_).any(); }

  EnumSet operator|(const EnumSet& o) const { return EnumSet(bits_ | o.bits_); }
  EnumSet operator&(const EnumSet& o) const { return EnumSet(bits_ & o.bits_); }
  bool operator==(const EnumSet&) const = default;

 private:
  explicit EnumSet(std::bitset<kCapacity> bits) : bits_(bits) {}
  static bool Valid(E v) { return static_cast<int>(v) >= 0 && static_cast<int>(v) < kCapacity; }
  std::bitset<kCapacity> bits_;
};

}  // namespace kelm
