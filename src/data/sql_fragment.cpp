#include "data/sql_fragment.h"

#include "data/sql_text.h"

namespace kelm {

std::string SqlFragment::literalText() const {
  std::string out;
  out.reserve(text_.size() + 16 * literals_.size());
  std::size_t next = 0;
  for (char c : text_) {
    if (c == '?' && next < literals_.size()) {
      out += literals_[next++];
    } else {
      out += c;
    }
  }
  return out;
}

SqlFragment& SqlFragment::Append(std::string_view text) {
  text_ += text;
  return *this;
}

SqlFragment& SqlFragment::Append(const SqlFragment& other) {
  text_ += other.text_;
  values_.insert(values_.end(), other.values_.begin(), other.values_.end());
  literals_.insert(literals_.end(), other.literals_.begin(), other.literals_.end());
  return *this;
}

SqlFragment& SqlFragment::AppendValue(db::DbValue value, std::string literal) {
  text_ += '?';
  values_.push_back(std::move(value));
  literals_.push_back(std::move(literal));
  return *this;
}

SqlFragment& SqlFragment::AppendText(std::string_view value) {
  return AppendValue(std::string(value), SQLStrParam(value));
}

std::string SqlLikePrefixPattern(std::string_view prefix) {
  std::string out;
  out.reserve(prefix.size() + 4);
  for (char c : prefix) {
    if (c == '%' || c == '_' || c == kSqlLikeEscape) out += kSqlLikeEscape;
    out += c;
  }
  out += '%';
  return out;
}

}  // namespace kelm
