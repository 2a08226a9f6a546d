#include "ui/grid/fly_search_rules.h"

#include <vector>

#include "foundation/char_types.h"
#include "foundation/strings.h"
#include "foundation/utf8.h"

namespace kelm::grid {

bool FlySearchTakes(char32_t c, std::string_view key, int keyRoom) {
  if (c < 32) return false;
  if (c == U' ' && key.empty()) return false;
  return static_cast<int>(utf8::Length(key)) < keyRoom;
}

std::string FlySearchKeyWith(std::string_view key, char32_t c) {
  std::string out(key);
  utf8::Append(out, UpperChr(c));
  return out;
}

std::string OrderByField(std::string_view sql) {
  std::string text = UpperStr(sql);
  for (char& ch : text)
    if (ch == '\r' || ch == '\n') ch = ' ';
  std::vector<std::string> words;
  std::string word;
  for (char ch : text) {
    if (ch == ' ' || ch == ',' || ch == ';') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += ch;
    }
  }
  if (!word.empty()) words.push_back(word);
  for (size_t i = 0; i + 2 < words.size(); ++i)
    if (words[i] == "ORDER" && words[i + 1] == "BY") {
      const std::string& field = words[i + 2];
      const size_t dot = field.find('.');
      return dot == std::string::npos ? field : field.substr(dot + 1);
    }
  return {};
}

}  // namespace kelm::grid
