#include "data/engine/text_fold.h"

#include <array>

#include "foundation/utf8.h"

namespace kelm::db {
namespace {

struct FoldPair {
  char32_t from;
  char to;
  const char* fromUtf8;
};

// The accented letters and their fold, lower case then capitals.
constexpr std::array<FoldPair, 26> kAccented = {{
    {U'à', 'A', "à"}, {U'â', 'A', "â"}, {U'ç', 'C', "ç"}, {U'è', 'E', "è"}, {U'é', 'E', "é"},
    {U'ê', 'E', "ê"}, {U'ë', 'E', "ë"}, {U'î', 'I', "î"}, {U'ï', 'I', "ï"}, {U'ô', 'O', "ô"},
    {U'ù', 'U', "ù"}, {U'û', 'U', "û"}, {U'ü', 'U', "ü"}, {U'À', 'A', "À"}, {U'Â', 'A', "Â"},
    {U'Ç', 'C', "Ç"}, {U'È', 'E', "È"}, {U'É', 'E', "É"}, {U'Ê', 'E', "Ê"}, {U'Ë', 'E', "Ë"},
    {U'Î', 'I', "Î"}, {U'Ï', 'I', "Ï"}, {U'Ô', 'O', "Ô"}, {U'Ù', 'U', "Ù"}, {U'Û', 'U', "Û"},
    {U'Ü', 'U', "Ü"},
}};

char FoldAccented(char32_t cp) {
  for (const auto& p : kAccented)
    if (p.from == cp) return p.to;
  return 0;
}

}  // namespace

std::string FoldForIndex(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) {
      out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
      ++pos;
      continue;
    }
    // All the accented letters are two-byte sequences led by 0xC3; anything
    // else, malformed bytes included, is copied byte for byte.
    std::size_t start = pos;
    char32_t cp = utf8::Next(text, pos);
    char folded = c == 0xC3 ? FoldAccented(cp) : 0;
    if (folded)
      out += folded;
    else
      out.append(text.substr(start, pos - start));
  }
  return out;
}

std::string FoldedSqlExpression(std::string_view quotedColumn) {
  std::string expr = "upper(" + std::string(quotedColumn) + ")";
  for (const auto& p : kAccented)
    expr = "replace(" + expr + ", '" + p.fromUtf8 + "', '" + std::string(1, p.to) + "')";
  return expr;
}

}  // namespace kelm::db
