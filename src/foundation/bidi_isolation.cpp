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

std::string WithoutIsolates(std::string_view text) {
  // U+2066 to U+2069 are E2 81 A6 to E2 81 A9 in UTF-8.
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i + 2 < text.size() && text[i] == '\xE2' && text[i + 1] == '\x81' && text[i + 2] >= '\xA6' &&
        text[i + 2] <= '\xA9') {
      i += 2;
      continue;
    }
    plain.push_back(text[i]);
  }
  return plain;
}

}  // namespace kelm
