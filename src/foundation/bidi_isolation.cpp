#include "foundation/bidi_isolation.h"

namespace kelm {
namespace {

std::string Isolated(std::string_view opening, std::string_view value) {
  if (value.empty()) return {};
  std::string text;
  text.reserve(opening.size() + value.size() + kPopDirectionalIsolate.size());
  text.append(opening).append(value).append(kPopDirectionalIsolate);
  return text;
}

}  // namespace

std::string IsolateLeftToRight(std::string_view value) { return Isolated(kLeftToRightIsolate, value); }

std::string IsolateFirstStrong(std::string_view value) { return Isolated(kFirstStrongIsolate, value); }

std::string RightToLeftLine(std::string_view text) {
  if (text.empty() || text.starts_with(kRightToLeftMark)) return std::string(text);
  return std::string(kRightToLeftMark).append(text);
}

std::string WithoutDirectionMarks(std::string_view text) {
  // In UTF-8, U+2066 to U+2069 are E2 81 A6 to E2 81 A9; U+200E and U+200F
  // are E2 80 8E and E2 80 8F.
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i + 2 < text.size() && text[i] == '\xE2') {
      const char second = text[i + 1], third = text[i + 2];
      if ((second == '\x81' && third >= '\xA6' && third <= '\xA9') ||
          (second == '\x80' && (third == '\x8E' || third == '\x8F'))) {
        i += 2;
        continue;
      }
    }
    plain.push_back(text[i]);
  }
  return plain;
}

}  // namespace kelm
