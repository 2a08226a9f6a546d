#pragma once
// What the translation checks share: the source records by the text the
// language table looks up, and which texts are looked up at all.
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/strings.h"
#include "foundation/translation_source.h"

namespace kelm::test {

// The source records by the text the language table looks up (without the
// punctuation around it).
inline std::map<std::string, TranslationRecord> SourceByKey() {
  std::map<std::string, TranslationRecord> byKey;
  for (TranslationRecord& record : ReadTranslationSource(KELM_TRANSLATIONS_DIR))
    byKey.emplace(SeparateNonChars(record.english).core, std::move(record));
  return byKey;
}

// Whether a text goes through the lookup at all: a text whose first word is
// Arabic is shown as written.
inline bool Looked(std::string_view text) {
  const std::string core = SeparateNonChars(text).core;
  return !core.empty() && !(static_cast<unsigned char>(core[0]) >= 0xD8 && static_cast<unsigned char>(core[0]) <= 0xDB);
}

// What the source lacks for one text: "" when it has its French and Arabic,
// else why it would show in English.
inline std::string MissingTranslation(const std::map<std::string, TranslationRecord>& source, std::string_view text) {
  auto it = source.find(SeparateNonChars(text).core);
  if (it == source.end()) return "is not in translations/";
  if (it->second.french.empty() && it->second.arabic.empty()) return "has no French and no Arabic";
  if (it->second.french.empty()) return "has no French";
  if (it->second.arabic.empty()) return "has no Arabic";
  return {};
}

}  // namespace kelm::test
