#pragma once
// Key values given to orders, ranges and seeks: a text, an integer, a
// Boolean, a date or an amount, kept in the form the storage holds (texts as
// they are, Booleans 0/1, dates as whole days since 30 December 1899 with 0
// for the empty date, amounts in ten-thousandths), so that binding a key
// converts nothing.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/engine/db_value.h"
#include "foundation/amount_fwd.h"
#include "foundation/date_value.h"

namespace kelm {

class TpKey {
 public:
  enum class Kind : uint8_t { Text, Integer, Boolean, Date, Amount };

  TpKey(std::string text) : kind_(Kind::Text), stored_(std::move(text)) {}
  TpKey(std::string_view text) : TpKey(std::string(text)) {}
  TpKey(const char* text) : TpKey(std::string(text)) {}
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  TpKey(T value) : kind_(Kind::Integer), stored_(static_cast<int64_t>(value)) {}
  TpKey(TAmount value);
  // Booleans and dates convert from too much: they say what they are.
  TpKey(bool) = delete;
  TpKey(double) = delete;

  static TpKey Boolean(bool value) { return TpKey(Kind::Boolean, int64_t{value ? 1 : 0}); }
  // The empty date (0) is a key too; a value that is no date raises EDateConvertError.
  static TpKey Date(TpDate date);

  Kind kind() const { return kind_; }
  const db::DbValue& Stored() const { return stored_; }
  bool operator==(const TpKey&) const = default;

 private:
  TpKey(Kind kind, db::DbValue stored) : kind_(kind), stored_(std::move(stored)) {}

  Kind kind_;
  db::DbValue stored_;
};

// Keys in index order, given in braces ({"A", 12}), as a vector or a span.
// A view: it lives for the call it is given to.
class TpKeys {
 public:
  TpKeys() = default;
  TpKeys(std::initializer_list<TpKey> keys) : keys_(keys.begin(), keys.size()) {}
  TpKeys(std::span<const TpKey> keys) : keys_(keys) {}
  TpKeys(const std::vector<TpKey>& keys) : keys_(keys) {}

  std::size_t size() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }
  const TpKey& operator[](std::size_t i) const { return keys_[i]; }
  auto begin() const { return keys_.begin(); }
  auto end() const { return keys_.end(); }

 private:
  std::span<const TpKey> keys_;
};

}  // namespace kelm
