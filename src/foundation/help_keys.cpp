#include "foundation/help_keys.h"

#include "foundation/strings.h"
#include "foundation/utf8.h"

namespace kelm {

namespace {

std::string_view FormPart(std::string_view componentId) {
  return componentId.substr(0, componentId.find('\\'));
}

std::string_view TrimSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string ConvertTo4Charac(std::string_view text) {
  const std::size_t length = utf8::Length(text);
  std::string padded(length < 4 ? 4 - length : 0, '0');
  padded += text;
  return padded;
}

std::string GetFullHelpContext(int helpContext, std::string_view componentId) {
  std::string id(FormPart(componentId));
  id += '.';
  id += ConvertTo4Charac(std::to_string(helpContext));
  return id;
}

std::string GetFullHelpContextOfGridColumn(int columnHelpContext, std::string_view columnId,
                                           int gridHelpContext) {
  std::string id(FormPart(columnId));
  id += '.';
  id += ConvertTo4Charac(std::to_string(gridHelpContext));
  id += '.';
  id += ConvertTo4Charac(std::to_string(columnHelpContext));
  return id;
}

std::string HelpControlEntryKey(std::string_view helpId) {
  return kHelpControlKeyMark + UpperStr(helpId);
}

std::string HelpKeywordEntryKey(std::string_view keyword) {
  return kHelpKeywordKeyMark + UpperStr(TrimSpaces(keyword));
}

THelpKeyParts ParseHelpEntryKey(std::string_view key) {
  key = TrimSpaces(key);
  if (key.size() < 2) return {};
  if (key.front() == kHelpControlKeyMark) return {THelpKeyKind::Control, std::string(key.substr(1))};
  if (key.front() == kHelpKeywordKeyMark) return {THelpKeyKind::Keyword, std::string(key.substr(1))};
  return {};
}

std::string HelpFatherKeyOf(std::string_view containerKey) {
  return std::string(utf8::Right(TrimSpaces(containerKey), 4));
}

std::vector<std::string> SplitHelpKeywords(std::string_view keywordField) {
  std::vector<std::string> keywords;
  while (!keywordField.empty()) {
    const auto comma = keywordField.find(',');
    const auto piece = TrimSpaces(keywordField.substr(0, comma));
    if (!piece.empty()) keywords.emplace_back(piece);
    if (comma == std::string_view::npos) break;
    keywordField.remove_prefix(comma + 1);
  }
  return keywords;
}

}  // namespace kelm
