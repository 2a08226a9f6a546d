#pragma once
// Option tags: a value of an enumeration stored in a one-character field.
// Each enumeration has a set of characters (one per value, in enumerator
// order) and a parallel list of texts that the user sees. An enumerator's
// value is its index in both; a character that is not in the set is an
// out-of-range stored value, which certification repairs.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kelm {

// The characters and texts of one option-tag enumeration. Both views refer to
// static data; a set is cheap to copy.
class TOptionTagSet {
 public:
  constexpr TOptionTagSet(std::string_view chars, std::span<const std::string_view> texts)
      : chars_(chars), texts_(texts) {}

  constexpr int Count() const { return static_cast<int>(chars_.size()); }
  constexpr std::string_view Chars() const { return chars_; }
  constexpr std::span<const std::string_view> Texts() const { return texts_; }

  // The index of the option stored as `c`; -1 when `c` is not one of the
  // characters.
  constexpr int IndexOf(char c) const {
    const auto at = chars_.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
  }
  // The character and the text of option `index`; an index outside
  // 0..Count()-1 is a programming fault (TpExceptionProgram).
  char CharAt(int index) const;
  std::string_view TextAt(int index) const;

 private:
  void CheckIndex(int index) const;

  std::string_view chars_;
  std::span<const std::string_view> texts_;
};

// Typed conversions. Every option-tag enumeration E declares
// `const TOptionTagSet& OptionTags(E)` beside itself; these find it by the
// enumeration's type.
template <typename E>
const TOptionTagSet& OptionTagSetOf() {
  return OptionTags(E{});
}

template <typename E>
char OptionTagChar(E value) {
  return OptionTagSetOf<E>().CharAt(static_cast<int>(value));
}

template <typename E>
std::string_view OptionTagText(E value) {
  return OptionTagSetOf<E>().TextAt(static_cast<int>(value));
}

// The value stored as `c`, or nothing when `c` is out of range.
template <typename E>
std::optional<E> OptionTagFromChar(char c) {
  const int index = OptionTagSetOf<E>().IndexOf(c);
  if (index < 0) return std::nullopt;
  return static_cast<E>(index);
}

// The value of option `index`; an index outside the set is a programming
// fault.
template <typename E>
E OptionTagFromIndex(int index) {
  OptionTagSetOf<E>().CharAt(index);  // checks the range
  return static_cast<E>(index);
}

// Enabled state of each option of a tag, as a field's enabled-options
// procedure fills it: a disabled option is shown but may not be chosen, a
// hidden one is not shown.
enum TOptionTagEnable : uint8_t {
  otEnabled,
  otDisabled,
  otHidden,
};

// One entry per option, in option order.
using TOptionTagEnableArray = std::vector<TOptionTagEnable>;

// Sets `enable` to `count` entries, every one otEnabled. A negative count is a
// programming fault.
void BlankOptionTagEnable(int count, TOptionTagEnableArray& enable);

// Returns when at least one entry is otEnabled; otherwise raises the run-time
// error "OptionTag left with no enabled options" (TpExceptionRuntime).
void CheckOptionTagEnable(const TOptionTagEnableArray& enable);

}  // namespace kelm
